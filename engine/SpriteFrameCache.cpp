/*
 * Reads sprite sheets into a map of named frames and hands the frames out. The file loaders stop
 * early if isLoaded finds the sheet, else parse it and pass it with a picture to addFrames; text
 * goes there directly. addFrames reads entries with readFrame, checks them with regionInside and
 * stores them through addSpriteFrame. m_frames holds a reference per name, while m_framesOfFile
 * only remembers names and may list some that are gone.
 */
#include "engine/SpriteFrameCache.h"

#include <cmath>
#include <vector>

#include "engine/PropertyList.h"
#include "engine/TextureCache.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

std::string folderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string withoutExtension(const std::string& path) {
  const std::size_t dot = path.rfind('.');
  const std::size_t slash = path.rfind('/');
  // A dot before the last slash belongs to a folder: "v1.2/hero" has its dot at 2 and its slash at
  // 4, so it comes back whole.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path;
  return path.substr(0, dot);
}

struct FrameGeometry {
  Rect rect;
  bool rotated = false;
  Point offset;
  Size originalSize;
};

// Fills `geometry` from one entry, with the keys of its format. In formats 1 to 3 only an
// unreadable rectangle fails; an unreadable offset stays at the default and an unreadable source
// size becomes the region's size. Format 0 does not fail here, so a rectangle without a usable
// size is left for regionInside to reject.
bool readFrame(const PlistValue& entry, int format, FrameGeometry& geometry) {
  float x = 0, y = 0, w = 0, h = 0;
  switch (format) {
    case 0: {
      geometry.rect = Rect(entry.floatFor("x"), entry.floatFor("y"), entry.floatFor("width"), entry.floatFor("height"));
      geometry.offset = Point(entry.floatFor("offsetX"), entry.floatFor("offsetY"));
      // The sign is dropped and zero means not given: an original width of -64 becomes 64, and 0
      // becomes the region's width.
      const float ow = std::fabs(entry.floatFor("originalWidth"));
      const float oh = std::fabs(entry.floatFor("originalHeight"));
      geometry.originalSize = Size(ow > 0 ? ow : geometry.rect.size.width, oh > 0 ? oh : geometry.rect.size.height);
      return true;
    }
    case 1:
    case 2: {
      if (!PropertyList::parseRect(entry.stringFor("frame"), x, y, w, h)) return false;
      geometry.rect = Rect(x, y, w, h);
      // Only format 2 reads the flag; a format 1 frame stays unrotated whatever the entry says.
      geometry.rotated = format == 2 && entry.boolFor("rotated");
      if (PropertyList::parsePoint(entry.stringFor("offset"), x, y)) geometry.offset = Point(x, y);
      geometry.originalSize = geometry.rect.size;
      if (PropertyList::parsePoint(entry.stringFor("sourceSize"), x, y)) geometry.originalSize = Size(x, y);
      return true;
    }
    case 3: {
      if (!PropertyList::parseRect(entry.stringFor("textureRect"), x, y, w, h)) return false;
      geometry.rect = Rect(x, y, w, h);
      geometry.rotated = entry.boolFor("textureRotated");
      if (PropertyList::parsePoint(entry.stringFor("spriteOffset"), x, y)) geometry.offset = Point(x, y);
      geometry.originalSize = geometry.rect.size;
      if (PropertyList::parsePoint(entry.stringFor("spriteSourceSize"), x, y)) geometry.originalSize = Size(x, y);
      return true;
    }
    default:
      return false;
  }
}

