/*
 * Shows one period's ranking as a scrolling list that loads page by page. requestPage starts a
 * fetch, onGetRankCallback stores the outcome in an atomic, and the onGetRankState poll turns it
 * into rows through initItem or takes the page number back after a failure. Rows are read from
 * GameState's shared rank, which has to hold the pages fetched so far and not just the newest one.
 * After each fetch initItem also places or hides the more button and sets how far the list can
 * scroll.
 */
#include "menus/RanklistSliderLayer.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/LabelTTF.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "net/ErrorState.h"
#include "net/ServerRecords.h"
#include "persist/UserRecord.h"
#include "persist/sgpgz.h"
#include "rules/GameState.h"
#include "rules/Rank.h"
#include "toolkit/LayoutManager.h"
#include "toolkit/NodeTags.h"
#include "toolkit/WaittingLayer.h"

namespace {

constexpr int kEntryCount = 24;
constexpr int kRowEntry = 1;
constexpr int kHeadEntry = 2;
constexpr int kMedalEntry = 9;
constexpr int kMedalRows = 3;
// An answer code that also brings the list up to date; it differs from success in that a hidden
// more label is not shown again.
constexpr int kLastPage = 15;
constexpr int kFailure = ErrorState::kFailed;
constexpr int kMoreText = 87;
constexpr int kScoreText = 88;
constexpr int kRankText = 89;
constexpr float kPollSeconds = 0.1f;
constexpr float kHeadScale = 0.7f;
constexpr float kMoreRoom = 75.0f;
// The height of one page: 25 rows of 70 units.
constexpr float kPageSpinnerStep = 1750.0f;
constexpr float kPageSpinnerDrop = 310.0f;
const engine::Color3B kYellow(255, 255, 0);
const engine::Color3B kPressedTint(150, 110, 30);
/// Captions and names are dark on the pale rows, where white would not be read.
const engine::Color3B kDarkText(70, 45, 20);
/// "Heiti" in GBK, the font the names were designed in.
const char* const kNameFont = "\xBA\xDA\xCC\xE5";

// Null when the section is missing or has fewer than 24 entries, so the fixed indexes above can be
// used after one check.
const IniConf* layout() {
  int count = 0;
  const IniConf* entries = GameInfo::shareGameInfo()->getLayout("ui_02.ini", "70", &count);
  return count >= kEntryCount ? entries : nullptr;
}

LayoutManager* mapper() { return LayoutManager::sharedLayoutManager(); }

// Adds a sprite at a layout position, mapped to the screen. A missing frame adds nothing and
// returns null, which callers use to skip scaling or to log.
engine::Sprite* picture(const std::string& frame, const engine::Point& at, engine::Node* parent, int z, int tag) {
  engine::Sprite* s = engine::Sprite::createWithSpriteFrameName(frame);
  if (s == nullptr) return nullptr;
  s->setPosition(mapper()->toRealPosition(at));
  parent->addChild(s, z, tag);
  return s;
}

// Adds a label at z 4, above the row pictures at 3. `mapped` tells whether `at` is still a layout
// position to be converted; with false it is used as it stands.
engine::LabelTTF* text(const std::string& value, const char* font, float size, const engine::Point& at, bool mapped,
                       engine::Node* parent, int tag) {
  engine::LabelTTF* label = engine::LabelTTF::create(value, font, size);
  if (label == nullptr) return nullptr;
  label->setPosition(mapped ? mapper()->toRealPosition(at) : at);
  parent->addChild(label, 4, tag);
  return label;
}

engine::Point offset(const engine::Point& p, float dx, float dy) { return engine::Point(p.x + dx, p.y + dy); }

// A missing record gives an empty string here, so the score label stays blank unless the caller
// puts in a "0".
std::string field(const std::string& key, int index) {
  std::string value;
  if (!sgpgz::GetStringByKey(key, index, value)) return "";
  return value;
}

}  // namespace

RanklistSliderLayer* RanklistSliderLayer::create(int tab) {
  return engine::createWith<RanklistSliderLayer>(&RanklistSliderLayer::initWithTab, tab);
}

