/*
 * Wraps backend pictures in counted objects. The factories pass what the backend made to wrap, and
 * the destructor gives the id back. Live objects are listed in one set, which detachFromBackend
 * walks so that none calls a backend that is gone.
 */
#include "engine/Texture2D.h"

#include "engine/Director.h"
#include "engine/base/Log.h"

#include <unordered_set>

namespace engine {
namespace {

/// Every picture alive, so that a backend going away can cut them loose.
std::unordered_set<Texture2D*>& liveTextures() {
  // Never deleted, so a picture destroyed late, during exit, can still take itself off the list.
  static auto* s_live = new std::unordered_set<Texture2D*>();
  return *s_live;
}

}  // namespace

Texture2D::Texture2D(Backend& backend, const TextureInfo& info, std::string path)
    : m_backend(&backend), m_id(info.id), m_width(info.width), m_height(info.height), m_path(std::move(path)) {
  liveTextures().insert(this);
}

Texture2D::~Texture2D() {
  liveTextures().erase(this);
  if (m_backend) m_backend->releaseTexture(m_id);
}

void Texture2D::detachFromBackend(const Backend& backend) {
  for (Texture2D* texture : liveTextures()) {
    if (texture->m_backend == &backend) {
      // The object stays in the set until its destructor runs; with a null backend that destructor
      // and reload make no backend call.
      texture->m_backend = nullptr;
      texture->m_id = 0;
    }
  }
}

Texture2D* Texture2D::wrap(Backend& backend, const TextureInfo& info, std::string path) {
  // An id of 0 is how a failed load or creation is recognised, for every factory here.
  if (info.id == 0) return nullptr;
  Texture2D* texture = new Texture2D(backend, info, std::move(path));
  texture->autorelease();
  return texture;
}

Texture2D* Texture2D::createWithFile(const std::string& fullPath) {
  Backend& backend = Director::sharedDirector()->getBackend();
  Texture2D* texture = wrap(backend, backend.loadTexture(fullPath), fullPath);
  if (!texture) {
    log("engine: cannot read the picture %s", fullPath.c_str());
    return nullptr;
  }
  // Set only here: a picture made from pixels also has m_path, but as a key, so reload must not
  // read it as a file.
  texture->m_fromFile = true;
  return texture;
}

Texture2D* Texture2D::createWithPixels(const std::string& key, int width, int height, const std::uint8_t* rgba) {
  if (width <= 0 || height <= 0 || !rgba) return nullptr;
  Backend& backend = Director::sharedDirector()->getBackend();
  return wrap(backend, backend.createTexture(width, height, rgba), key);
}

Texture2D* Texture2D::createWithText(const FontSpec& font, const TextLayout& layout) {
  Backend& backend = Director::sharedDirector()->getBackend();
  return wrap(backend, backend.createTextTexture(font, layout), std::string());
}

Texture2D* Texture2D::createRenderTarget(int width, int height) {
  if (width <= 0 || height <= 0) return nullptr;
  Backend& backend = Director::sharedDirector()->getBackend();
  return wrap(backend, backend.createRenderTarget(width, height), std::string());
}

bool Texture2D::reload() { return m_fromFile && m_backend && m_backend->reloadTexture(m_id, m_path); }

}  // namespace engine
