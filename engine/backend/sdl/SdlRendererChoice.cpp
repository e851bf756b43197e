#include "engine/backend/sdl/SdlRendererChoice.h"

#include <SDL.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "engine/base/Log.h"

namespace engine {
namespace {

constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER
using GetString = const unsigned char* (*)(unsigned);

/// The index of SDL's render driver called `name`, or -1.
int driverIndex(const char* name) {
  const int count = SDL_GetNumRenderDrivers();
  for (int i = 0; i < count; ++i) {
    SDL_RendererInfo info;
    if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::strcmp(info.name, name) == 0) return i;
  }
  return -1;
}

SDL_Renderer* softwareRenderer(SDL_Window* window) {
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  return SDL_CreateRenderer(window, driverIndex("software"), SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
}

SDL_Renderer* glRenderer(SDL_Window* window) {
  int index = driverIndex("opengl");
  if (index < 0) index = driverIndex("opengles2");
  if (index < 0) return nullptr;
  return SDL_CreateRenderer(window, index, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
}

/// True when the current GL context is drawn by the processor (Mesa's
/// llvmpipe, softpipe or swrast): then the plain software renderer does the
/// same work without GL's copies.
bool glIsSoftware() {
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = getString != nullptr ? getString(kGlRenderer) : nullptr;
  if (name == nullptr) return true;
  const char* text = reinterpret_cast<const char*>(name);
  for (const char* software : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"}) {
    if (std::strstr(text, software) != nullptr) {
      log("sdl backend: OpenGL here is %s, drawn by the processor: using the software renderer", text);
      return true;
    }
  }
  return false;
}

/// A machine without a graphics device node has no OpenGL but Mesa's
/// software one; knowing it without loading GL keeps Mesa's ~70 MB out.
bool hasGraphicsDevice() {
  for (int node = 128; node < 136; ++node) {
    const std::string path = "/dev/dri/renderD" + std::to_string(node);
    if (access(path.c_str(), F_OK) == 0) return true;
  }
  return false;
}

}  // namespace

bool parseRendererKind(const std::string& text, RendererKind& kind) {
  if (text == "automatic") {
    kind = RendererKind::Automatic;
  } else if (text == "software") {
    kind = RendererKind::Software;
  } else if (text == "gl") {
    kind = RendererKind::Gl;
  } else {
    return false;
  }
  return true;
}

SDL_Renderer* createRenderer(SDL_Window* window, RendererKind kind, std::string& error) {
  SDL_Renderer* renderer = nullptr;
  switch (kind) {
    case RendererKind::Software:
      renderer = softwareRenderer(window);
      break;
    case RendererKind::Gl:
      renderer = glRenderer(window);
      break;
    case RendererKind::Automatic:
      if (!hasGraphicsDevice()) {
        log("sdl backend: no graphics device: using the software renderer");
        renderer = softwareRenderer(window);
        break;
      }
      renderer = glRenderer(window);
      if (renderer != nullptr && glIsSoftware()) {
        SDL_DestroyRenderer(renderer);
        renderer = nullptr;
      }
      if (renderer == nullptr) renderer = softwareRenderer(window);
      break;
  }
  if (renderer == nullptr) error = std::string("SDL renderer: ") + SDL_GetError();
  return renderer;
}

}  // namespace engine