bool RanklistSliderLayer::initWithTab(int tab) {
  // Set first, since the page request and the own score both depend on it.
  m_tab = tab;
  // The frame's close button and tabs still see the touches the list takes.
  setSwallowsTouches(false);
  if (!KobScrollView::init(engine::Size(800.0f, 480.0f), m_upperLimit, touchpriority::kScreen - 1)) return false;
  setScissorArea(engine::Point(0.0f, 40.0f), engine::Point(800.0f, 405.0f));
  // Loaded before any row exists, because addRow creates its pictures by frame name.
  engine::SpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("head01.plist");
  initUserItem();
  // Stays until the first answer, good or bad, removes it in onGetRankState.
  if (WaittingLayer* spinner = WaittingLayer::create()) addChild(spinner, 10, kSpinnerTag);
  schedule(engine::memberCallback<&RanklistSliderLayer::onInitRankState>(), kPollSeconds);
  return true;
}

std::string RanklistSliderLayer::ownScore(int tab) {
  switch (tab) {
    case 17:
      return field(UserRecord::kKey, UserRecord::kDayBest);
    case 18:
      return field(UserRecord::kKey, UserRecord::kWeekBest);
    case 19:
      return field(UserRecord::kKey, UserRecord::kMonthBest);
    // Takes the all-time tab (20) and any other value, and reads the endless level's record rather
    // than the period bests.
    default: {
      const std::string best = field(ServerRecords::kEndlessLevelKey, 0);
      return best.empty() ? "0" : best;
    }
  }
}

// Builds the player's row from the row entry's position. The score and rank labels start empty and
// carry tags, because initItem fills them once an answer has come.
void RanklistSliderLayer::initUserItem() {
  const IniConf* ui = layout();
  if (ui == nullptr) return;
  const engine::Point p = ui[kRowEntry].pos;
  picture(ui[kRowEntry].image, p, this, 3, engine::kTagInvalid);
  const GameInfo* info = GameInfo::shareGameInfo();
  // The list creates and adds the three labels before the loop runs; the loop only colours those
  // that could be made.
  for (engine::LabelTTF* dark :
       {text(info->getText(kScoreText), "", 25.0f, offset(p, -150.0f, 5.0f), true, this, engine::kTagInvalid),
        text("", "", 25.0f, offset(p, -30.0f, 5.0f), true, this, kScoreTag),
        text(info->getText(kRankText), "", 25.0f, offset(p, 130.0f, 5.0f), true, this, engine::kTagInvalid)}) {
    if (dark != nullptr) dark->setColor(kDarkText);
  }
  if (engine::LabelTTF* rank = text("", "", 25.0f, offset(p, 230.0f, 5.0f), true, this, kRankTag)) {
    rank->setColor(kYellow);
  }
}

// Asks for page m_page and starts the poll. A call that cannot start is recorded as a failure, so
// the poll cleans up in that case too.
void RanklistSliderLayer::requestPage() {
  // Cleared before the call, so a result that arrives early is not wiped out.
  m_getRankState = ErrorState::kNoResult;
  const std::string playerId = GameState::sharedGameState()->getPlayerState()->getPlayerId();
  // Tabs 17 to 20 are sent as 1 to 4, and the page, kept from zero, is sent counting from one. The
  // week tab's first page goes out as "2", "1", "25".
  if (!GameState::sharedGameState()->doGetRank(playerId, std::to_string(m_tab - 16), std::to_string(m_page + 1),
                                               std::to_string(kRowsPerPage), this,
                                               engine::memberCallback<&RanklistSliderLayer::onGetRankCallback>())) {
    m_getRankState = kFailure;
  }
  // Removing an earlier poll first keeps a single one running, however often pages are asked for.
  unschedule(engine::memberCallback<&RanklistSliderLayer::onGetRankState>());
  schedule(engine::memberCallback<&RanklistSliderLayer::onGetRankState>(), kPollSeconds);
}

void RanklistSliderLayer::onInitRankState(float /*dt*/) {
  // Runs once: the schedule only delays the first request until the list has been built.
  unschedule(engine::memberCallback<&RanklistSliderLayer::onInitRankState>());
  requestPage();
}

// Keeps just the two codes that bring the list up to date and folds everything else, null
// included, into a failure. Storing the number is all it does; the poll changes the nodes.
void RanklistSliderLayer::onGetRankCallback(ErrorState* state) {
  const int code = state == nullptr ? kFailure : state->getErrorCode();
  m_getRankState = code == ErrorState::kSuccess || code == kLastPage ? code : kFailure;
}

