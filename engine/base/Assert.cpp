/*
 * Formats the place of a failed check into a fixed buffer, cutting longer text, and shows it
 * through messageBox.
 */
#include "engine/base/Assert.h"

#include <cstdio>

#include "engine/base/MessageBox.h"

namespace engine {

void reportAssertFailure(const char* file, const char* function, int line) {
  char text[1024];
  std::snprintf(text, sizeof text, "%s function:%s line:%d", file, function, line);
  messageBox(text, "Assert error");
}

}  // namespace engine
