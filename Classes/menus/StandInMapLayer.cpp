#include "menus/StandInMapLayer.h"

#include <algorithm>
#include <string>

#include "engine/base/Create.h"
#include "rules/GameState.h"
#include "rules/SingleLevelState.h"
#include "game/GameSceneSetup.h"
#include "toolkit/Music.h"
#include "toolkit/NodeTags.h"
#include "toolkit/SceneFlow.h"
#include "menus/StandInMenuLayer.h"

namespace {

constexpr int kFirstStoryLevel = 3;

}  // namespace

StandInMapLayer* StandInMapLayer::create() { return engine::create<StandInMapLayer>(); }

StandInMapLayer::StandInMapLayer()
    : StandInLayer("Level map (stand-in)",
                   {{"Play level " + std::to_string(levelToPlay()),
                     engine::memberCallback<&StandInMapLayer::onLevelChooseClick>()},
                    {"Back", engine::memberCallback<&StandInMapLayer::onBackClick>()}}) {}

int StandInMapLayer::levelToPlay() {
  return std::max(kFirstStoryLevel, SingleLevelState::sharedSingleLevel()->getFinishedLevel());
}

void StandInMapLayer::onLevelChooseClick(engine::Ref* /*sender*/) {
  Music::playClickMenuEffect();
  engine::Node* gameScene = getParent();
  if (gameScene == nullptr) return;
  GameState::sharedGameState()->setSaveState(true);
  startLevel(gameScene, levelToPlay());
  removeFromParentAndCleanup(true);
}

void StandInMapLayer::onBackClick(engine::Ref* /*sender*/) {
  Music::playClickMenuEffect();
  keyBackClicked();
}

void StandInMapLayer::keyBackClicked() {
  SceneFlow::showMainScene(StandInMenuLayer::create(), tags::kMainMenu);
}