void RanklistSliderLayer::onGetRankState(float /*dt*/) {
  const int result = m_getRankState.load();
  if (result == ErrorState::kNoResult) return;
  unschedule(engine::memberCallback<&RanklistSliderLayer::onGetRankState>());
  m_getRankState = ErrorState::kNoResult;
  if (result == ErrorState::kSuccess) {
    // onMoreClick hid the label for the wait. It has to come back before initItem, which hides it
    // again when the new page is not full.
    if (m_page > 0) {
      if (engine::Node* more = getChildByTag(kMoreLabelTag)) more->setVisible(true);
    }
    removeChildByTag(kSpinnerTag);
    initItem();
    return;
  }
  removeChildByTag(kSpinnerTag);
  if (result == kLastPage) {
    initItem();
    return;
  }
  // A failed first page has no number to take back and leaves only the player's own row.
  if (m_page >= 1) {
    if (engine::Node* more = getChildByTag(kMoreLabelTag)) more->setVisible(true);
    --m_page;  // the next press asks for the same page again
  }
}

// Draws row `i`, counted from zero over all pages, straight onto the scroll view. Parts whose
// picture or label cannot be made are left out singly and the rest of the row still appears.
void RanklistSliderLayer::addRow(int i, const RankUserInfo& row) {
  const IniConf* ui = layout();
  if (ui == nullptr) return;
  // The extra one skips the player's own row: row 0 lies 70 units below it and row 2 lies 210
  // below.
  const float drop = kRowStep * static_cast<float>(i + 1);
  const engine::Point head = offset(ui[kHeadEntry].pos, 0.0f, -drop);
  // The first three rows take their images from entries 9, 10 and 11, but all use the position of
  // entry 9, moved down by the row's drop.
  if (i < kMedalRows) {
    picture(ui[kMedalEntry + i].image, offset(ui[kMedalEntry].pos, 0.0f, -drop), this, 4, kRowMedalTag + i);
  }
  picture(ui[kRowEntry].image, offset(ui[kRowEntry].pos, 0.0f, -drop), this, 3, engine::kTagInvalid);
  if (engine::Sprite* frame = picture(ui[kHeadEntry].image, head, this, 4, engine::kTagInvalid)) {
    frame->setScale(kHeadScale);
  }
  if (engine::LabelTTF* number =
          text(std::to_string(i + 1), "", 30.0f, offset(ui[kHeadEntry].pos, -45.0f, -drop - 20.0f), true, this,
               kRowNumberTag + i)) {
    number->setColor(kYellow);
    // Anchored at its right edge, so 9, 10 and 100 end at the same place and grow to the left.
    number->setAnchorPoint(engine::Point(1.0f, 0.0f));
  }
  char photo[16];
  // Photo 7 becomes "t07.png". The buffer bounds the text, so an absurd number is cut short and
  // simply finds no frame.
  std::snprintf(photo, sizeof photo, "t%02d.png", row.photo);
  if (engine::Sprite* face = picture(photo, head, this, 4, engine::kTagInvalid)) {
    face->setScale(kHeadScale);
  } else {
    // A row the server sent without a known photo keeps its empty frame.
    engine::log("RanklistSliderLayer: row %d has no head picture %s", i + 1, photo);
  }
  if (engine::LabelTTF* name = text(row.name, kNameFont, 25.0f, offset(ui[kHeadEntry].pos, 180.0f, -drop - 5.0f),
                                    false, this, kRowNameTag + i)) {
    name->setColor(kDarkText);
  }
  if (engine::LabelTTF* score =
          text(row.score, "", 25.0f, offset(ui[kHeadEntry].pos, 330.0f, -drop - 5.0f), false, this,
               kRowScoreTag + i)) {
    score->setColor(kYellow);
  }
}

