/*
 * Steps a script through the running game, one small move per call of beforeFrame. Each call
 * looks, in this order, at an earlier failure, a touch still to lift, a wait still to run and then
 * the pending line, which play carries out once nothing is busy. Touches, keys and text go to the
 * engine's dispatchers, while cells, buttons, dialogs and screenshots are reached through the
 * hooks. A failure leaves its text in m_error, so every later call returns Failed.
 */
#include "engine/InputScriptPlayer.h"

#include <cstdio>
#include <utility>

#include "engine/Director.h"
#include "engine/IMEDispatcher.h"
#include "engine/InputScriptSource.h"
#include "engine/KeypadDispatcher.h"
#include "engine/TouchDispatcher.h"
#include "engine/base/BusyMarks.h"

namespace engine {
namespace {

/// A design point (y up) as the touch dispatcher takes it: window units, y down.
Point designToView(const Point& design) {
  const Director* director = Director::sharedDirector();
  const Point gl(design.x * director->getDesignScaleX(), design.y * director->getDesignScaleY());
  return director->convertToUI(gl);
}

std::string describe(const InputScriptLine& line) {
  return "line " + std::to_string(line.number) + " \"" + line.source + "\"";
}

}  // namespace

InputScriptPlayer::InputScriptPlayer(InputScriptSource& source, Hooks hooks, double idleTimeoutSeconds)
    : m_source(source), m_hooks(std::move(hooks)), m_idleTimeout(idleTimeoutSeconds) {}

// Blank and comment lines leave both m_line and the error empty, so the loop reads on. They still
// count in m_read: a comment followed by a tap gives the tap number 2, as in the script.
bool InputScriptPlayer::fetch(bool& ended) {
  std::string text;
  while (m_source.next(text, ended)) {
    std::string error;
    m_line = InputScriptLine::parse(text, ++m_read, error);
    if (!error.empty()) {
      m_error = error;
      return false;
    }
    if (m_line) return true;
  }
  return false;
}

InputScriptPlayer::State InputScriptPlayer::beforeFrame(double wallSeconds, double frameSeconds) {
  if (!m_error.empty()) return State::Failed;
  // The lift takes a call of its own, ahead of all else, so a frame runs between down and up and
  // no second touch 0 begins while the first is down.
  if (m_touchUp) {
    Director::sharedDirector()->getTouchDispatcher()->touchEnded(0, *m_touchUp);
    m_touchUp.reset();
    return State::Running;
  }
  // Frame time past the end is not carried over: a wait of 0.05 with frames of 0.02 uses three
  // calls, and the fourth goes on to the next line.
  if (m_waitLeft > 0.0) {
    m_waitLeft -= frameSeconds;
    return State::Running;
  }
  if (!m_line) {
    bool ended = false;
    if (!fetch(ended)) {
      if (!m_error.empty()) return State::Failed;
      return ended ? State::Finished : State::Running;
    }
    m_waitedForIdle = 0.0;
  }
  const bool sceneChanging = Director::sharedDirector()->getNextScene() != nullptr;
  if (isBusy() || sceneChanging) {
    // Real time counts from when the line was fetched: with a limit of 10 and 4 seconds per call,
    // the sums 4 and 8 keep waiting and 12 fails.
    m_waitedForIdle += wallSeconds;
    if (m_waitedForIdle <= m_idleTimeout) return State::Running;
    char seconds[16];
    std::snprintf(seconds, sizeof seconds, "%g", m_idleTimeout);
    return fail(*m_line, std::string("the game stayed busy for ") + seconds + " s");
  }
  // Emptying m_line first makes the next call fetch a new line. The count rises before play, so a
  // line that fails there is counted too.
  const InputScriptLine line = std::move(*m_line);
  m_line.reset();
  ++m_played;
  return play(line);
}

InputScriptPlayer::State InputScriptPlayer::play(const InputScriptLine& line) {
  Director* director = Director::sharedDirector();
  switch (line.kind) {
    case InputScriptLine::Kind::Tap:
      touchDown(Point(line.x, line.y));
      break;
    case InputScriptLine::Kind::Cell: {
      const int x = static_cast<int>(line.x);
      const int y = static_cast<int>(line.y);
      // A hook that was not set ends the same way as a cell that does not show.
      std::optional<Point> centre = m_hooks.cellCentre ? m_hooks.cellCentre(x, y) : std::nullopt;
      if (!centre) return fail(line, "no board cell (" + std::to_string(x) + ", " + std::to_string(y) + ") shows");
      touchDown(*centre);
      break;
    }
    case InputScriptLine::Kind::Press: {
      std::optional<Point> centre = m_hooks.buttonCentre ? m_hooks.buttonCentre(line.tag) : std::nullopt;
      if (!centre) return fail(line, "no button tagged " + std::to_string(line.tag) + " shows");
      touchDown(*centre);
      break;
    }
    case InputScriptLine::Kind::Close:
      if (m_hooks.closeTopmost) {
        if (!m_hooks.closeTopmost()) return fail(line, "the topmost dialog's close button is switched off");
      } else {
        director->getKeypadDispatcher()->dispatchBackClicked();
      }
      break;
    case InputScriptLine::Kind::KeyBack:
      director->getKeypadDispatcher()->dispatchBackClicked();
      break;
    case InputScriptLine::Kind::Text:
      IMEDispatcher::sharedDispatcher()->dispatchInsertText(line.text);
      break;
    case InputScriptLine::Kind::Wait:
      m_waitLeft = line.seconds;
      break;
    case InputScriptLine::Kind::Shot:
      if (!m_hooks.screenshot || !m_hooks.screenshot(line.text)) return fail(line, "the screenshot was not saved");
      break;
  }
  return State::Running;
}

// The converted point is kept, so the touch lifts exactly where it went down.
void InputScriptPlayer::touchDown(const Point& design) {
  const Point view = designToView(design);
  Director::sharedDirector()->getTouchDispatcher()->touchBegan(0, view);
  m_touchUp = view;
}

InputScriptPlayer::State InputScriptPlayer::fail(const InputScriptLine& line, const std::string& why) {
  m_error = describe(line) + ": " + why;
  return State::Failed;
}

}  // namespace engine
