/*
 * Uploads the player's best scores, waits for the answer and then shows the ranking of the current
 * tab as a child list. The network callback only stores a result in an atomic; a scheduled poll
 * picks it up, removes the spinner and touches the node tree. A tab press swaps the list, and
 * closing hands the buttons back to the screen below. The lists read their rows from the shared
 * rank state in GameState, so that state is reset before a new list is made and again on closing.
 */
#include "menus/RanklistLayer.h"

#include <string>
#include <vector>

#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "engine/base/Create.h"
#include "game/PauseLayer.h"
#include "menus/MenuLayer.h"
#include "menus/RanklistSliderLayer.h"
#include "net/ErrorState.h"
#include "net/ServerRecords.h"
#include "persist/UserRecord.h"
#include "persist/sgpgz.h"
#include "rules/GameState.h"
#include "toolkit/LayoutManager.h"
#include "toolkit/Music.h"
#include "toolkit/NodeTags.h"
#include "toolkit/TipsDialogLayer.h"
#include "toolkit/WaittingLayer.h"

namespace {

// Highest layout index used here is 23, so a section with fewer than 24 entries is refused as a
// whole.
constexpr int kEntryCount = 24;
constexpr int kCaptionCount = 5;
constexpr int kCloseEntry = 13;
// The tabs use consecutive entries from here, in tag order.
constexpr int kFirstTabEntry = 16;
constexpr int kNotSignedInText = 37;
constexpr float kPollSeconds = 0.1f;
constexpr std::uint8_t kShadeOpacity = 100;
constexpr int kSpinnerZ = 10;
constexpr int kMenuZ = 4;
constexpr int kCaptionZ = 5;
// Below the corners (2), the buttons (4) and the captions (5), so rows that scroll past pass
// beneath them.
constexpr int kListZ = 1;

// Returns null for a section that is absent or too short. Callers can therefore index up to
// `needed - 1` after a single null check.
const IniConf* layout(const char* file, int needed) {
  int count = 0;
  const IniConf* entries = GameInfo::shareGameInfo()->getLayout(file, "70", &count);
  return count >= needed ? entries : nullptr;
}

// A missing or empty record counts as "0", so the upload sends a number for a player who has no
// score yet.
std::string field(const std::string& key, int index) {
  std::string value;
  if (!sgpgz::GetStringByKey(key, index, value) || value.empty()) return "0";
  return value;
}


}  // namespace

RanklistLayer* RanklistLayer::create() { return engine::create<RanklistLayer>(); }

bool RanklistLayer::init() {
  if (!BasicLayer::init()) return false;
  setOpacity(kShadeOpacity);
  // A player without an id is only told so; the upload below is attempted all the same, and its
  // result decides whether a list appears.
  if (GameState::sharedGameState()->getPlayerState()->getPlayerId().empty()) {
    if (TipsDialogLayer* toast =
            TipsDialogLayer::create(GameInfo::shareGameInfo()->getText(kNotSignedInText), 1.0f, 30.0f,
                                    engine::Color3B(255, 255, 255), engine::Color4B(0, 0, 0, 255))) {
      addChild(toast, zorders::kToast);
    }
  }
  uploadScore();
  return true;
}

void RanklistLayer::initSprites() {
  if (const IniConf* ui = layout("ui_02.ini", kEntryCount)) {
    if (engine::Sprite* panel = createSprite(ui, 0)) addChild(panel, 1);
    for (int i : {20, 21, 22, 23}) {
      if (engine::Sprite* corner = createSprite(ui, i)) addChild(corner, 2);
    }
  }
  if (const IniConf* captions = layout("ui_wz.ini", kCaptionCount)) {
    for (int i = 1; i <= 4; ++i) {
      if (engine::Sprite* caption = createSprite(captions, i)) addChild(caption, kCaptionZ);
    }
  }
}

void RanklistLayer::initMenu() {
  const IniConf* ui = layout("ui_02.ini", kEntryCount);
  if (ui == nullptr) return;
  std::vector<engine::MenuItem*> items;
  if (engine::MenuItemSprite* close =
          createMenuItem(ui, kCloseEntry, engine::memberCallback<&RanklistLayer::onCloseClick>())) {
    close->setTag(kCloseTag);
    items.push_back(close);
  }
  for (int tab = kTodayTab; tab <= kAllTimeTab; ++tab) {
    // Tag 17 gives entry 16, tag 18 entry 17, up to tag 20 with entry 19. A new tab needs its tag
    // and its layout entry at the same distance.
    if (engine::MenuItemSprite* button = createMenuItem(ui, kFirstTabEntry + tab - kTodayTab,
                                                        engine::memberCallback<&RanklistLayer::onRankClick>())) {
      // The tag does double duty: onRankClick reads the period from it, and the list of that
      // period is added to this layer under the same number. They do not clash, because the
      // buttons are children of the menu and the lists children of the layer.
      button->setTag(tab);
      items.push_back(button);
    }
  }
  engine::Menu* menu = engine::Menu::createWithArray(items);
  if (menu == nullptr) return;
  menu->setPosition(LayoutManager::sharedLayoutManager()->toRealPosition(0.0f, 0.0f));
  addChild(menu, kMenuZ, kMenuTag);
}

