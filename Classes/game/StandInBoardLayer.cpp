/*
 * Shows a caption and, on reset, reads the current level into the shared game state and writes its
 * number into the caption. Call reset only after init has succeeded, since it uses the caption
 * without a test.
 */
#include "game/StandInBoardLayer.h"

#include <string>

#include "engine/LabelTTF.h"
#include "engine/base/Create.h"
#include "rules/GameState.h"
#include "rules/SingleLevelState.h"
#include "toolkit/LayoutManager.h"

namespace {

constexpr float kCaptionSize = 26.0f;

}  // namespace

StandInBoardLayer* StandInBoardLayer::create() { return engine::create<StandInBoardLayer>(); }

bool StandInBoardLayer::init() {
  if (!engine::Layer::init()) return false;
  m_caption = engine::LabelTTF::create("Board (stand-in)", "", kCaptionSize);
  if (m_caption == nullptr) return false;
  m_caption->setPosition(LayoutManager::sharedLayoutManager()->toRealPosition(290.0f, 225.0f));
  addChild(m_caption);
  return true;
}

void StandInBoardLayer::reset() {
  GameState* state = GameState::sharedGameState();
  // The state is reset before the level is read, so the reset cannot undo what was just read.
  state->reset();
  state->readCurrentLevelInfo();
  m_caption->setString("Board (stand-in): level " +
                       std::to_string(SingleLevelState::sharedSingleLevel()->getCurrentLevel()));
}
