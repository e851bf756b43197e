#pragma once

#include <string>
#include <vector>

#include "engine/SpriteFrame.h"

namespace engine {

/// A list of sprite frames shown one after another, `delayPerUnit` seconds
/// each, `loops` times.
class Animation : public Ref {
 public:
  static Animation* create();
  static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit = 0.0f,
                                           unsigned int loops = 1);

  /// Null frames are skipped.
  void addSpriteFrame(SpriteFrame* frame);
  /// A frame of the whole picture file; nothing when it cannot be read.
  void addSpriteFrameWithFileName(const std::string& filename);
  const std::vector<SpriteFrame*>& getFrames() const { return m_frames; }

  void setDelayPerUnit(float seconds) { m_delayPerUnit = seconds; }
  float getDelayPerUnit() const { return m_delayPerUnit; }
  void setLoops(unsigned int loops) { m_loops = loops; }
  unsigned int getLoops() const { return m_loops; }
  /// Show the sprite's frame from before the animation when it ends.
  void setRestoreOriginalFrame(bool restore) { m_restoreOriginalFrame = restore; }
  bool getRestoreOriginalFrame() const { return m_restoreOriginalFrame; }
  /// One loop.
  float getDuration() const { return m_delayPerUnit * static_cast<float>(m_frames.size()); }

 protected:
  ~Animation() override;

 private:
  std::vector<SpriteFrame*> m_frames;  ///< retained
  float m_delayPerUnit = 0.0f;
  unsigned int m_loops = 1;
  bool m_restoreOriginalFrame = false;
};

}  // namespace engine