// The cast also covers a tag the menu does not hold, as a dynamic_cast of null gives null.
engine::MenuItem* RanklistLayer::tabButton(int tag) const {
  engine::Node* menu = getChildByTag(kMenuTag);
  return menu == nullptr ? nullptr : dynamic_cast<engine::MenuItem*>(menu->getChildByTag(tag));
}

engine::MenuItem* RanklistLayer::closeButton() { return tabButton(kCloseTag); }

// Collects the four scores, shows the spinner and starts the upload. The outcome reaches the
// screen through onUploadScoreState, also when the call fails to start, so there is one path that
// takes the spinner away.
void RanklistLayer::uploadScore() {
  const std::string best = field(ServerRecords::kEndlessLevelKey, 0);
  const std::string day = field(UserRecord::kKey, UserRecord::kDayBest);
  const std::string week = field(UserRecord::kKey, UserRecord::kWeekBest);
  const std::string month = field(UserRecord::kKey, UserRecord::kMonthBest);
  if (WaittingLayer* spinner = WaittingLayer::create()) addChild(spinner, kSpinnerZ, kSpinnerTag);
  // Must come before the call: a callback that arrives early would otherwise have its result
  // overwritten and the poll would wait for ever.
  m_uploadScoreState = ErrorState::kNoResult;
  const std::string playerId = GameState::sharedGameState()->getPlayerState()->getPlayerId();
  if (!GameState::sharedGameState()->doUploadScore(playerId, day, week, month, best, this,
                                                   engine::memberCallback<&RanklistLayer::onUploadScoreCallback>())) {
    // The call could not start: the poll ends at once as a failure.
    m_uploadScoreState = 4;
  }
  schedule(engine::memberCallback<&RanklistLayer::onUploadScoreState>(), kPollSeconds);
}

// Reduces the answer to 0 for success and 4 for anything else, a null state included. No node is
// touched here; that is left to the poll.
void RanklistLayer::onUploadScoreCallback(ErrorState* state) {
  m_uploadScoreState = state != nullptr && state->getErrorCode() == ErrorState::kSuccess ? 0 : 4;
}

void RanklistLayer::onUploadScoreState(float /*dt*/) {
  const int result = m_uploadScoreState.load();
  if (result == ErrorState::kNoResult) return;
  // Stops the poll before acting on the result, so one upload is handled once.
  unschedule(engine::memberCallback<&RanklistLayer::onUploadScoreState>());
  m_uploadScoreState = ErrorState::kNoResult;
  removeChildByTag(kSpinnerTag);
  if (result == 0) showList(m_currentTab);
}

void RanklistLayer::showList(int tab) {
  if (RanklistSliderLayer* list = RanklistSliderLayer::create(tab)) addChild(list, kListZ, tab);
}

void RanklistLayer::onRankClick(engine::Ref* sender) {
  auto* pressed = dynamic_cast<engine::MenuItem*>(sender);
  if (pressed == nullptr) return;
  const int tab = pressed->getTag();
  // The range check keeps a foreign tag from being taken for a period, and pressing the current
  // tab neither reloads nor removes its list.
  if (tab == m_currentTab || tab < kTodayTab || tab > kAllTimeTab) return;
  setButtonFrame(pressed, "a08_02.png");
  setButtonFrame(tabButton(m_currentTab), "a08.png");
  // Has to run while m_currentTab still names the old list. For a move from 17 to 19, child 17
  // goes first and then list 19 is added.
  removeChildByTag(m_currentTab);
  GameState::sharedGameState()->resetRank();
  m_currentTab = tab;
  showList(tab);
}

void RanklistLayer::onCloseClick(engine::Ref* /*sender*/) {
  Music::playClickMenuEffect();
  GameState::sharedGameState()->resetRank();
  // Kept in a local because the layer has no parent after its removal and may already be destroyed
  // then.
  engine::Node* parent = getParent();
  if (parent != nullptr) {
    // The cast yields null when there is no main menu under this parent, as when the list was
    // opened from the pause dialog; giveBackMenu below is called in either case.
    if (auto* menu = dynamic_cast<MenuLayer*>(parent->getChildByTag(tags::kMainMenu))) menu->setMenuEnabled(true);
  }
  removeFromParentAndCleanup(true);
  PauseLayer::giveBackMenu(parent);
}
