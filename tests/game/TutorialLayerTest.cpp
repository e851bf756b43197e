// The tutorial overlay played by touches from the comic's last page to the
// map: each step's refused and accepted taps, the 1 s pauses, the store
// detour, and the hint's frame.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "GameScreenFixture.h"
#include "data/GameInfo.h"
#include "engine/LabelTTF.h"
#include "engine/MenuItem.h"
#include "engine/base/BusyMarks.h"
#include "game/GameLayer.h"
#include "game/PVEInfoLayer.h"
#include "game/TutorialLayer.h"
#include "menus/ComicLayer.h"
#include "menus/MapLayer.h"
#include "menus/StoreLayer.h"
#include "menus/StoreSliderLayer.h"
#include "rules/GameState.h"
#include "rules/MoveSequence.h"
#include "rules/SingleLevelState.h"
#include "shell/GameScene.h"
#include "toolkit/NodeTags.h"
#include "toolkit/SquareLayer.h"

namespace {

using shelltest::findNode;

constexpr float kFrame = 1.0f / 60.0f;
const MapPoint kNoCell(-1, -1);

std::string text(int index) { return GameInfo::shareGameInfo()->getText(index); }

/// What the rules hold that a tap on the board may change.
struct BoardState {
  std::array<int, 36> cells{};
  int hand = 0;
  int stored = 0;
  bool operator==(const BoardState& other) const {
    return cells == other.cells && hand == other.hand && stored == other.stored;
  }
};

BoardState boardState() {
  GameState* state = GameState::sharedGameState();
  BoardState shown;
  for (int i = 0; i < 36; ++i) shown.cells[static_cast<std::size_t>(i)] = state->getMap()[i];
  shown.hand = state->getNewUnit();
  shown.stored = state->getLockerUnit();
  return shown;
}

class TutorialLayerTest : public shelltest::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    GameInfo::shareGameInfo()->setLanguage(0);
    loadSheets();
    engine::Scene* scene = runDesignScene();
    // The hands after the tutorial's fixed ones, and the General's walk.
    MoveSequence::setLevelSeed(7);
    gametest::drainPresetHands();
    m_game = GameScene::createWithStage(0);
    scene->addChild(m_game);
    runner().frame();
    ComicLayer* comic = findNode<ComicLayer>(m_game);
    ASSERT_NE(comic, nullptr);
    ASSERT_NE(comic->nextButton(), nullptr);
    const engine::Point next = comic->nextButton()->getPosition();
    tapDesign(next);
    runner().frame();
    tapDesign(next);
    runner().frame();
    m_tutorial = dynamic_cast<TutorialLayer*>(m_game->getChildByTag(tags::kTutorialOverlay));
    ASSERT_NE(m_tutorial, nullptr);
    ASSERT_NE(board(), nullptr);
    ASSERT_NE(hud(), nullptr);
  }
  void TearDown() override {
    MoveSequence::setLevelSeed(std::nullopt);
    ShellTest::TearDown();
  }

  GameLayer* board() const { return dynamic_cast<GameLayer*>(m_game->getChildByTag(tags::kBoard)); }
  PVEInfoLayer* hud() const { return dynamic_cast<PVEInfoLayer*>(m_game->getChildByTag(tags::kLevelHud)); }
  StoreLayer* store() const { return dynamic_cast<StoreLayer*>(m_game->getChildByTag(tags::kStore)); }

  std::string hint() const {
    auto* label = dynamic_cast<engine::LabelTTF*>(m_tutorial->getChildByTag(TutorialLayer::kTextTag));
    return label == nullptr ? "(no hint)" : label->getString();
  }
  engine::Point hintFrame() const {
    engine::Node* frame = m_tutorial->getChildByTag(TutorialLayer::kFrameTag);
    return frame == nullptr ? engine::Point(-1.0f, -1.0f) : frame->getPosition();
  }
  /// The cell the marker marks, (-1, -1) without one.
  MapPoint marked() const {
    engine::Node* marker = m_tutorial->getChildByTag(TutorialLayer::kMarkerTag);
    if (marker == nullptr) return kNoCell;
    const engine::Point corner = marker->getPosition();
    return MapPoint(static_cast<int>((corner.x - 80.0f) / 70.0f), static_cast<int>((corner.y - 15.0f) / 70.0f));
  }
  /// Whether the hand bobs down from `top`: it goes 10 units below and back.
  ::testing::AssertionResult handBobsFrom(const engine::Point& top) const {
    const engine::Point at = m_tutorial->hand()->getPosition();
    if (at.x == top.x && at.y <= top.y + 0.01f && at.y >= top.y - 10.01f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the hand is at " << at.x << "," << at.y << ", not below " << top.x << ","
                                         << top.y;
  }
  void waitForTheBoard() {
    for (int i = 0; i < 600 && !board()->acceptsTouches(); ++i) runner().frame(kFrame);
  }

  GameScene* m_game = nullptr;
  TutorialLayer* m_tutorial = nullptr;
};

