// The screens of a level seen one by one: the level task screen's pages and
// claims, the pop-ups of a merge one every 0.5 s, the dialogs where their
// layouts put them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameScreenFixture.h"
#include "engine/LabelAtlas.h"
#include "engine/LabelTTF.h"
#include "engine/MenuItem.h"
#include "engine/SpriteFrameCache.h"
#include "engine/base/Random.h"
#include "game/GameLayer.h"
#include "game/PVEFailDialog.h"
#include "game/PVEInfoLayer.h"
#include "game/PVEPassDialog.h"
#include "game/PassTipsLayer.h"
#include "game/PauseLayer.h"
#include "game/PlayAgainLayer.h"
#include "persist/PlayerState.h"
#include "rules/GameState.h"
#include "rules/SingleLevelState.h"
#include "shell/GameScene.h"
#include "toolkit/NodeTags.h"

namespace {

using gametest::GameScreenTest;
using shelltest::findNode;

// Drives a level through taps and whole moves, then compares what the screens draw with what the
// two rules singletons hold, so most expected rewards and scores are read from the rules rather
// than written down. A test starts a level, closes the task screen when it needs the board, plays,
// and lets the board settle before the next move. Nodes are found by type, tag or z-order in the
// live tree. The singletons change under a test's moves and claims, so values needed for a later
// comparison are copied beforehand.
GameState* rules() { return GameState::sharedGameState(); }
SingleLevelState* levels() { return SingleLevelState::sharedSingleLevel(); }

/// Every text label inside `root`.
std::vector<std::string> textsIn(engine::Node* root) {
  std::vector<std::string> texts;
  if (auto* label = dynamic_cast<engine::LabelTTF*>(root)) texts.push_back(label->getString());
  for (engine::Node* child : root->getChildren()) {
    // Recursion puts a parent's text before those of its children, in child order; a leaf ends it
    // because its child list is empty.
    for (const std::string& text : textsIn(child)) texts.push_back(text);
  }
  return texts;
}

// Whole label strings are compared, so a reward of 50 is not found inside a label reading 150.
bool shows(engine::Node* root, const std::string& text) {
  for (const std::string& shown : textsIn(root)) {
    if (shown == text) return true;
  }
  return false;
}

class GameScreensTest : public GameScreenTest {
 protected:
  // Looked up anew on each call. The cast turns an absent overlay, or one of another type, into
  // null, which the tests assert on before going further.
  PassTipsLayer* tasks() const { return dynamic_cast<PassTipsLayer*>(overlay(tags::kLevelTaskScreen)); }
  // Needs an open task screen, since the inner lookups are dereferenced unchecked. Only the last
  // step may yield null, when the tag has no menu item.
  engine::MenuItem* column(int tag) const {
    return dynamic_cast<engine::MenuItem*>(tasks()->getChildByTag(PassTipsLayer::kMenuTag)->getChildByTag(tag));
  }
};

TEST_F(GameScreensTest, TheTaskScreenOpensOnThePassGoalAndEachButtonOnItsTask) {
  startLevel(3);
  ASSERT_NE(tasks(), nullptr);
  // Scale 1.2 marks the selected button and 1.0 an unselected one, so this says the pass goal is
  // the page shown first.
  EXPECT_FLOAT_EQ(column(PassTipsLayer::kPassButtonTag)->getScale(), 1.2f);
  EXPECT_TRUE(shows(tasks(), std::to_string(levels()->getCurrentLevelPassScore())));
  const std::vector<int>& kinds = levels()->getCurrentLevelTask();
  ASSERT_EQ(kinds.size(), 3u);
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    // Buttons are tagged by position in the list, not by task kind: the third task has
    // kFirstTaskButtonTag + 2 whatever its kind.
    engine::MenuItem* button = column(PassTipsLayer::kFirstTaskButtonTag + static_cast<int>(i));
    ASSERT_NE(button, nullptr);
    tapDesign(button->getPosition());
    EXPECT_FLOAT_EQ(button->getScale(), 1.2f);
    EXPECT_FLOAT_EQ(column(PassTipsLayer::kPassButtonTag)->getScale(), 1.0f);
    const Task& task = levels()->getCurrentLevelTaskInfo().at(kinds[i]);
    EXPECT_TRUE(shows(tasks(), std::to_string(task.rewardGold))) << "kind " << kinds[i] << " shows its own reward";
    ASSERT_NE(tasks()->claimButton(), nullptr);
    // Here the tag is the kind itself, the same key the info and state maps use, so it tells which
    // task a claim would pay.
    EXPECT_EQ(tasks()->claimButton()->getTag(), kinds[i]);
    const bool done = levels()->getCurrentLevelTaskState().at(kinds[i]) == SingleLevelState::kTaskDone;
    EXPECT_EQ(tasks()->claimButton()->isEnabled(), done);
  }
  tapDesign(column(PassTipsLayer::kPassButtonTag)->getPosition());
  EXPECT_EQ(tasks()->claimButton(), nullptr) << "the pass goal has no claim";
}

