#pragma once

#include <map>
#include <string>

#include "engine/Texture2D.h"

namespace engine {

/// Pictures by file: each file is read once and kept until removed. Names
/// are looked up through the search path of `FileUtils`.
class TextureCache {
 public:
  static TextureCache* sharedTextureCache();

  /// The picture of `name`, read on first use; null (logged) when missing.
  Texture2D* addImage(const std::string& name);
  /// Keeps `texture` under `key` (replacing what was there).
  void addTexture(const std::string& key, Texture2D* texture);
  Texture2D* textureForKey(const std::string& name) const;
  void removeTexture(Texture2D* texture);
  void removeTextureForKey(const std::string& name);
  void removeAllTextures();
  /// Drops the pictures nothing else uses.
  void removeUnusedTextures();
  /// Reads every picture again from its file (a lost GL context).
  void reloadAllTextures();
  std::size_t count() const { return m_textures.size(); }

 private:
  std::string keyFor(const std::string& name) const;

  std::map<std::string, Texture2D*> m_textures;  ///< retained
};

}  // namespace engine