// Brings the list up to date with the shared rank: own score and place, the rows not yet drawn,
// the more button and the scroll limit. It runs after each successful or last-page answer.
void RanklistSliderLayer::initItem() {
  const IniConf* ui = layout();
  if (ui == nullptr) return;
  const Rank rank = GameState::sharedGameState()->getRankState();
  if (auto* score = dynamic_cast<engine::LabelTTF*>(getChildByTag(kScoreTag))) score->setString(ownScore(m_tab));
  if (auto* place = dynamic_cast<engine::LabelTTF*>(getChildByTag(kRankTag))) place->setString(rank.playerRank);
  const int n = static_cast<int>(rank.rows.size());
  // Starts after the rows already drawn. On page 1 with 25 shown and 40 fetched it adds rows 25 to
  // 39; if nothing new came, the loop does not run.
  for (int i = std::max(kRowsPerPage * m_page, m_shownRows); i < n; ++i) addRow(i, rank.rows[static_cast<std::size_t>(i)]);
  m_shownRows = std::max(m_shownRows, n);

  const engine::Point row = ui[kRowEntry].pos;
  // The slot just under the last row. With the player's row at 350 and 25 rows, that is 350 - 26 *
  // 70 = -1470.
  const float y = row.y - kRowStep * static_cast<float>(n + 1);
  engine::Node* moreMenu = getChildByTag(kMoreMenuTag);
  engine::Node* moreLabel = getChildByTag(kMoreLabelTag);
  if (moreMenu != nullptr) {
    engine::Node* button = moreMenu->getChildByTag(kMoreButtonTag);
    // A remainder means the last page was not full, so there is nothing more to ask for: 40 rows
    // leave 15 and hide the button, 50 leave none and move it down.
    if (n % kRowsPerPage != 0) {
      if (button != nullptr) button->setVisible(false);
      if (moreLabel != nullptr) moreLabel->setVisible(false);
      m_upperLimit = -y;
    } else {
      const engine::Point at = mapper()->toRealPosition(row.x, y);
      if (button != nullptr) button->setPosition(at);
      if (moreLabel != nullptr) moreLabel->setPosition(at);
      m_upperLimit = kMoreRoom - y;
    }
  } else if (n != kRowsPerPage) {
    // Without a more button, a list that ends above the lower edge does not scroll. With the
    // player's row at 350, 3 rows end at 70 and give 0; 10 rows end at -420 and give 75 + 420 =
    // 495.
    m_upperLimit = y > 0.0f ? 0.0f : kMoreRoom - y;
  } else {
    // Just a full first page creates the button; later pages find it by its tag and only move or
    // hide it. Two sprites are needed, as the pressed look is the same picture tinted.
    engine::Sprite* normal = engine::Sprite::createWithSpriteFrameName(ui[kRowEntry].image);
    engine::Sprite* pressed = engine::Sprite::createWithSpriteFrameName(ui[kRowEntry].image);
    if (normal != nullptr && pressed != nullptr) {
      pressed->setColor(kPressedTint);
      engine::MenuItemSprite* button = engine::MenuItemSprite::create(
          normal, pressed, this, engine::memberCallback<&RanklistSliderLayer::onMoreClick>());
      if (button != nullptr) {
        button->setTag(kMoreButtonTag);
        button->setPosition(mapper()->toRealPosition(row.x, y));
        engine::Menu* menu = engine::Menu::createWithArray(std::vector<engine::MenuItem*>{button});
        if (menu != nullptr) {
          menu->setPosition(engine::Point(0.0f, 0.0f));
          addChild(menu, 3, kMoreMenuTag);
        }
      }
    }
    text(GameInfo::shareGameInfo()->getText(kMoreText), "", 25.0f, engine::Point(row.x, y), true, this,
         kMoreLabelTag);
    m_upperLimit = kMoreRoom - y;
  }
  // The view was set up with a limit of 0, so new rows could not be scrolled to without this call.
  setMaxLimit(m_upperLimit);
}

void RanklistSliderLayer::onMoreClick(engine::Ref* /*sender*/) {
  // Both tests are needed: while a request runs the state still says no result and only the
  // spinner shows it, and once the callback has stored an answer the state blocks until the poll
  // has used it.
  if (m_getRankState.load() != ErrorState::kNoResult || getChildByTag(kSpinnerTag) != nullptr) return;
  // Raised before the request, which reads it: the first press asks the server for page 2. A
  // failure lowers it again in onGetRankState.
  ++m_page;
  requestPage();
  const IniConf* ui = layout();
  if (ui != nullptr) {
    if (WaittingLayer* spinner = WaittingLayer::create()) {
      spinner->setScale(0.7f);
      // The spinner is a child of the scrolled list, so it goes far down to meet the page being
      // loaded: 1750 + 310 = 2060 units below the player's row for the second page.
      spinner->setPosition(mapper()->toRealPosition(
          50.0f, ui[kRowEntry].pos.y - (kPageSpinnerStep * static_cast<float>(m_page) + kPageSpinnerDrop)));
      addChild(spinner, 100, kSpinnerTag);
    }
  }
  if (engine::Node* more = getChildByTag(kMoreLabelTag)) more->setVisible(false);
}

bool RanklistSliderLayer::touchBegan(engine::Touch* touch) {
  // The base class's answer is dropped on purpose; it is called for its scroll bookkeeping.
  KobScrollView::touchBegan(touch);
  return true;
}