TEST_F(GameScreensTest, ATurnIntoTaskShowsTheUnitAndTheUnitItBecomes) {
  int kindFourLevel = 0;
  // Which level has a task of kind 4 is not assumed. The condition is tested before another level
  // starts, so the level found is still the running one when the loop ends.
  for (int level = 3; level <= SingleLevelState::kLastLevel && kindFourLevel == 0; ++level) {
    startLevel(level);
    const std::vector<int>& kinds = levels()->getCurrentLevelTask();
    if (std::find(kinds.begin(), kinds.end(), 4) != kinds.end()) kindFourLevel = level;
  }
  ASSERT_NE(kindFourLevel, 0);
  const Task& task = levels()->getCurrentLevelTaskInfo().at(4);
  UnitType raised = static_cast<UnitType>(task.unitType);
  // Takes one getNextLevel step per needed level: with needNum 2 the expected unit is the next of
  // the next of unitType.
  for (int step = 0; step < task.needNum; ++step) raised = GameInfo::getNextLevel(raised);
  // Called directly without a sender, so the position of kind 4 among the three column buttons
  // need not be worked out.
  tasks()->onTaskDClick(nullptr);
  engine::Node* page = tasks()->getChildByTag(PassTipsLayer::kPageTag);
  engine::SpriteFrameCache* cache = engine::SpriteFrameCache::sharedSpriteFrameCache();
  // Looks at the page's direct children only, and wants both the unit's frame and half size. The
  // exact float comparison works because 0.5 has an exact binary form. A unit without a frame
  // counts as not shown.
  auto showsPicture = [&](UnitType unit) {
    engine::SpriteFrame* frame = cache->spriteFrameByName(PassTipsLayer::getFileNameById(unit));
    for (engine::Node* child : page->getChildren()) {
      auto* sprite = dynamic_cast<engine::Sprite*>(child);
      if (sprite != nullptr && frame != nullptr && sprite->isFrameDisplayed(frame) && sprite->getScale() == 0.5f) {
        return true;
      }
    }
    return false;
  };
  EXPECT_TRUE(showsPicture(static_cast<UnitType>(task.unitType)));
  EXPECT_TRUE(showsPicture(raised)) << task.unitType << " raised " << task.needNum << " levels";
  EXPECT_TRUE(shows(tasks(), GameInfo::shareGameInfo()->getText(55)));
  EXPECT_TRUE(shows(tasks(), GameInfo::shareGameInfo()->getText(56)));
}

TEST_F(GameScreensTest, TheEndlessLevelsGoalIsAText) {
  startLevel(2);
  gameScene()->removeChildByTag(tags::kPlayAgainDialog);
  // The screen is asked for through the HUD here, whereas the level 3 tests find it open right
  // after startLevel.
  hud()->onPassTipClick(nullptr);
  ASSERT_NE(tasks(), nullptr);
  EXPECT_TRUE(shows(tasks(), GameInfo::shareGameInfo()->getText(75)));
}

