#pragma once

#include <string>

struct SDL_Renderer;
struct SDL_Window;

namespace engine {

/// How the desktop window draws.
enum class RendererKind {
  Automatic,  ///< OpenGL on a graphics card, SDL's software renderer where GL itself is software
  Software,   ///< SDL's software renderer straight into the window's pixels
  Gl,         ///< SDL's OpenGL renderer, whatever implements it
};

/// "automatic", "software" or "gl"; false for anything else.
bool parseRendererKind(const std::string& text, RendererKind& kind);

/// A renderer with render targets for `window`, of `kind`; null with SDL's
/// reason in `error`. The software renderer turns SDL's framebuffer
/// acceleration off, so a frame goes to the window without a GL copy.
SDL_Renderer* createRenderer(SDL_Window* window, RendererKind kind, std::string& error);

}  // namespace engine
