#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/backend/Backend.h"
#include "engine/base/Ref.h"

namespace engine {

/// A picture held by the backend. Made through the texture cache for files;
/// text and render targets make their own.
class Texture2D : public Ref {
 public:
  /// Null (logged) when the file cannot be read as a picture.
  static Texture2D* createWithFile(const std::string& fullPath);
  /// `rgba`: width x height pixels, 4 bytes each, top row first; `key` names it.
  static Texture2D* createWithPixels(const std::string& key, int width, int height, const std::uint8_t* rgba);
  static Texture2D* createWithText(const FontSpec& font, const TextLayout& layout);
  static Texture2D* createRenderTarget(int width, int height);

  TextureId getId() const { return m_id; }
  int getPixelsWide() const { return m_width; }
  int getPixelsHigh() const { return m_height; }
  Size getContentSize() const { return Size(static_cast<float>(m_width), static_cast<float>(m_height)); }
  /// The file (or key) the picture came from; empty for text and targets.
  const std::string& getPath() const { return m_path; }
  /// Reads the file again (after the GL context was lost); false without a file.
  bool reload();
  /// Cuts every live picture loose from `backend`, which is going away: they
  /// stay valid objects that draw nothing and free nothing.
  static void detachFromBackend(const Backend& backend);

 protected:
  Texture2D(Backend& backend, const TextureInfo& info, std::string path);
  ~Texture2D() override;

 private:
  static Texture2D* wrap(Backend& backend, const TextureInfo& info, std::string path);

  Backend* m_backend;  ///< null once detached
  TextureId m_id;
  int m_width;
  int m_height;
  std::string m_path;
  bool m_fromFile = false;
};

}  // namespace engine
