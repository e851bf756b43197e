/*
 * Chooses a font file and size for a label from its font name and text. The two default fonts live
 * in one shared record whose mutex guards the setters, the getters and the fallback part of
 * `resolve`; paths are handed out as copies, so a later setter doesn't disturb them.
 */
#include "engine/Fonts.h"

#include <algorithm>
#include <cctype>
#include <mutex>

#include "engine/base/FileUtils.h"
#include "engine/base/Utf8.h"

namespace engine {
namespace {

struct FontFiles {
  std::mutex mutex;
  std::string latin = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  std::string chinese = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
  int chineseFace = 0;
};

// Allocated once and not freed, so it stays usable by code that runs during program exit.
FontFiles& files() {
  static FontFiles* s_files = new FontFiles();
  return *s_files;
}

std::string lower(std::string text) {
  // Going through unsigned char matters: `std::tolower` is undefined for most negative values,
  // which bytes of UTF-8 names can be.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

bool endsWith(const std::string& text, const std::string& suffix) {
  return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

bool Fonts::hasWideCharacters(const std::string& text) { return hasCjkCharacters(text); }

FontSpec Fonts::resolve(const std::string& fontName, float size, const std::string& text) {
  FontSpec spec;
  spec.size = size > 0.0f ? size : 12.0f;
  const std::string name = lower(fontName);
  // The lowered name serves matching; the lookup gets the original spelling. A named file that
  // isn't found falls through: a missing "SimHei.ttf" still contains "hei" and gets the Chinese
  // font, while a missing "Arial.ttf" goes by its text.
  if (endsWith(name, ".ttf") || endsWith(name, ".ttc") || endsWith(name, ".otf")) {
    const std::string path = FileUtils::fullPathForFilename(fontName);
    if (FileUtils::isFileExist(path)) {
      spec.path = path;
      return spec;
    }
  }
  FontFiles& fonts = files();
  std::lock_guard<std::mutex> lock(fonts.mutex);
  const bool asksForChinese = name.find("wqy") != std::string::npos || name.find("hei") != std::string::npos ||
                              name.find("song") != std::string::npos;
  if (asksForChinese || hasWideCharacters(text)) {
    spec.path = fonts.chinese;
    spec.faceIndex = fonts.chineseFace;
  } else {
    spec.path = fonts.latin;
  }
  return spec;
}

void Fonts::setLatinFont(const std::string& path) {
  std::lock_guard<std::mutex> lock(files().mutex);
  files().latin = path;
}

void Fonts::setChineseFont(const std::string& path, int faceIndex) {
  std::lock_guard<std::mutex> lock(files().mutex);
  files().chinese = path;
  files().chineseFace = faceIndex;
}

std::string Fonts::latinFont() {
  std::lock_guard<std::mutex> lock(files().mutex);
  return files().latin;
}

std::string Fonts::chineseFont() {
  std::lock_guard<std::mutex> lock(files().mutex);
  return files().chinese;
}

}  // namespace engine