TEST_F(TutorialLayerTest, StartsWithTheWelcomeAndTheHudSwitchedOff) {
  EXPECT_EQ(m_tutorial->step(), 0);
  EXPECT_EQ(m_tutorial->getZOrder(), zorders::kTutorialOverlay);
  EXPECT_EQ(hint(), text(59));
  EXPECT_EQ(hintFrame(), engine::Point(570.0f, 265.0f));
  EXPECT_TRUE(handBobsFrom(engine::Point(550.0f, 290.0f)));
  EXPECT_EQ(marked(), kNoCell);
  for (engine::MenuItem* button : {hud()->mapButton(), hud()->storeButton(), hud()->pauseButton(),
                                   hud()->passTipButton(), hud()->shareButton()}) {
    EXPECT_FALSE(button->isEnabled());
  }
}

/// One step of the tutorial as the player meets it: a tap it refuses, the
/// tap it takes, and what shows afterwards.
struct StepCase {
  int step;
  engine::Point refused;   ///< design point of a tap that changes nothing; x < 0: none
  bool pausedBefore;       ///< the step waits out the pause of the one before
  engine::Point accepted;  ///< design point of the tap it takes
  int hint;                ///< language text shown afterwards
  engine::Point hintAt;    ///< the lower-left corner of its frame
  engine::Point hand;      ///< where the hand bobs from afterwards
  MapPoint marker;         ///< the cell marked afterwards
};

engine::Point centre(int x, int y) { return GameLayer::modelToView(x, y); }

const engine::Point kNone(-1.0f, -1.0f);

// Steps 0 to 8, before the store.
const StepCase kBeforeTheStore[] = {
    {0, kNone, false, {700, 40}, 60, {365, 295}, {325, 320}, {3, 3}},
    // The first cell's rectangle is half open: (290, 295) lies just above it.
    {1, {290, 295}, false, {300, 230}, 61, {365, 315}, {325, 320}, kNoCell},
    {2, centre(2, 3), false, centre(3, 3), 62, {155, 230}, {115, 460}, {0, 5}},
    {3, centre(3, 3), true, centre(0, 5), 62, {155, 230}, {115, 460}, kNoCell},
    {4, centre(1, 5), false, centre(0, 5), 63, {295, 225}, {255, 250}, {2, 2}},
    {5, centre(0, 5), true, centre(2, 2), 63, {295, 225}, {255, 250}, kNoCell},
    {6, centre(3, 2), false, centre(2, 2), 64, {365, 90}, {325, 115}, {3, 0}},
    {7, centre(2, 2), true, centre(3, 0), 64, {365, 90}, {325, 115}, kNoCell},
    {8, centre(4, 0), false, centre(3, 0), 65, {570, 200}, {640, 160}, kNoCell},
};

// Steps 9 to 16, after the store.
const StepCase kAfterTheStore[] = {
    {9, centre(3, 3), false, centre(2, 3), 67, {295, 295}, {255, 320}, kNoCell},
    {10, centre(2, 2), false, centre(2, 3), 68, {435, 85}, {395, 110}, {4, 0}},
    {11, centre(2, 3), true, centre(4, 0), 68, {435, 85}, {395, 110}, kNoCell},
    {12, centre(5, 0), false, centre(4, 0), 69, {155, 300}, {115, 450}, {0, 5}},
    {13, centre(4, 0), true, centre(0, 5), 69, {155, 300}, {115, 450}, kNoCell},
    // The storage is the one cell taken here, not the General's.
    {14, centre(3, 0), false, centre(0, 5), 70, {365, 90}, {325, 115}, {3, 0}},
    {15, centre(0, 5), true, centre(3, 0), 70, {365, 90}, {325, 115}, kNoCell},
    {16, centre(3, 1), false, centre(3, 0), 71, {580, 135}, {560, 160}, kNoCell},
};