TEST_F(GameScreensTest, TheUnitPicturesOfTheTaskLines) {
  // The first digit is the family and the last two the member: UNIT_MAIN_9 is unit1_09.png, while
  // the General and the Taoist share unit2 as 01 and 02.
  const std::pair<UnitType, const char*> table[] = {{UNIT_MAIN_1, "unit1_01.png"},
                                                    {UNIT_MAIN_9, "unit1_09.png"},
                                                    {UNIT_REMAINS_3, "unit3_03.png"},
                                                    {UNIT_STONE_2, "unit4_02.png"},
                                                    {UNIT_GENERAL, "unit2_01.png"},
                                                    {UNIT_TAOIST, "unit2_02.png"},
                                                    {UNIT_RUBY, ""},
                                                    {UNIT_JEWEL_BOX, ""}};
  for (const auto& [unit, name] : table) EXPECT_EQ(PassTipsLayer::getFileNameById(unit), name) << unit;
}

TEST_F(GameScreensTest, ADoneTaskIsClaimedOnceAndANewTaskTakesItsPlace) {
  startLevel(3, 3);
  closeTaskScreen();
  int doneKind = 0;
  // Zero stands for no done task yet. The loop ends on a done task, an ended level, a hand that
  // cannot be played or 400 moves, and only the first of these passes the assertion after it.
  for (int move = 0; move < 400 && doneKind == 0; ++move) {
    for (const auto& [kind, state] : levels()->getCurrentLevelTaskState()) {
      // With several tasks done the last in map order wins, which is enough since one claim is all
      // the test needs.
      if (state == SingleLevelState::kTaskDone) doneKind = kind;
    }
    if (doneKind != 0 || board()->moveSequence().endResult() != 0) break;
    if (!playHand(static_cast<unsigned>(move * 5 + 2))) break;
    ASSERT_TRUE(settle());
    closeAchievementScreens();
  }
  ASSERT_NE(doneKind, 0) << "some task got done";
  // The moves may have reached the pass goal as well; its dialog has to be gone before the task
  // screen is opened and tapped.
  gameScene()->removeChildByTag(tags::kPassDialog);
  hud()->onPassTipClick(nullptr);
  runner().frame();
  ASSERT_NE(tasks(), nullptr);
  const std::vector<int>& kinds = levels()->getCurrentLevelTask();
  // Turns the kind back into a button position: for kinds {2, 5, 1} and doneKind 5 it ends at 1.
  // The search has no end check, so it relies on the state map holding only kinds from this list.
  int index = 0;
  while (kinds[static_cast<std::size_t>(index)] != doneKind) ++index;
  tapDesign(column(PassTipsLayer::kFirstTaskButtonTag + index)->getPosition());
  ASSERT_TRUE(tasks()->claimButton()->isEnabled());
  // Reward and gold are copied before the tap, because the claim changes the gold and puts a new
  // task in this one's place.
  const int reward = levels()->getCurrentLevelTaskInfo().at(doneKind).rewardGold;
  const int gold = rules()->getPlayerState()->getGold();
  tapDesign(tasks()->claimButton()->getPosition());
  EXPECT_EQ(rules()->getPlayerState()->getGold(), gold + reward);
  EXPECT_EQ(hud()->goldLabel()->getString(), std::to_string(gold + reward));
  // The lookup by the old kind would throw if the kind had left the map, so the new task must come
  // under the same kind with its state reset.
  EXPECT_NE(levels()->getCurrentLevelTaskState().at(doneKind), SingleLevelState::kTaskDone) << "a new task";
  ASSERT_NE(tasks()->claimButton(), nullptr);
  EXPECT_FALSE(tasks()->claimButton()->isEnabled());
  tapDesign(tasks()->claimButton()->getPosition());
  EXPECT_EQ(rules()->getPlayerState()->getGold(), gold + reward) << "paid once";
}

