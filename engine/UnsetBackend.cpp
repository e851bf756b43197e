/*
 * Answers picture requests with an empty `TextureInfo`, whose id 0 means no picture, after a
 * shared complaint.
 */
#include "engine/UnsetBackend.h"

#include "engine/base/Log.h"

namespace engine {

TextureInfo UnsetBackend::loadTexture(const std::string&) { return complain(TextureInfo()); }

TextureInfo UnsetBackend::createTexture(int, int, const std::uint8_t*) { return complain(TextureInfo()); }

TextureInfo UnsetBackend::createTextTexture(const FontSpec&, const TextLayout&) { return complain(TextureInfo()); }

TextureInfo UnsetBackend::createRenderTarget(int, int) { return complain(TextureInfo()); }

void UnsetBackend::complain() {
  // The flag belongs to the instance and is not reset, so later calls fail silently.
  if (m_complained) return;
  m_complained = true;
  log("engine: no backend installed (Director::setBackend): nothing is loaded, drawn or played");
}

}  // namespace engine