class TutorialPlayTest : public TutorialLayerTest {
 protected:
  void play(const StepCase& c) {
    ASSERT_EQ(m_tutorial->step(), c.step);
    if (c.pausedBefore) {
      // Half the pause gone since the last tap: the right cell is refused too.
      EXPECT_FALSE(m_tutorial->isTouchAllowed());
      EXPECT_TRUE(engine::isBusy()) << "a driving script waits out the pause";
      runner().advance(0.5f, kFrame);
      refuse(c.accepted);
      runner().advance(0.52f, kFrame);
      EXPECT_TRUE(m_tutorial->isTouchAllowed());
    }
    waitForTheBoard();
    if (c.refused.x >= 0.0f) refuse(c.refused);
    const BoardState before = boardState();
    const std::string hintBefore = hint();
    tapDesign(c.accepted);
    EXPECT_EQ(m_tutorial->step(), c.step + 1);
    if (c.step > 0) {
      // The board took the tap: a first tap selects, a second one moves.
      const bool selects = c.step % 2 == 1;
      if (selects) {
        EXPECT_TRUE(board()->selectionMarker()->isVisible());
        EXPECT_EQ(board()->selectionMarker()->getPosition(), GameLayer::modelToView(
                                                                 GameLayer::viewToModel(c.accepted.x, c.accepted.y).x,
                                                                 GameLayer::viewToModel(c.accepted.x, c.accepted.y).y));
      } else {
        EXPECT_FALSE(boardState() == before) << "the move changed the board or the hand";
      }
    }
    EXPECT_EQ(hint(), text(c.hint)) << "before: " << hintBefore;
    EXPECT_EQ(hintFrame(), c.hintAt);
    EXPECT_EQ(marked(), c.marker);
    EXPECT_TRUE(handBobsFrom(c.hand));
  }
  void refuse(const engine::Point& at) {
    const int step = m_tutorial->step();
    const BoardState before = boardState();
    const bool selection = board()->selectionMarker()->isVisible();
    const engine::Point selectedAt = board()->selectionMarker()->getPosition();
    const std::string shown = hint();
    tapDesign(at);
    EXPECT_EQ(m_tutorial->step(), step) << "tap at " << at.x << "," << at.y;
    EXPECT_TRUE(boardState() == before) << "the board saw the refused tap at " << at.x << "," << at.y;
    EXPECT_EQ(board()->selectionMarker()->isVisible(), selection);
    if (selection) {
      EXPECT_EQ(board()->selectionMarker()->getPosition(), selectedAt);
    }
    EXPECT_EQ(hint(), shown);
  }
  void buyInTheStore() {
    // The bought item's cell does nothing before the store.
    waitForTheBoard();
    refuse(centre(2, 3));
    ASSERT_TRUE(hud()->storeButton()->isEnabled());
    EXPECT_FALSE(hud()->mapButton()->isEnabled());
    tapDesign(GameInfo::shareGameInfo()->getLayout("ui_02.ini", "51")[14].pos);
    ASSERT_NE(store(), nullptr);
    runner().frame(kFrame);
    EXPECT_EQ(hint(), text(66));
    EXPECT_EQ(hintFrame(), engine::Point(290.0f, 310.0f));
    EXPECT_TRUE(handBobsFrom(engine::Point(390.0f, 290.0f)));
    StoreSliderLayer* list = store()->list();
    ASSERT_NE(list, nullptr);
    for (int item = 0; item <= 5; ++item) {
      // Items sold for money only have no gold button.
      if (engine::MenuItem* gold = list->itemButton(StoreSliderLayer::kGoldButtonTag, item)) {
        EXPECT_EQ(gold->isEnabled(), item == 2) << item;
      }
      EXPECT_FALSE(list->itemButton(StoreSliderLayer::kMoneyButtonTag, item)->isEnabled()) << item;
    }
    // The hint stays while the store shows.
    runner().advance(1.0f, kFrame);
    EXPECT_EQ(hint(), text(66));
    EXPECT_EQ(marked(), kNoCell);
    engine::MenuItem* buy = list->itemButton(StoreSliderLayer::kGoldButtonTag, 2);
    ASSERT_NE(buy, nullptr);
    tapDesign(buy->getParent()->convertToWorldSpace(buy->getPosition()));
    EXPECT_EQ(store(), nullptr) << "the purchase closes the store";
    EXPECT_EQ(GameState::sharedGameState()->getNewUnit(), UNIT_RUBY);
    runner().frame(kFrame);
    EXPECT_EQ(hint(), text(67));
    EXPECT_EQ(hintFrame(), engine::Point(295.0f, 295.0f));
    EXPECT_EQ(marked(), MapPoint(2, 3));
    EXPECT_TRUE(handBobsFrom(engine::Point(255.0f, 320.0f)));
    EXPECT_FALSE(hud()->storeButton()->isEnabled());
    EXPECT_FALSE(hud()->mapButton()->isEnabled());
  }
};