TEST_F(GameScreensTest, APopUpRisesEveryHalfSecond) {
  startLevel(5, 13);
  closeTaskScreen();
  // Z-order 5 tells pop-ups from the board's other children. Each comparison adds 0 or 1 to the
  // count.
  auto shownPopups = [this] {
    int shown = 0;
    for (engine::Node* child : board()->getChildren()) shown += child->getZOrder() == 5 && child->isVisible();
    return shown;
  };
  // A pop-up waiting for its turn is already a child of the board, only hidden, so queue and
  // screen differ just in visibility.
  auto queuedPopups = [this] {
    int queued = 0;
    for (engine::Node* child : board()->getChildren()) queued += child->getZOrder() == 5 && !child->isVisible();
    return queued;
  };
  // Play until a move queues two pop-ups or more (a merge).
  for (int move = 0; move < 200 && queuedPopups() == 0; ++move) {
    ASSERT_TRUE(settle());
    closeAchievementScreens();
    runner().advance(2.0f);  // the pop-ups of the move before have risen
    // No settling follows the move that ends the loop, since the time it takes could let queued
    // pop-ups rise before they are counted.
    if (!playHand(static_cast<unsigned>(move * 11 + 1))) break;
  }
  ASSERT_GT(queuedPopups(), 0);
  const int waiting = queuedPopups();
  EXPECT_EQ(shownPopups(), 1) << "the first rises at once";
  // The two advances straddle the half second: at 0.45 s nothing more has risen, at 0.55 s exactly
  // one has. With two waiting the counts are 2, then 1.
  runner().advance(0.45f);
  EXPECT_EQ(queuedPopups(), waiting);
  runner().advance(0.1f);
  EXPECT_EQ(queuedPopups(), waiting - 1);
}

TEST_F(GameScreensTest, TheDialogsSitWhereTheirLayoutsPutThem) {
  startLevel(3);
  struct Dialog {
    BasicLayer* layer;
    const char* section;
    // Index of the close button's entry within the layout section; entry 0 is the background's.
    int button;
  };
  // The dialogs are created but never added to a scene, so their positions must be final once
  // create returns. The fail and play-again dialogs share section 56.
  const Dialog dialogs[] = {
      {PVEPassDialog::create(), "55", 2}, {PVEFailDialog::create(), "56", 2}, {PlayAgainLayer::create(), "56", 2}};
  for (const Dialog& dialog : dialogs) {
    ASSERT_NE(dialog.layer, nullptr) << dialog.section;
    const IniConf* entries = GameInfo::shareGameInfo()->getLayout("ui_02.ini", dialog.section);
    auto* background = dynamic_cast<engine::Sprite*>(dialog.layer->getChildByTag(tags::kBackgroundHolder));
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->getPosition(), entries[0].pos) << dialog.section;
    ASSERT_NE(dialog.layer->closeButton(), nullptr);
    EXPECT_EQ(dialog.layer->closeButton()->getPosition(), entries[dialog.button].pos) << dialog.section;
  }
  PauseLayer* pause = PauseLayer::create();
  ASSERT_NE(pause, nullptr);
  // Unlike the dialogs above, the expected point is written out, so moving this button means
  // changing it here too.
  EXPECT_EQ(pause->closeButton()->getPosition(), engine::Point(776, 456));
  EXPECT_NE(pause->getChildByTag(PauseLayer::kMenuTag), nullptr);
}

/// The numbers of the board's pop-ups (their score parts), oldest first.
std::vector<std::string> popupScores(GameLayer* view) {
  std::vector<std::string> scores;
  for (engine::Node* popup : view->getChildren()) {
    if (popup->getZOrder() != 5 || popup->getChildren().empty()) continue;
    // Only the first child is searched for numbers; what a pop-up's other parts show is left out.
    engine::Node* scorePart = popup->getChildren().front();
    for (engine::Node* part : scorePart->getChildren()) {
      if (auto* number = dynamic_cast<engine::LabelAtlas*>(part)) scores.push_back(number->getString());
    }
  }
  return scores;
}

