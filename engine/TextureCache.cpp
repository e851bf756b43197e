/*
 * Maps keys to textures, each entry holding one reference that is released when the entry is
 * removed or replaced. Lookups by name go through `keyFor`, so adding, finding and removing agree
 * on the key.
 */
#include "engine/TextureCache.h"

#include "engine/SceneChanges.h"
#include "engine/base/FileUtils.h"

namespace engine {

TextureCache* TextureCache::sharedTextureCache() {
  static TextureCache* s_cache = new TextureCache();
  return s_cache;
}

std::string TextureCache::keyFor(const std::string& name) const {
  // A name that is itself a key wins over the search path, so textures stored by `addTexture`
  // under invented keys can be found.
  if (m_textures.count(name)) return name;
  return FileUtils::fullPathForFilename(name);
}

Texture2D* TextureCache::addImage(const std::string& name) {
  if (name.empty()) return nullptr;
  const std::string key = keyFor(name);
  auto found = m_textures.find(key);
  if (found != m_textures.end()) return found->second;
  Texture2D* texture = Texture2D::createWithFile(key);
  if (!texture) return nullptr;
  // The cache's own reference, on which `removeUnusedTextures` relies.
  texture->retain();
  m_textures[key] = texture;
  return texture;
}

void TextureCache::addTexture(const std::string& key, Texture2D* texture) {
  if (!texture) return;
  // Retained before the old entry is released: storing the same texture under its key again could
  // otherwise destroy it.
  texture->retain();
  auto found = m_textures.find(key);
  if (found != m_textures.end()) found->second->release();
  m_textures[key] = texture;
}

Texture2D* TextureCache::textureForKey(const std::string& name) const {
  auto found = m_textures.find(keyFor(name));
  return found == m_textures.end() ? nullptr : found->second;
}

void TextureCache::removeTexture(Texture2D* texture) {
  for (auto it = m_textures.begin(); it != m_textures.end(); ++it) {
    if (it->second == texture) {
      it->second->release();
      m_textures.erase(it);
      return;
    }
  }
}

void TextureCache::removeTextureForKey(const std::string& name) {
  auto found = m_textures.find(keyFor(name));
  if (found == m_textures.end()) return;
  found->second->release();
  m_textures.erase(found);
}

void TextureCache::removeAllTextures() {
  for (auto& entry : m_textures) entry.second->release();
  m_textures.clear();
}

void TextureCache::removeUnusedTextures() {
  for (auto it = m_textures.begin(); it != m_textures.end();) {
    // A count of 1 means only the cache's reference is left.
    if (it->second->getReferenceCount() == 1) {
      it->second->release();
      it = m_textures.erase(it);
    } else {
      ++it;
    }
  }
}

void TextureCache::reloadAllTextures() {
  for (auto& entry : m_textures) entry.second->reload();
  noteSceneChange();
}

}  // namespace engine