bool regionInside(const FrameGeometry& geometry, const Texture2D& texture) {
  // A rotated region lies in the picture with its sides swapped.
  const float w = geometry.rotated ? geometry.rect.size.height : geometry.rect.size.width;
  const float h = geometry.rotated ? geometry.rect.size.width : geometry.rect.size.height;
  // The far edges get half a pixel of slack. A rotated 30 x 50 region at x 100 covers 50 pixels
  // across, so it ends at 150 and fits a picture 150 wide; at x 101 it ends at 151, past 150.5,
  // and fails.
  return geometry.rect.origin.x >= 0 && geometry.rect.origin.y >= 0 && w > 0 && h > 0 &&
         geometry.rect.origin.x + w <= static_cast<float>(texture.getPixelsWide()) + 0.5f &&
         geometry.rect.origin.y + h <= static_cast<float>(texture.getPixelsHigh()) + 0.5f;
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::sharedSpriteFrameCache() {
  static SpriteFrameCache* s_cache = new SpriteFrameCache();
  return s_cache;
}

// Removing frames by name or as unused leaves the sheet's entry in m_framesOfFile, so the entry
// alone proves nothing and its names are looked up in m_frames. An entry with no names counts as
// loaded.
bool SpriteFrameCache::isLoaded(const std::string& path) const {
  auto file = m_framesOfFile.find(path);
  if (file == m_framesOfFile.end()) return false;
  // A sheet some of whose frames were removed one by one is read again.
  for (const std::string& name : file->second) {
    if (!m_frames.count(name)) return false;
  }
  return true;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
  // The resolved path is the key in m_framesOfFile; removeSpriteFramesFromFile resolves its
  // argument the same way to find the entry.
  const std::string path = FileUtils::fullPathForFilename(plist);
  if (isLoaded(path)) return true;
  PlistValue root;
  std::string error;
  if (!PropertyList::parseFile(path, root, error)) {
    log("engine: cannot read the sprite sheet %s: %s", plist.c_str(), error.c_str());
    return false;
  }
  std::string textureName;
  if (const PlistValue* metadata = root.find("metadata")) textureName = metadata->stringFor("textureFileName");
  // For "ui/hero.plist" this is "ui/hero.png" without a texture name, and "ui/h.png" when the
  // metadata names "h.png".
  std::string texturePath = textureName.empty() ? withoutExtension(path) + ".png" : folderOf(path) + textureName;
  // A name the search path knows when it is not beside the list.
  if (!textureName.empty() && !FileUtils::isFileExist(texturePath)) {
    texturePath = FileUtils::fullPathForFilename(textureName);
  }
  Texture2D* texture = TextureCache::sharedTextureCache()->addImage(texturePath);
  if (!texture) {
    log("engine: the sprite sheet %s has no picture %s", plist.c_str(), texturePath.c_str());
    return false;
  }
  return addFrames(root, texture, path);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFileName) {
  // The picture is fetched before the sheet is looked up, so a missing picture fails here even
  // when the sheet is already loaded.
  Texture2D* texture = TextureCache::sharedTextureCache()->addImage(textureFileName);
  if (!texture) {
    log("engine: the sprite sheet %s has no picture %s", plist.c_str(), textureFileName.c_str());
    return false;
  }
  return addSpriteFramesWithFile(plist, texture);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture2D* texture) {
  const std::string path = FileUtils::fullPathForFilename(plist);
  // For a sheet already loaded `texture` is not looked at: the frames keep the picture they had,
  // and even null gives true.
  if (isLoaded(path)) return true;
  PlistValue root;
  std::string error;
  if (!texture || !PropertyList::parseFile(path, root, error)) {
    log("engine: cannot read the sprite sheet %s: %s", plist.c_str(), texture ? error.c_str() : "no picture");
    return false;
  }
  return addFrames(root, texture, path);
}

bool SpriteFrameCache::addSpriteFramesWithText(const std::string& plistText, Texture2D* texture) {
  PlistValue root;
  std::string error;
  if (!texture || !PropertyList::parse(plistText, root, error)) {
    log("engine: cannot read a sprite frame list: %s", texture ? error.c_str() : "no picture");
    return false;
  }
  return addFrames(root, texture, std::string());
}

bool SpriteFrameCache::addFrames(const PlistValue& root, Texture2D* texture, const std::string& source) {
  const PlistValue* frames = root.find("frames");
  if (!frames || frames->type != PlistValue::Type::Dict) {
    log("engine: the sprite sheet %s has no frames", source.c_str());
    return false;
  }
  int format = 0;
  if (const PlistValue* metadata = root.find("metadata")) format = metadata->intFor("format", 0);
  if (format < 0 || format > 3) {
    log("engine: the sprite sheet %s has the unknown format %d", source.c_str(), format);
    return false;
  }
  // Check every frame before adding any, so that a damaged sheet adds nothing.
  std::vector<std::pair<std::string, FrameGeometry>> read;
  for (const auto& entry : frames->dict) {
    FrameGeometry geometry;
    if (entry.second.type != PlistValue::Type::Dict || !readFrame(entry.second, format, geometry) ||
        !regionInside(geometry, *texture)) {
      log("engine: the sprite sheet %s has a damaged frame %s", source.c_str(), entry.first.c_str());
      return false;
    }
    read.emplace_back(entry.first, geometry);
  }
  std::set<std::string>& names = m_framesOfFile[source];
  names.clear();
  for (const auto& entry : read) {
    const FrameGeometry& g = entry.second;
    addSpriteFrame(SpriteFrame::createWithTexture(texture, g.rect, g.rotated, g.offset, g.originalSize), entry.first);
    names.insert(entry.first);
  }
  // Text has no file to remember: its names were gathered under the empty key only for the loop
  // above. The erase ends the life of `names`, so it must come after the loop.
  if (source.empty()) m_framesOfFile.erase(source);
  return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
  if (!frame) return;
  // Retain before release matters when the old and new frame are the same object: released first,
  // a frame held only by the cache would be destroyed and then stored.
  frame->retain();
  auto found = m_frames.find(name);
  if (found != m_frames.end()) found->second->release();
  m_frames[name] = frame;
  // Lets a later miss of this name, after its removal, be logged again.
  m_reportedMissing.erase(name);
}

SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name) {
  auto found = m_frames.find(name);
  if (found != m_frames.end()) return found->second;
  if (m_reportedMissing.insert(name).second) log("engine: no sprite frame named %s", name.c_str());
  return nullptr;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
  auto found = m_frames.find(name);
  if (found == m_frames.end()) return;
  found->second->release();
  m_frames.erase(found);
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
  auto file = m_framesOfFile.find(FileUtils::fullPathForFilename(plist));
  if (file == m_framesOfFile.end()) return;
  // removeSpriteFrameByName leaves m_framesOfFile alone, so the set being walked and the name
  // passed by reference stay valid until the erase below.
  for (const std::string& name : file->second) removeSpriteFrameByName(name);
  m_framesOfFile.erase(file);
}

void SpriteFrameCache::removeSpriteFrames() {
  for (auto& entry : m_frames) entry.second->release();
  m_frames.clear();
  m_framesOfFile.clear();
  m_reportedMissing.clear();
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
  for (auto it = m_frames.begin(); it != m_frames.end();) {
    // One reference means the cache is the sole holder. A frame stored under two names has at
    // least two and stays.
    if (it->second->getReferenceCount() == 1) {
      it->second->release();
      it = m_frames.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