TEST_F(GameScreensTest, AMergeOfMoreThanThreeScoresMoreForItsStep) {
  startLevel(4, 21);
  closeTaskScreen();
  // Play until the hand can merge a group of four or more.
  MapPoint chosen(-1, -1);
  JudgeResult judged;
  // A negative x means no cell is chosen. All three loops test it, so the search stops at the
  // first fitting cell.
  for (int move = 0; move < 300 && chosen.x < 0; ++move) {
    for (int x = 0; x < 6 && chosen.x < 0; ++x) {
      for (int y = 0; y < 6 && chosen.x < 0; ++y) {
        // The map is flat with x as the major index: cell (2, 3) is at 2 * 6 + 3 = 15.
        if (rules()->getMap()[x * 6 + y] != UNIT_EMPTY) continue;
        const JudgeResult* result = rules()->judgeCurrentMove(x, y);
        // A single record keeps the expected pop-ups to one chain of merges.
        if (result != nullptr && !result->levelUpUnits.empty() && result->levelUpUnits.size() == 1) {
          const LevelUpUnit& record = result->levelUpUnits.front();
          // Four units in the first group push its factor above 1. A jewel box result is passed
          // over, as the expected scores below are built from getNextLevel alone.
          if (!record.mergedGroups.empty() && record.mergedGroups.front().size() >= 4 &&
              record.result != UNIT_JEWEL_BOX) {
            chosen = MapPoint(x, y);
            // Copied, since the pointer leads into the rules' own result, while this one must last
            // past the reset and the real move.
            judged = *result;
          }
        }
        // Judging works on a temporary map, which is put back after each cell tried so that no
        // trial builds on the one before.
        rules()->resetGameTempMap();
      }
    }
    // Leaves before another move is played, so the hand that was judged is still the hand to
    // place.
    if (chosen.x >= 0) break;
    ASSERT_TRUE(playHand(static_cast<unsigned>(move * 13 + 5)));
    ASSERT_TRUE(settle());
    closeAchievementScreens();
    runner().advance(2.0f);  // earlier pop-ups gone
  }
  ASSERT_GE(chosen.x, 0);
  const UnitType hand = rules()->getNewUnit();
  // The first tap selects the cell and the second plays the hand there. The hand was read
  // beforehand because the move replaces it.
  tapCell(chosen);
  tapCell(chosen);

  std::vector<std::string> expected;
  // A hand worth nothing gets no number, so it must not be expected either.
  if (GameInfo::getScore(hand) != 0) expected.push_back(std::to_string(GameInfo::getScore(hand)));
  const LevelUpUnit& record = judged.levelUpUnits.front();
  UnitType level = record.unit;
  for (const auto& group : record.mergedGroups) {
    level = GameInfo::getNextLevel(level);
    // A group of 3 counts 1.0, of 4 1.1, of 5 1.2. The size is unsigned, so a group must have at
    // least three units. The product is cut, not rounded: a score of 25 with four units gives 27.
    const float factor = 1.0f + 0.1f * static_cast<float>(group.size() - 3);
    expected.push_back(std::to_string(static_cast<int>(static_cast<float>(GameInfo::getScore(level)) * factor)));
  }
  EXPECT_EQ(popupScores(board()), expected) << "the hand, then each step with its factor";
}

