/*
 * Plays taps, undo, props and task claims on a MoveSequence and compares the lines its listener
 * writes with expected lists, along with the gold, board and level state left behind. Boards are
 * set directly on the engine, and random draws are fixed so that new units and enemy moves come
 * out the same on each run. A placement takes two taps on one cell: the first previews it, the
 * second commits it and lets the enemies move. Engine and level state carry over between table
 * cases, so the loops set up again what a case depends on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/BoardFixture.h"
#include "rules/MoveRecorder.h"
#include "rules/MoveSequence.h"

namespace {

constexpr int kStoryLevel = 3;

/// The sequence on a fresh engine of the endless level, with every random
/// draw 0 (the first candidate of every choice).
class MoveSequenceTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    player().setStrength(10);
    // Starts at zero so that the gold checked later is exactly what the test earned.
    player().setGold(0);
    // Nothing is scripted, and a draw with neither script nor fallback fails the test.
    m_random.setFallback(0);
    m_sequence = std::make_unique<MoveSequence>(state(), m_recorder);
  }

  void tap(int x, int y) { m_sequence->tap(MapPoint(x, y)); }
  std::vector<std::string> steps() { return m_recorder.take(); }
  MoveSequence& sequence() { return *m_sequence; }

 private:
  ScriptedRandom m_random;
  MoveRecorder m_recorder;
  // Declared after the recorder it reports to, so that it is destroyed first.
  std::unique_ptr<MoveSequence> m_sequence;
};

struct TapCase {
  const char* name;
  const char* before;
  UnitType hand;
  std::vector<MapPoint> taps;
  std::vector<std::string> steps;
  // Counts only gold that was paid: a preview's gains do not show up here unless the move is
  // committed.
  int goldAfter;
  // Null where the case does not compare the board.
  const char* after;  ///< the committed board afterwards
  UnitType storage = UNIT_EMPTY;  ///< the unit kept in storage before the taps
};

TEST_F(MoveSequenceTest, EachTapRunsItsStepsInOrder) {
  // The top row of a picture is y = 5 and x runs to the right, so L is cell 0,5, the storage.
  // Codes 10 and 11 are the first and second tap of a placement, 1 and 2 those on a box, 3 and 4
  // those on the storage, and 0 is a taken cell. In the chain, the placed 11 joins the 11s at 1,2
  // and 2,1 into a 12, which joins the 12s at 2,3 and 3,2 into a 13. The jewel box case earns 100
  // for the merge and 30 coins of 100 each, 3100 in all.
  const TapCase cases[] = {
      {"a placement: preview, confirm, commit, then the enemies' turns",
       R"( L  .  .  .  .  G
           .  .  .  .  . 13
           .  .  .  .  .  .
           .  .  .  .  .  .
           .  .  .  .  .  .
           .  .  .  .  .  . )",
       UNIT_MAIN_1, {{2, 2}, {2, 2}},
       {"tap 2,2 code 10", "preview 2,2: 11->11 @2,2; gains 5/0/1", "tap 2,2 code 11",
        "confirm 2,2: 11->11 @2,2; gains 5/0/1", "commit 2,2 status 0", "generals: 5,5->4,5", "taoists: none",
        "finished, enemies moved"},
       0,
       R"( L  .  .  .  G  .
           .  .  .  .  . 13
           .  .  .  .  .  .
           .  . 11  .  .  .
           .  .  .  .  .  .
           .  .  .  .  .  . )"},
      {"a chain merges twice at the cell",
       R"( L  .  .  .  .  .
           .  .  .  .  .  .
           .  . 12  .  .  .
           . 11  . 12  .  .
           .  . 11  .  .  .
           .  .  .  .  .  . )",
       UNIT_MAIN_1, {{2, 2}, {2, 2}},
       {"tap 2,2 code 10", "preview 2,2: 11->13 @2,2 {2,2 1,2 2,1} {2,2 2,3 3,2}; gains 125/0/4",
        "tap 2,2 code 11", "confirm 2,2: 11->13 @2,2 {2,2 1,2 2,1} {2,2 2,3 3,2}; gains 125/0/4",
        "commit 2,2 status 0", "generals: none", "taoists: none", "finished"},
       0,
       R"( L  .  .  .  .  .
           .  .  .  .  .  .
           .  .  .  .  .  .
           .  . 13  .  .  .
           .  .  .  .  .  .
           .  .  .  .  .  . )"},
      {"a jewel box made pays its 30 coins once, and the enemies keep still",
       R"( L  .  .  .  .  G
           .  .  .  .  . 13
           .  . 19  .  .  .
           . 19  .  .  .  .
           .  .  .  .  .  .
           .  .  .  .  .  . )",
       UNIT_MAIN_9, {{2, 2}, {2, 2}},
       {"tap 2,2 code 10", "preview 2,2: 19->98 @2,2 {2,2 1,2 2,3}; gains 20000/100/30", "tap 2,2 code 11",
        "confirm 2,2: 19->98 @2,2 {2,2 1,2 2,3}; gains 20000/100/30", "commit 2,2 status 0", "coins 30 @2,2",
        "finished"},
       100 + 30 * 100,
       R"( L  .  .  .  .  G
           .  .  .  .  . 13
           .  .  .  .  .  .
           .  .  .  .  .  .
           .  .  .  .  .  .
           .  .  .  .  .  . )"},
      {"a box opens on its second tap, though a preview merged it away on the working board",
       R"( L  .  .  .  .  .
           .  .  .  .  .  .
           .  .  . 24  .  .
           .  .  . 24  .  .
           .  .  .  .  .  .
           .  .  .  .  .  . )",
       UNIT_REMAINS_4, {{3, 1}, {3, 2}, {3, 2}},
       {"tap 3,1 code 10", "preview 3,1: 24->25 @3,1 {3,1 3,2 3,3}; gains 25000/170/70", "tap 3,2 code 1",
        "tap 3,2 code 2", "commit box 3,2 status 0", "coins 10 @3,2", "finished"},
       10 * 100,
       R"( L  .  .  .  .  .
           .  .  .  .  .  .
           .  .  . 24  .  .
           .  .  .  .  .  .
           .  .  .  .  .  .
           .  .  .  .  .  . )"},
      {"the storage swaps the hand with the unit it keeps",
       R"( L  .  .  .  .  .
           .  .  .  .  .  .
           .  .  .  .  .  .
           .  .  .  .  .  .
           .  .  .  .  .  .
           .  .  .  .  .  . )",
       UNIT_GENERAL, {{0, 5}, {0, 5}, {0, 5}, {0, 5}},
       {"tap 0,5 code 3", "tap 0,5 code 4", "exchange: stored 41, hand 12", "tap 0,5 code 3", "tap 0,5 code 4",
        "exchange: stored 12, hand 41"},
       0, nullptr, UNIT_MAIN_2},
      {"taken cells and cells off the board do nothing",
       R"( L  .  .  .  .  .
           .  .  .  .  .  .
           .  .  .  .  .  .
           .  . 13  .  .  .
           .  .  .  .  .  .
           .  .  .  .  .  . )",
       UNIT_MAIN_1, {{2, 2}, {6, 0}, {0, -1}},
       {"tap 2,2 code 0", "refused: off board", "refused: off board"}, 0, nullptr},
  };
  for (const TapCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Board, hand, storage and gold are set anew because the cases share one engine and sequence.
    // Strength is not, so the 10 from SetUp has to last for the whole table.
    setBoard(c.before);
    setHand(c.hand);
    Access::lockerUnit(state()) = c.storage;
    player().setGold(0);
    for (const MapPoint& cell : c.taps) tap(cell.x, cell.y);
    // Taking the lines also empties the recorder for the next case.
    EXPECT_EQ(steps(), c.steps);
    EXPECT_EQ(player().getGold(), c.goldAfter);
    if (c.after) {
      EXPECT_EQ(board(), normalised(c.after));
    }
  }
}

TEST_F(MoveSequenceTest, WithoutStrengthOnlyTheTutorialTakesTaps) {
  setBoard(boardtest::pictureWithFreeCells(10));
  setHand(UNIT_MAIN_1);
  player().setStrength(0);
  // The pass score of 1000 is far above what a tap could earn, so lack of strength is the only
  // reason to refuse.
  SingleLevelStateTestAccess::setLevel(kStoryLevel, 1000, 0);
  tap(0, 0);
  EXPECT_EQ(steps(), std::vector<std::string>{"refused: no strength"});
  EXPECT_EQ(Access::clickPoint(state()), GameState::kNoPoint) << "a refused tap selects nothing";

  SingleLevelStateTestAccess::setLevel(SingleLevelState::kTutorialLevel, 0, 0);
  tap(0, 0);
  tap(0, 0);
  const std::vector<std::string> tutorial = steps();
  // Guards the index below: the first tap writes its own line and a preview, so the second tap is
  // the third line.
  ASSERT_GE(tutorial.size(), 3u);
  EXPECT_EQ(tutorial[2], "tap 0,0 code 11");
  EXPECT_EQ(player().getStrength(), 0) << "the tutorial costs no strength";
}

// These engines have no store: the dialog's writes fail, and the sequence says so.
TEST_F(MoveSequenceTest, TheLevelEndsAsItsDialogOpensAndThenRefusesPlay) {
  struct EndCase {
    const char* name;
    std::string before;
    int scoreBefore;
    MapPoint cell;
    std::vector<std::string> steps;
    int end;
    int finishedAfter;
  };
  // The pass score is 100. In the first case 96 + 5 = 101 passes with status 1; in the second the
  // score is already 500, but the 11 takes the last free cell and the status is 2. The three
  // closing refusals belong to the third tap, the undo and the hammer.
  const EndCase cases[] = {
      {"passing unlocks the next level",
       R"( L  .  .  .  .  .
           .  .  .  .  .  .
           .  .  .  .  .  .
           .  .  .  .  .  .
           .  .  .  .  .  .
           .  .  .  .  .  . )",
       96, {2, 2},
       {"tap 2,2 code 10", "preview 2,2: 11->11 @2,2; gains 5/0/1", "tap 2,2 code 11",
        "confirm 2,2: 11->11 @2,2; gains 5/0/1", "commit 2,2 status 1", "generals: none", "taoists: none",
        "finished", "end 1", "save failed", "refused: level ended", "refused: level ended", "refused: level ended"},
       1, kStoryLevel + 1},
      {"filling the board fails, whatever the score",
       boardtest::pictureWithFreeCells(1), 500, {0, 0},
       {"tap 0,0 code 10", "preview 0,0: 11->11 @0,0; gains 5/0/1", "tap 0,0 code 11",
        "confirm 0,0: 11->11 @0,0; gains 5/0/1", "commit 0,0 status 2", "generals: none", "taoists: none",
        "finished", "end 2", "save failed", "refused: level ended", "refused: level ended", "refused: level ended"},
       2, kStoryLevel},
  };
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.name);
    SingleLevelStateTestAccess::setLevel(kStoryLevel, 100, 0);
    SingleLevelStateTestAccess::finishedLevel() = kStoryLevel;
    // The end of the previous case switched saving off; switching it on again makes the check
    // below show that this case's end did so too.
    state().setSaveState(true);
    MoveRecorder recorder;
    // A sequence whose level has ended refuses further play, so each case needs its own, with its
    // own recorder.
    MoveSequence fresh(state(), recorder);
    setBoard(c.before);
    setHand(UNIT_MAIN_1);
    player().setScore(c.scoreBefore);
    fresh.tap(c.cell);
    fresh.tap(c.cell);
    fresh.tap(c.cell);
    fresh.undo();
    fresh.applyProps(PROPS_HAMMER);
    EXPECT_EQ(recorder.steps, c.steps);
    EXPECT_EQ(SingleLevelStateTestAccess::finishedLevel(), c.finishedAfter);
    EXPECT_FALSE(state().getSaveState()) << "the dialog stops the level being saved";
    EXPECT_EQ(fresh.endResult(), c.end);
  }
  // Undoes the unlocking of level 4 in the shared level state.
  SingleLevelStateTestAccess::finishedLevel() = kStoryLevel;
}

TEST_F(MoveSequenceTest, PropsUndoAndTasksRefuseWhatCannotBe) {
  setBoard(boardtest::pictureWithFreeCells(10));
  setHand(UNIT_MAIN_1);
  // Each entry gives type, then unit, need and reward, then progress. Type 1 is done (-1) and pays
  // 40; type 2 has reached 1 of 3, so its claim is refused. Type 4 is not among the tasks.
  SingleLevelStateTestAccess::setTasks({{1, {12, 3, 40}, -1}, {2, {13, 3, 70}, 1}});
  sequence().applyProps(PROPS_HAMMER);
  sequence().applyProps(10);
  sequence().claimTask(2);
  sequence().claimTask(4);
  sequence().claimTask(1);
  // There is something to take back here because the hammer was applied before. The gold is
  // checked after this, so the 40 paid for the task outlasts the undo.
  sequence().undo();
  EXPECT_EQ(steps(), (std::vector<std::string>{"props 3", "refused: no such props", "refused: task not done",
                                                "refused: no such task", "claim 1 reward 40", "undo"}));
  EXPECT_EQ(player().getGold(), 40) << "the reward is paid once";
  // Progress of 0 or more rules out both done (-1) and rewarded (-2), so the slot holds another
  // task.
  EXPECT_GE(SingleLevelStateTestAccess::progress(1), 0) << "a new task of the type follows";
  SingleLevelState::sharedSingleLevel()->cleanTask();
}

TEST_F(MoveSequenceTest, UndoWithNothingToTakeBackSaysSo) {
  setBoard(boardtest::pictureWithFreeCells(10));
  setHand(UNIT_MAIN_1);
  // As the level start does.
  state().recoredCurrentMove();
  // The position just recorded is the start itself, with none before it, so the first undo has
  // nowhere to go.
  const std::string before = Access::board(state());
  sequence().undo();
  EXPECT_EQ(steps(), std::vector<std::string>{"refused: nothing to undo"}) << "right after the start";

  tap(0, 0);
  tap(0, 0);
  // Called only to drop the lines of the move, so that the list below holds the two undos alone.
  steps();
  sequence().undo();
  // One move was made, so one undo brings back the starting board and the second is refused
  // without changing it.
  sequence().undo();
  EXPECT_EQ(steps(), (std::vector<std::string>{"undo", "refused: nothing to undo"}));
  EXPECT_EQ(Access::board(state()), before);
}

}  // namespace
