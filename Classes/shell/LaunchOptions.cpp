/*
 * Keeps one optional start level for the whole process, empty until a caller sets it.
 */
#include "shell/LaunchOptions.h"

namespace {

std::optional<int>& chosenLevel() {
  static std::optional<int> level;
  return level;
}

}  // namespace

void LaunchOptions::setStartLevel(std::optional<int> level) { chosenLevel() = level; }

std::optional<int> LaunchOptions::startLevel() { return chosenLevel(); }