TEST_F(GameScreensTest, AJewelBoxsCoinsFlyToTheGoldAndPayNothingMore) {
  startLevel(3);
  closeTaskScreen();
  PlayerState* player = rules()->getPlayerState();
  const int gold = player->getGold();
  hud()->updateGold();
  // The sequence has paid 15 coins of a box at (2, 2); the view shows them.
  board()->onCoins(MapPoint(2, 2), 15);
  EXPECT_FALSE(board()->acceptsTouches()) << "the board waits for the last coin";
  // Coins are the unit sheet's coin; the bursts play the effect sheet.
  engine::Texture2D* units = board()->previewSprite()->getTexture();
  int mostCoins = 0;
  bool labelCounted = false;
  // At 60 frames a second the limit is ten seconds; the board accepting touches again ends the
  // wait earlier.
  for (int frame = 0; frame < 600 && !board()->acceptsTouches(); ++frame) {
    runner().frame(1.0f / 60.0f);
    int coins = 0;
    for (engine::Node* child : board()->getChildren()) {
      auto* sprite = dynamic_cast<engine::Sprite*>(child);
      coins += sprite != nullptr && child->getZOrder() == 10 && sprite->getTexture() == units;
    }
    mostCoins = std::max(mostCoins, coins);
    const std::string shown = hud()->goldLabel()->getString();
    // The coins are already in the player's gold, so the label has to fall below the total first
    // and climb back to it.
    labelCounted |= shown != std::to_string(gold) && std::stoi(shown) < gold;
  }
  EXPECT_TRUE(board()->acceptsTouches());
  // The peak over all frames equals the full number only if all 15 coins are on the board together
  // at some moment.
  EXPECT_EQ(mostCoins, 15);
  EXPECT_TRUE(labelCounted) << "the label counts the coins up as they land";
  EXPECT_EQ(player->getGold(), gold) << "the view pays nothing";
  EXPECT_EQ(hud()->goldLabel()->getString(), std::to_string(gold));
}

TEST_F(GameScreensTest, TheLadyLookGoesIntoStorageAndComesBackOutAndOntoTheBoard) {
  startLevel(SingleLevelState::kTutorialLevel);
  rules()->purchaseLady();
  // Every look drawn takes the Lady (an odd draw).
  engine::clearCosmeticSeed();
  // The source is global and gives 7 for every draw until the last line of the test takes it away
  // again.
  engine::setRandomSource([] { return 7L; });
  // The tutorial's hands come in a fixed order: 11, the hammer, 12, a General.
  for (int move = 0; move < 3; ++move) {
    ASSERT_TRUE(playHand(static_cast<unsigned>(move * 5 + 1)));
    ASSERT_TRUE(settle());
  }
  ASSERT_EQ(rules()->getNewUnit(), UNIT_GENERAL);
  // The rules know only UNIT_GENERAL; the Lady is a look kept in the sprite's tag. That is why
  // unit and tag are checked separately at each stop.
  EXPECT_EQ(board()->handSprite()->getTag(), UNIT_GENERAL_LADY);

  // Cell (0, 5) is the storage. Two taps put the hand into it, and the same two taps later bring
  // the General back.
  tapCell(0, 5);
  tapCell(0, 5);
  ASSERT_TRUE(settle());
  EXPECT_EQ(rules()->getLockerUnit(), UNIT_GENERAL);
  EXPECT_EQ(board()->cellSprite(0, 5)->getTag(), UNIT_GENERAL_LADY) << "stored in her look";
  tapCell(0, 5);
  tapCell(0, 5);
  ASSERT_TRUE(settle());
  ASSERT_EQ(rules()->getNewUnit(), UNIT_GENERAL);
  EXPECT_EQ(board()->handSprite()->getTag(), UNIT_GENERAL_LADY) << "and back out in it";

  const MapPoint cell = gametest::emptyCell(2);
  tapCell(cell);
  tapCell(cell);
  ASSERT_TRUE(settle());
  EXPECT_EQ(viewDisagreement(), "");
  bool ladyOnBoard = false;
  // The whole board is searched because a General can walk away from the cell it was placed on.
  for (int x = 0; x < 6; ++x) {
    for (int y = 0; y < 6; ++y) ladyOnBoard |= board()->cellSprite(x, y)->getTag() == UNIT_GENERAL_LADY;
  }
  EXPECT_TRUE(ladyOnBoard) << "placed, she keeps her look";
  engine::setRandomSource({});
}

}  // namespace