TEST_F(TutorialPlayTest, FromTheFirstTapToTheMap) {
  for (const StepCase& c : kBeforeTheStore) {
    play(c);
    if (HasFatalFailure()) return;
    EXPECT_FALSE(hud()->mapButton()->isEnabled());
    EXPECT_EQ(hud()->storeButton()->isEnabled(), c.step == 8);
  }
  buyInTheStore();
  if (HasFatalFailure()) return;
  for (const StepCase& c : kAfterTheStore) {
    play(c);
    if (HasFatalFailure()) return;
    EXPECT_EQ(hud()->mapButton()->isEnabled(), c.step == 16);
    EXPECT_FALSE(hud()->storeButton()->isEnabled());
  }
  // Past the last step no tap does anything.
  waitForTheBoard();
  runner().advance(1.1f, kFrame);
  for (int x = 0; x < 6; ++x) refuse(centre(x, 0));
  EXPECT_EQ(m_tutorial->step(), 17);

  tapDesign(GameInfo::shareGameInfo()->getLayout("ui_02.ini", "51")[13].pos);
  EXPECT_NE(dynamic_cast<MapLayer*>(m_game->getChildByTag(tags::kLevelMap)), nullptr);
  EXPECT_EQ(m_game->getChildByTag(tags::kTutorialOverlay), nullptr) << "the map button ends the tutorial";
}

/// A hint's box and frame by the width its text measures at size 24 (the
/// headless backend measures a Latin letter half the font size wide).
struct HintCase {
  int letters;
  float boxWidth;    ///< 0: the text keeps its natural width
  int heightLines;   ///< the box's height in lines of the text
  int frameColumns;  ///< fill columns of the frame
};

TEST_F(TutorialLayerTest, HintsWiderThanTheirFrameWrapIntoABox) {
  const HintCase cases[] = {
      {10, 0.0f, 1, 5},     // 120 wide
      {14, 0.0f, 1, 7},     // 168: at the limit, still one line
      {25, 168.0f, 2, 7},   // 300
      {40, 168.0f, 3, 7},   // 480
  };
  const engine::Point at(100.0f, 200.0f);
  for (const HintCase& c : cases) {
    const std::string letters(static_cast<std::size_t>(c.letters), 'n');
    engine::LabelTTF* line = engine::LabelTTF::create(letters, "", TutorialLayer::kHintFontSize);
    ASSERT_NE(line, nullptr);
    ASSERT_FLOAT_EQ(line->getContentSize().width, 12.0f * static_cast<float>(c.letters));
    const float lineHeight = line->getContentSize().height;
    m_tutorial->setLabelString(letters, at);
    auto* label = dynamic_cast<engine::LabelTTF*>(m_tutorial->getChildByTag(TutorialLayer::kTextTag));
    auto* frame = dynamic_cast<SquareLayer*>(m_tutorial->getChildByTag(TutorialLayer::kFrameTag));
    ASSERT_NE(label, nullptr);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(m_tutorial->getChildrenCount(), 3u) << "the hand, one frame and one text";
    EXPECT_EQ(label->getDimensions().width, c.boxWidth);
    const float height = lineHeight * static_cast<float>(c.heightLines);
    EXPECT_FLOAT_EQ(label->getContentSize().height, height);
    if (c.boxWidth > 0.0f) {
      EXPECT_EQ(label->getHorizontalAlignment(), engine::TextHAlignment::Left);
    }
    const int rows = static_cast<int>(height / 24.0f);
    EXPECT_FLOAT_EQ(frame->getContentSize().width, 24.0f * static_cast<float>(c.frameColumns + 2));
    EXPECT_FLOAT_EQ(frame->getContentSize().height, 24.0f * static_cast<float>(rows + 2));
    EXPECT_EQ(frame->getPosition(), at);
    EXPECT_EQ(label->getAnchorPoint(), engine::Point(0.0f, 0.0f));
    EXPECT_EQ(label->getPosition(),
              engine::Point(at.x + 24.0f, at.y + (24.0f * static_cast<float>(rows) + 48.0f - height) / 2.0f));
    EXPECT_EQ(label->getColor(), engine::Color3B(0, 0, 0));
  }
}

}  // namespace
