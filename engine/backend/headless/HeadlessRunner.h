#pragma once

#include <string>

#include "engine/backend/headless/HeadlessBackend.h"

namespace engine {

/// Drives the engine without a window, for tests and tools: frames with a
/// chosen frame time, touches at points of the GL space (window units, y up),
/// the back key and typed text. It installs the shared headless backend in
/// the director with the given window size; when it goes, it takes the scenes
/// down, stops every action and scheduled function left, empties the
/// picture and frame caches, drains the autorelease pool and restores the
/// window size, leaving the director with no backend.
class HeadlessRunner {
 public:
  explicit HeadlessRunner(const Size& windowSize = Size(800.0f, 480.0f));
  ~HeadlessRunner();
  HeadlessRunner(const HeadlessRunner&) = delete;
  HeadlessRunner& operator=(const HeadlessRunner&) = delete;

  HeadlessBackend& backend() { return HeadlessBackend::shared(); }

  /// One turn of the frame loop.
  void frame(float deltaSeconds = 1.0f / 60.0f);
  void frames(int count, float deltaSeconds = 1.0f / 60.0f);
  /// Frames of `deltaSeconds` until `seconds` of frame time have passed.
  void advance(float seconds, float deltaSeconds = 1.0f / 60.0f);

  void touchDown(const Point& glPoint, int id = 0);
  void touchMove(const Point& glPoint, int id = 0);
  void touchUp(const Point& glPoint, int id = 0);
  void touchCancel(const Point& glPoint, int id = 0);
  /// Down and up at one point.
  void tap(const Point& glPoint, int id = 0);
  void backKey();
  void menuKey();
  /// Keyboard input for the text field bound to the IME.
  void typeText(const std::string& utf8);
  void deleteBackward();

 private:
  Size m_previousWindowSize;
};

}  // namespace engine
