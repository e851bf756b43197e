/*
 * Builds the game's screens one after another, brings each into the states worth measuring, and
 * gathers what checkScreen finds in the caller's list. The screens take their content from shared
 * singletons, so each group sets level, ranks or prices before it creates a layer. Layers with
 * several states are driven by calling their click handlers and setters directly between checks.
 * The order of the groups matters, because the task pages change the current level that the
 * earlier screens rely on.
 */
#include "Screens.h"

#include <algorithm>
#include <set>

#include "engine/LabelTTF.h"
#include "game/GameLayer.h"
#include "game/PVEFailDialog.h"
#include "game/PVEPassDialog.h"
#include "game/PassTipsLayer.h"
#include "game/PauseLayer.h"
#include "game/PlayAgainLayer.h"
#include "game/TutorialLayer.h"
#include "game/TutorialSteps.h"
#include "menus/AchievementLayer.h"
#include "menus/AssistLayer.h"
#include "menus/BankLayer.h"
#include "menus/BeginLayer.h"
#include "menus/ExitLayer.h"
#include "menus/FindPasswordLayer.h"
#include "menus/LoadingLayer.h"
#include "menus/LoginLayer.h"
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
#include "social/ShareLayer.h"
#include "toolkit/TipsLayer.h"

namespace textfit {
namespace {

constexpr int kHintBackingTag = 8891;
constexpr int kEndlessLevel = 2;
constexpr int kFirstStoryLevel = 3;

// Callers may pass the result of create() straight in: a null screen becomes a finding of its own
// and is not counted. The counter goes up once per screen state checked, not once per label, so a
// layer checked on three pages adds 3.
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

// Puts the shared game state at the start of a level. The create() calls of the layers take no
// level, so this has to run before them, and the level must be set before readCurrentLevelInfo,
// which takes none either.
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
  // The extra reference keeps the one board alive through all five checks below; the release at
  // the end balances it.
  board->retain();
  engine::Node* backing = board->getChildByTag(kHintBackingTag);
  std::vector<engine::Node*> backings;
  // Without the backing node the list stays empty and the hints are still checked.
  if (backing != nullptr) backings.push_back(backing);
  // Enemies name themselves whatever the hand; tools in hand name the tool.
  for (UnitType unit : {UNIT_GENERAL, UNIT_TAOIST}) {
    // The hand is set before the label is updated, since the hint depends on both. An ordinary
    // unit in hand lets the enemy's own text appear.
    board->lockerSetNextSprite(UNIT_MAIN_1);
    board->updateHintLabel(unit);
    check(measure, board, "GameLayer", language, findings, texts, backings);
  }
  for (UnitType tool : {UNIT_HAMMER, UNIT_STAFF, UNIT_RUBY}) {
    board->lockerSetNextSprite(tool);
    // The unit passed here is an ordinary one on purpose: the text to measure is that of the tool
    // in hand.
    board->updateHintLabel(UNIT_MAIN_2);
    check(measure, board, "GameLayer", language, findings, texts, backings);
  }
  board->release();
}

void checkTaskScreens(engine::Backend& measure, const std::string& language, std::vector<Finding>& findings,
                      int& texts) {
  // The pass goal page is the layer as created, before any task button is clicked.
  startLevel(kEndlessLevel);
  check(measure, PassTipsLayer::create(), "PassTipsLayer (pass goal)", language, findings, texts);
  // Each kind's page, from the first levels that hand it out.
  std::set<int> seen;
  // The search ends as soon as four kinds have been seen, or at the last level if fewer turn up.
  for (int level = kFirstStoryLevel; level <= SingleLevelState::kLastLevel && seen.size() < 4; ++level) {
    startLevel(level);
    for (int kind : SingleLevelState::sharedSingleLevel()->getCurrentLevelTask()) {
      // If one level hands out kinds 1 and 2 and the next 2 and 3, the second level adds a page
      // for kind 3 only.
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
  // A layer that was not created, a missing child and a child of another type all end as a null
  // panel, and so as a single finding.
  auto* panel = settings == nullptr ? nullptr : dynamic_cast<SliderLayer*>(settings->getChildByTag(1001));
  if (panel == nullptr) return check(measure, nullptr, "SettingLayer", language, findings, texts);
  for (float scrolled : {0.0f, 240.0f, 480.0f, 800.0f}) {
    // Moving the panel itself brings another part of it into view, so one layer serves all four
    // checks; the offset goes into the name to tell the findings apart.
    panel->setPositionY(scrolled);
    check(measure, settings, "SettingLayer (panel scrolled " + std::to_string(static_cast<int>(scrolled)) + ")",
          language, findings, texts);
  }
  // The flag goes back to false so that the screens built later do not see the bindings as read.
  GameState::sharedGameState()->getPlayerState()->setIsReadSnsState(false);
}

void checkMenuScreens(engine::Backend& measure, const std::string& language, std::vector<Finding>& findings,
                      int& texts) {
  check(measure, MenuLayer::create(), "MenuLayer", language, findings, texts);
  check(measure, MapLayer::createFromLevel(), "MapLayer", language, findings, texts);
  checkAccountPanel(measure, language, findings, texts);
  for (int page = 0; page < AchievementLayer::kPageCount; ++page) {
    AchievementLayer* screen = AchievementLayer::create();
    // Pages count from 0 in the code and from 1 in the reported name. Each page gets a new layer,
    // unlike the help screen below, which is one layer paged forward.
    if (screen != nullptr) screen->setPage(page);
    check(measure, screen, "AchievementLayer (page " + std::to_string(page + 1) + ")", language, findings, texts);
  }
  AssistLayer* help = AssistLayer::create();
  for (int page = 0; page < AssistLayer::kPageCount; ++page) {
    check(measure, help, "AssistLayer (page " + std::to_string(page + 1) + ")", language, findings, texts);
    // The click comes after the check, so the first round measures the page the layer opens with.
    // If the layer could not be built, each round reports that.
    if (help != nullptr) help->onNextClick(nullptr);
  }
  check(measure, PauseLayer::create(), "PauseLayer", language, findings, texts);
  check(measure, ExitLayer::create(), "ExitLayer", language, findings, texts);
  check(measure, BeginLayer::create(), "BeginLayer", language, findings, texts);
  // With no saved account the fields show their hints.
  check(measure, LoginLayer::create(), "LoginLayer", language, findings, texts);
  check(measure, FindPasswordLayer::create(), "FindPasswordLayer", language, findings, texts);
  // The store with every item's description in its line.
  StoreLayer* store = StoreLayer::create();
  check(measure, store, "StoreLayer", language, findings, texts);
  if (store != nullptr) {
    for (int item = 0; item < StoreSliderLayer::kItemCount; ++item) {
      // The same store is reused: each description replaces the one before, and the whole screen
      // is measured again with it.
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
  // Old ranks are cleared first, so that the rows added below are the only ones and fill exactly
  // one page.
  state->resetRank();
  state->setPlayerRank("999999");
  for (int i = 0; i < RanklistSliderLayer::kRowsPerPage; ++i) state->setRankState(1, "WWWWWWWWWWWW", "999999999");
  // The list is created only after the rows are in the shared state, and initItem then runs before
  // the measuring.
  RanklistSliderLayer* list = RanklistSliderLayer::create(RanklistLayer::kTodayTab);
  if (list != nullptr) list->initItem();
  check(measure, list, "RanklistSliderLayer (a full page)", language, findings, texts);
  // The made-up ranks are removed again, so that no later screen shows them.
  state->resetRank();
  state->setPlayerRank("");
}

/// Each tutorial hint where the tutorial shows it: the text in its frame,
/// and the frame on the screen.
void checkTutorialHints(engine::Backend& measure, const std::string& language, std::vector<Finding>& findings,
                        int& texts) {
  TutorialLayer* tutorial = TutorialLayer::create();
  if (tutorial == nullptr) return check(measure, nullptr, "TutorialLayer", language, findings, texts);
  for (const TutorialHint& hint : tutorialHints()) {
    const std::string key = "l_" + std::to_string(hint.text);
    // One layer shows all hints in turn. The frame is looked up after each change of text, not
    // once before the loop, so that the measured frame belongs to this hint.
    tutorial->setLabelString(GameInfo::shareGameInfo()->getText(hint.text), hint.at);
    engine::Node* frame = tutorial->getChildByTag(TutorialLayer::kFrameTag);
    if (frame == nullptr) {
      findings.push_back({key, language, "TutorialLayer", "(its frame could not be built)", 0.0f});
      continue;
    }
    check(measure, tutorial, "TutorialLayer (" + key + ")", language, findings, texts, {frame});
    const engine::Point corner = frame->getPosition();
    const engine::Size size = frame->getContentSize();
    // The largest overhang over the four edges of the 800 x 480 screen, with 0 as the floor when
    // the frame lies inside. A frame at (700, 20) of size 120 x 80 reaches x = 820, and the result
    // is 20.
    const float beyond = std::max({-corner.x, -corner.y, corner.x + size.width - 800.0f,
                                   corner.y + size.height - 480.0f, 0.0f});
    // Half a unit is tolerated, so that rounding in the layout is not reported.
    if (beyond > 0.5f) findings.push_back({key, language, "TutorialLayer (" + key + ")", "the screen (its frame)", beyond});
  }
}

/// The bank with the widest packs the server may sell, each pack's name in
/// the store's description line, and the retry view.
void checkBank(engine::Backend& measure, const std::string& language, std::vector<Finding>& findings, int& texts) {
  GameState* state = GameState::sharedGameState();
  // The prices have to be in the shared state before showPacks is called.
  for (int i = 0; i < BankLayer::kPackCount; ++i) state->setItemPrice(BankLayer::packId(i), 99999, 9999.99f);
  StoreLayer* store = StoreLayer::create();
  BankLayer* bank = BankLayer::create();
  if (store != nullptr && bank != nullptr) {
    store->onBankClick(nullptr);
    // The store is switched to its bank view first. The child under the bank tag then gives way to
    // the layer created above, because the calls below need a pointer to the bank that is on
    // display.
    store->removeChildByTag(StoreLayer::kBankTag);
    store->addChild(bank, 1, StoreLayer::kBankTag);
    // The packs are shown directly, without waiting for a reply, so the spinner is taken away by
    // hand.
    bank->removeChildByTag(BankLayer::kSpinnerTag);
    bank->showPacks();
    for (int i = 0; i < BankLayer::kPackCount; ++i) {
      store->setDescription(BankLayer::packName(BankLayer::packId(i)));
      check(measure, store, "BankLayer (pack " + std::to_string(i + 1) + " described)", language, findings, texts);
    }
  } else {
    // Either layer missing gives one finding for the bank instead of one per pack.
    check(measure, nullptr, "BankLayer", language, findings, texts);
  }
  // The retry view needs a bank of its own, since the first one already shows its packs. It is
  // measured alone, outside the store.
  BankLayer* retry = BankLayer::create();
  if (retry != nullptr) {
    retry->removeChildByTag(BankLayer::kSpinnerTag);
    retry->initRetryItem();
  }
  check(measure, retry, "BankLayer (retry)", language, findings, texts);
}

/// The share screen in each of its steps, with the message of the level
/// information screen and the longer one of the level-passed dialog.
void checkShare(engine::Backend& measure, const std::string& language, std::vector<Finding>& findings, int& texts) {
  GameInfo* info = GameInfo::shareGameInfo();
  const std::string code = "WWWWWWWW";  // the server's invite codes have 8 letters
  const std::string messages[] = {info->getText(132) + code,
                                  info->getText(133) + "25" + info->getText(134) + code};
  for (const std::string& message : messages) {
    ShareLayer* share = ShareLayer::create(message);
    check(measure, share, "ShareLayer (screenshot)", language, findings, texts);
    // The check above has already reported the missing layer, and the clicks below need one, so
    // the remaining steps and messages are skipped.
    if (share == nullptr) return;
    share->onShareClick(nullptr);
    check(measure, share, "ShareLayer (platforms)", language, findings, texts);
    // The platform step leads to the message step only through a button, so the first platform's
    // button is passed as the sender. Two messages in three steps make six checks.
    share->onPlatformClick(share->button(ShareLayer::kFirstPlatformButtonTag));
    check(measure, share, "ShareLayer (message)", language, findings, texts);
  }
}

}  // namespace

void checkScreens(engine::Backend& measure, const std::string& language, std::vector<Finding>& findings, int& texts) {
  // The board and the dialogs below are built from this level's state, so it has to be set up
  // before them.
  startLevel(kFirstStoryLevel);
  checkBoardHints(measure, language, findings, texts);
  check(measure, TipsLayer::create(GameInfo::shareGameInfo()->getText(1).c_str()), "TipsLayer (no strength)", language,
        findings, texts);
  check(measure, PlayAgainLayer::create(), "PlayAgainLayer", language, findings, texts);
  check(measure, PVEPassDialog::create(), "PVEPassDialog", language, findings, texts);
  check(measure, PVEFailDialog::create(), "PVEFailDialog", language, findings, texts);
  // This leaves the shared state on whichever level its search ended with, so screens that need
  // the first story level belong above it.
  checkTaskScreens(measure, language, findings, texts);
  loadGameSheets();
  checkMenuScreens(measure, language, findings, texts);
  checkTutorialHints(measure, language, findings, texts);
  checkRankList(measure, language, findings, texts);
  checkBank(measure, language, findings, texts);
  checkShare(measure, language, findings, texts);
}

}  // namespace textfit
