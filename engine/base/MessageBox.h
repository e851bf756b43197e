#pragma once

namespace engine {

/// Shows a message to the user; the engine with a screen installs one that
/// opens a dialog.
using MessageBoxFunction = void (*)(const char* text, const char* title);

/// Shows `text` under `title` through the installed function.
void messageBox(const char* text, const char* title);

/// Installs `function`; nullptr restores the default, which writes the title
/// and text as one log line.
void setMessageBoxFunction(MessageBoxFunction function);

}  // namespace engine
