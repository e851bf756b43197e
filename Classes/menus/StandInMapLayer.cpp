/*
 * Opens the map at a fixed stage and picks a level number.
 */
#include "menus/StandInMapLayer.h"

#include <algorithm>

#include "rules/SingleLevelState.h"

namespace {

constexpr int kFirstStoryLevel = 3;
constexpr int kIntroSeen = 2;

}  // namespace

MapLayer* StandInMapLayer::create() { return MapLayer::createWithStage(kIntroSeen); }

int StandInMapLayer::levelToPlay() {
  // Finished level 0 gives 3; finished level 7 gives 7.
  return std::max(kFirstStoryLevel, SingleLevelState::sharedSingleLevel()->getFinishedLevel());
}
