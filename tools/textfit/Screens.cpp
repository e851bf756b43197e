#include "Screens.h"

#include <set>

#include "engine/LabelTTF.h"
#include "game/GameLayer.h"
#include "game/PVEFailDialog.h"
#include "game/PVEPassDialog.h"
#include "game/PassTipsLayer.h"
#include "game/PauseLayer.h"
#include "game/PlayAgainLayer.h"
#include "menus/AchievementLayer.h"
#include "menus/AssistLayer.h"
#include "menus/BeginLayer.h"
#include "menus/ExitLayer.h"
#include "menus/LoadingLayer.h"
#include "menus/MapLayer.h"
#include "menus/MenuLayer.h"
#include "menus/RanklistLayer.h"
#include "menus/RanklistSliderLayer.h"
#include "menus/SettingLayer.h"
#include "menus/SliderLayer.h"
#include "menus/StoreLayer.h"
#include "menus/StoreSliderLayer.h"
#include "persist/PlayerState.h"
#include "rules/GameState.h"
#include "rules/SingleLevelState.h"
#include "toolkit/TipsLayer.h"

namespace textfit {
namespace {

constexpr int kHintBackingTag = 8891;
constexpr int kEndlessLevel = 2;
constexpr int kFirstStoryLevel = 3;

void check(engine::Backend& measure, engine::Node* screen, const std::string& name, const std::string& language,
           std::vector<Finding>& findings, int& texts, const std::vector<engine::Node*>& backings = {}) {
  if (screen == nullptr) {
    findings.push_back({"-", language, name, "(the screen could not be built)", 0.0f});
    return;
  }
  const std::vector<Finding> found = checkScreen(measure, screen, name, language, backings);
  findings.insert(findings.end(), found.begin(), found.end());
  ++texts;
}

void startLevel(int level) {
  GameState* state = GameState::sharedGameState();
  SingleLevelState::sharedSingleLevel()->setCurrentLevel(level);
  state->setSaveState(false);
  state->reset();
  state->readCurrentLevelInfo();
}

void checkBoardHints(engine::Backend& measure, const std::string& language, std::vector<Finding>& findings,
                     int& texts) {
  GameLayer* board = GameLayer::create();
  if (board == nullptr) return check(measure, nullptr, "GameLayer", language, findings, texts);
  board->retain();
  engine::Node* backing = board->getChildByTag(kHintBackingTag);
  std::vector<engine::Node*> backings;
  if (backing != nullptr) backings.push_back(backing);
  // Enemies name themselves whatever the hand; tools in hand name the tool.
  for (UnitType unit : {UNIT_GENERAL, UNIT_TAOIST}) {
    board->lockerSetNextSprite(UNIT_MAIN_1);
    board->updateHintLabel(unit);
    check(measure, board, "GameLayer", language, findings, texts, backings);
  }
  for (UnitType tool : {UNIT_HAMMER, UNIT_STAFF, UNIT_RUBY}) {
    board->lockerSetNextSprite(tool);
    board->updateHintLabel(UNIT_MAIN_2);
    check(measure, board, "GameLayer", language, findings, texts, backings);
  }
  board->release();
}

void checkTaskScreens(engine::Backend& measure, const std::string& language, std::vector<Finding>& findings,
                      int& texts) {
  startLevel(kEndlessLevel);
  check(measure, PassTipsLayer::create(), "PassTipsLayer (pass goal)", language, findings, texts);
  // Each kind's page, from the first levels that hand it out.
  std::set<int> seen;
  for (int level = kFirstStoryLevel; level <= SingleLevelState::kLastLevel && seen.size() < 4; ++level) {
    startLevel(level);
    for (int kind : SingleLevelState::sharedSingleLevel()->getCurrentLevelTask()) {
      if (!seen.insert(kind).second) continue;
      PassTipsLayer* screen = PassTipsLayer::create();
      if (screen == nullptr) continue;
      switch (kind) {
        case 1:
          screen->onTaskAClick(nullptr);
          break;
        case 2:
          screen->onTaskBClick(nullptr);
          break;
        case 3:
          screen->onTaskCClick(nullptr);
          break;
        default:
          screen->onTaskDClick(nullptr);
          break;
      }
      check(measure, screen, "PassTipsLayer (task kind " + std::to_string(kind) + ")", language, findings, texts);
    }
  }
}

/// The settings frame with the account panel scrolled to each of its parts.
void checkAccountPanel(engine::Backend& measure, const std::string& language, std::vector<Finding>& findings,
                       int& texts) {
  // Bindings read: the panel opens without asking the server.
  GameState::sharedGameState()->getPlayerState()->setIsReadSnsState(true);
  SettingLayer* settings = SettingLayer::create();
  auto* panel = settings == nullptr ? nullptr : dynamic_cast<SliderLayer*>(settings->getChildByTag(1001));
  if (panel == nullptr) return check(measure, nullptr, "SettingLayer", language, findings, texts);
  for (float scrolled : {0.0f, 240.0f, 480.0f, 800.0f}) {
    panel->setPositionY(scrolled);
    check(measure, settings, "SettingLayer (panel scrolled " + std::to_string(static_cast<int>(scrolled)) + ")",
          language, findings, texts);
  }
  GameState::sharedGameState()->getPlayerState()->setIsReadSnsState(false);
}

void checkMenuScreens(engine::Backend& measure, const std::string& language, std::vector<Finding>& findings,
                      int& texts) {
  check(measure, MenuLayer::create(), "MenuLayer", language, findings, texts);
  check(measure, MapLayer::createFromLevel(), "MapLayer", language, findings, texts);
  checkAccountPanel(measure, language, findings, texts);
  for (int page = 0; page < AchievementLayer::kPageCount; ++page) {
    AchievementLayer* screen = AchievementLayer::create();
    if (screen != nullptr) screen->setPage(page);
    check(measure, screen, "AchievementLayer (page " + std::to_string(page + 1) + ")", language, findings, texts);
  }
  AssistLayer* help = AssistLayer::create();
  for (int page = 0; page < AssistLayer::kPageCount; ++page) {
    check(measure, help, "AssistLayer (page " + std::to_string(page + 1) + ")", language, findings, texts);
    if (help != nullptr) help->onNextClick(nullptr);
  }
  check(measure, PauseLayer::create(), "PauseLayer", language, findings, texts);
  check(measure, ExitLayer::create(), "ExitLayer", language, findings, texts);
  check(measure, BeginLayer::create(), "BeginLayer", language, findings, texts);
  // The store with every item's description in its line.
  StoreLayer* store = StoreLayer::create();
  check(measure, store, "StoreLayer", language, findings, texts);
  if (store != nullptr) {
    for (int item = 0; item < StoreSliderLayer::kItemCount; ++item) {
      store->setDescription(GameInfo::shareGameInfo()->getStoreItem(item).info);
      check(measure, store, "StoreLayer (item " + std::to_string(item) + "'s description)", language, findings, texts);
    }
  }
}

/// The rank list's frame, and a full page of the widest rows a player can
/// have: the longest name the name rule lets through and a nine-digit score.
void checkRankList(engine::Backend& measure, const std::string& language, std::vector<Finding>& findings,
                   int& texts) {
  check(measure, RanklistLayer::create(), "RanklistLayer", language, findings, texts);
  GameState* state = GameState::sharedGameState();
  state->resetRank();
  state->setPlayerRank("999999");
  for (int i = 0; i < RanklistSliderLayer::kRowsPerPage; ++i) state->setRankState(1, "WWWWWWWWWWWW", "999999999");
  RanklistSliderLayer* list = RanklistSliderLayer::create(RanklistLayer::kTodayTab);
  if (list != nullptr) list->initItem();
  check(measure, list, "RanklistSliderLayer (a full page)", language, findings, texts);
  state->resetRank();
  state->setPlayerRank("");
}

}  // namespace

void checkScreens(engine::Backend& measure, const std::string& language, std::vector<Finding>& findings, int& texts) {
  startLevel(kFirstStoryLevel);
  checkBoardHints(measure, language, findings, texts);
  check(measure, TipsLayer::create(GameInfo::shareGameInfo()->getText(1).c_str()), "TipsLayer (no strength)", language,
        findings, texts);
  check(measure, PlayAgainLayer::create(), "PlayAgainLayer", language, findings, texts);
  check(measure, PVEPassDialog::create(), "PVEPassDialog", language, findings, texts);
  check(measure, PVEFailDialog::create(), "PVEFailDialog", language, findings, texts);
  checkTaskScreens(measure, language, findings, texts);
  loadGameSheets();
  checkMenuScreens(measure, language, findings, texts);
  checkRankList(measure, language, findings, texts);
}

}  // namespace textfit
