#pragma once

#include <map>

#include "ShellFixture.h"
#include "data/BoardTypes.h"
#include "data/GameInfo.h"
#include "menus/LoadingLayer.h"
#include "rules/GameState.h"
#include "rules/SingleLevelState.h"
#include "shell/LogoLayer.h"

/// The player's progress the menus show, set for one test: the profile
/// store is absent here, so nothing else would set it.
class SingleLevelStateTestAccess {
 public:
  static int& finishedLevel() { return SingleLevelState::sharedSingleLevel()->m_finishedLevel; }
};

class GameStateTestAccess {
 public:
  static std::map<UnitType, int>& achievements() { return GameState::sharedGameState()->m_achievementState; }
};

namespace menustest {

/// Every sheet the menus draw from loaded, a scene running, and the
/// finished level and achievement counts put back after the test.
class MenusTest : public shelltest::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    GameInfo::shareGameInfo()->setLanguage(0);  // the English texts and titles
    loadInterfaceSheets();
    loadGameSheets();
    m_finished = SingleLevelStateTestAccess::finishedLevel();
    m_achievements = GameStateTestAccess::achievements();
    m_scene = runDesignScene();
  }
  void TearDown() override {
    SingleLevelStateTestAccess::finishedLevel() = m_finished;
    GameStateTestAccess::achievements() = m_achievements;
    ShellTest::TearDown();
  }
  engine::Scene* scene() const { return m_scene; }

 private:
  engine::Scene* m_scene = nullptr;
  int m_finished = 0;
  std::map<UnitType, int> m_achievements;
};

}  // namespace menustest
