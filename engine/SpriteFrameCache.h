#pragma once

#include <map>
#include <set>
#include <string>

#include "engine/SpriteFrame.h"

namespace engine {

struct PlistValue;

/// Sprite frames by name, read from sprite sheets: a picture and a property
/// list of its frames ("frames": name to "frame" {{x,y},{w,h}}, "offset",
/// "rotated", "sourceColorRect", "sourceSize"; "metadata": "format",
/// "textureFileName", "size"), in the formats 0 to 3 that sheet packers
/// write. A sheet read once is not read again until removed.
class SpriteFrameCache {
 public:
  static SpriteFrameCache* sharedSpriteFrameCache();

  /// The picture is the metadata's "textureFileName" beside the list, else
  /// the list's name with ".png". False (logged) on a missing or damaged
  /// sheet; frames read before the damage stay out.
  bool addSpriteFramesWithFile(const std::string& plist);
  bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFileName);
  bool addSpriteFramesWithFile(const std::string& plist, Texture2D* texture);
  /// A frame list given as text, over `texture`.
  bool addSpriteFramesWithText(const std::string& plistText, Texture2D* texture);
  void addSpriteFrame(SpriteFrame* frame, const std::string& name);

  /// Null (logged once per name) when there is no frame of that name.
  SpriteFrame* spriteFrameByName(const std::string& name);
  bool hasSpriteFrame(const std::string& name) const { return m_frames.count(name) != 0; }

  void removeSpriteFrameByName(const std::string& name);
  void removeSpriteFramesFromFile(const std::string& plist);
  void removeSpriteFrames();
  void removeUnusedSpriteFrames();
  std::size_t count() const { return m_frames.size(); }

 private:
  bool addFrames(const PlistValue& root, Texture2D* texture, const std::string& source);
  bool isLoaded(const std::string& path) const;

  std::map<std::string, SpriteFrame*> m_frames;  ///< retained
  std::map<std::string, std::set<std::string>> m_framesOfFile;  ///< sheet path -> its frame names
  std::set<std::string> m_reportedMissing;
};

}  // namespace engine
