#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/Animate.h"
#include "engine/SpriteFrame.h"

/// An ordered list of sprite frames shared by every player of one character
/// or scene animation. It holds no delay: each player decides how fast the
/// frames go, so one list serves a standby loop and a quick random action.
class FrameList : public engine::Ref {
 public:
  static FrameList* create();
  /// The frames named `pattern` filled in with each number in turn
  /// ("action1_01_%d.png" with {1, 2, 3}), looked up in the frame cache.
  /// A frame the cache lacks is left out and logged once.
  static FrameList* createWithPattern(const char* pattern, std::initializer_list<int> numbers);

  /// Appends the cached frame `name`; false (and nothing added) when missing.
  bool addFrameNamed(const std::string& name);
  void addFrame(engine::SpriteFrame* frame);

  const std::vector<engine::SpriteFrame*>& getFrames() const { return m_frames; }
  std::size_t size() const { return m_frames.size(); }
  bool empty() const { return m_frames.empty(); }

  /// An animation over these frames, `secondsPerFrame` each; autoreleased.
  engine::Animation* animation(float secondsPerFrame) const;
  /// A fresh action playing the frames once; null for an empty list.
  engine::Animate* animate(float secondsPerFrame) const;

 protected:
  ~FrameList() override;

 private:
  FrameList() = default;

  std::vector<engine::SpriteFrame*> m_frames;  ///< retained
};
