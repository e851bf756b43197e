#pragma once

#include <string>
#include <vector>

#include "TextCheck.h"

namespace engine {
class Backend;
}  // namespace engine

namespace textfit {

/// Builds each screen that shows language texts in every state that shows a
/// different one (the board's hints, the task screen's pages of every kind,
/// the dialogs) in the current language, and checks them. `texts` counts the
/// states checked.
void checkScreens(engine::Backend& measure, const std::string& language, std::vector<Finding>& findings, int& texts);

}  // namespace textfit
