// The board view against the rules: seeded games played by touches alone,
// and after every settled move the 36 cell sprites and the hand display show
// the rules' board and hand; the same taps on the bare move sequence give
// the same boards, whatever the view drew for its looks in between.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "GameScreenFixture.h"
#include "engine/MenuItem.h"
#include "engine/base/EventLine.h"
#include "game/GameLayer.h"
#include "game/PVEInfoLayer.h"
#include "menus/StoreLayer.h"
#include "menus/StoreSliderLayer.h"
#include "persist/PlayerState.h"
#include "rules/GameState.h"
#include "rules/MoveListener.h"
#include "rules/MoveSequence.h"
#include "rules/SingleLevelState.h"
#include "shell/GameScene.h"
#include "toolkit/NodeTags.h"

namespace {

using gametest::emptyCell;
using gametest::GameScreenTest;
using gametest::occupiedCell;

/// What the test did, to do it again on the bare sequence.
struct Step {
  // The kind decides which field counts: `cell` for TAP, `props` for PROPS, neither for UNDO. A
  // purchase carries the cell (-1, -1), which is not on the board.
  enum Kind { TAP, PROPS, UNDO } kind;
  MapPoint cell;
  int props = 0;
};

// A copy of what the rules hold between moves. It has to be a copy, because board, hand and
// storage live in the shared state and change with the next move.
struct Settled {
  std::array<int, 36> board{};
  int hand = 0;
  int storage = 0;
};

Settled readRules() {
  GameState* state = GameState::sharedGameState();
  Settled settled;
  for (int i = 0; i < 36; ++i) settled.board[static_cast<std::size_t>(i)] = state->getMap()[i];
  settled.hand = state->getNewUnit();
  settled.storage = state->getLockerUnit();
  return settled;
}

bool operator==(const Settled& a, const Settled& b) {
  return a.board == b.board && a.hand == b.hand && a.storage == b.storage;
}

/// A small fixed generator of the test's own choices (never the game's).
class Choices {
 public:
  explicit Choices(std::uint32_t seed) : m_state(seed) {}
  // Unsigned arithmetic wraps at 2^32, so a seed gives the same row on each machine. The low eight
  // bits are dropped because in a generator of this form they repeat after at most 256 steps,
  // which would show in the `% 16` of the callers.
  unsigned next() {
    m_state = m_state * 1664525u + 1013904223u;
    return m_state >> 8;
  }

 private:
  std::uint32_t m_state;
};

class GameLayerRulesTest : public GameScreenTest {
 protected:
  /// Taps `cell` and keeps the step.
  void tap(const MapPoint& cell) {
    tapCell(cell);
    m_steps.push_back({Step::TAP, cell});
  }
  /// Opens the store from the HUD and buys `props` with money, as the
  /// server's answer to the purchase hands it over.
  void buyInStore(int props) {
    tapDesign(hud()->storeButton()->getPosition());
    runner().frame();
    auto* store = dynamic_cast<StoreLayer*>(overlay(tags::kStore));
    ASSERT_NE(store, nullptr) << "the HUD's store button opens the store";
    ASSERT_NE(store->list(), nullptr);
    // Hands the prop over directly, so gold and payment play no part. The store closes itself
    // afterwards, which the check below relies on.
    store->list()->deliverProps(props);
    runner().frame();
    EXPECT_EQ(overlay(tags::kStore), nullptr);
    // Undo gets a kind of its own because the move sequence has a separate call for it.
    m_steps.push_back({props == PROPS_UNDO ? Step::UNDO : Step::PROPS, MapPoint(-1, -1), props});
  }
  bool levelOver() const {
    return overlay(tags::kPassDialog) != nullptr || overlay(tags::kFailDialog) != nullptr ||
           board()->moveSequence().endResult() != 0;
  }
  /// One action of a player: mostly placements, now and then a tool, the
  /// storage, a prop or undo.
  void playOne(Choices& choices) {
    // Two numbers are drawn per action whatever it turns out to be, so the choices stay in step.
    // Of the 16 kinds, 7 to 12 have a special meaning; the other ten are plain placements. A tool
    // already in the hand takes precedence over a placement.
    const unsigned kind = choices.next() % 16;
    const unsigned pick = choices.next();
    if (kind == 9) {
      buyInStore(PROPS_HAMMER);
      const MapPoint target = occupiedCell(pick, true);
      // A negative x means that no fitting cell was found. The hammer then stays in the hand, and
      // a later action can use it.
      if (target.x >= 0) {
        tap(target);
        tap(target);
      }
      return;
    }
    if (kind == 10) {
      buyInStore(PROPS_STAFF);
      const MapPoint lifted = occupiedCell(pick, false);
      const MapPoint target = emptyCell(pick / 7);
      if (lifted.x >= 0 && target.x >= 0) {
        // The staff needs three taps: one to lift the unit, then two on the empty cell, to select
        // and to confirm.
        tap(lifted);
        tap(target);
        tap(target);
      }
      return;
    }
    if (kind == 11) return buyInStore(PROPS_UNDO);
    // A pick divisible by 5 buys the ruby; others buy the prop 3 to 6 places after it, so a pick
    // of 7 gives 3 + 7 % 4 = 6. There is no return here: the prop is now in the hand, and the code
    // below places it in the same action.
    if (kind == 12) buyInStore(PROPS_RUBY + static_cast<int>(pick % 5 == 0 ? 0 : 3 + pick % 4));
    if (kind == 8) {
      tap(MapPoint(0, 5));
      tap(MapPoint(0, 5));
      return;
    }
    // Read after the purchase above, which may have changed the hand.
    const UnitType hand = GameState::sharedGameState()->getNewUnit();
    if (hand == UNIT_HAMMER || hand == UNIT_STAFF) {
      // A tool drawn into the hand: used as a player would.
      const MapPoint unit = occupiedCell(pick / 3, hand == UNIT_HAMMER);
      const MapPoint target = hand == UNIT_STAFF ? emptyCell(pick) : unit;
      if (unit.x < 0 || target.x < 0) return;
      if (hand == UNIT_STAFF) tap(unit);
      tap(target);
      tap(target);
      return;
    }
    const MapPoint cell = emptyCell(pick);
    if (cell.x < 0) return;
    tap(cell);
    if (kind == 7) {
      // The hand display confirms the selected cell.
      tapDesign(board()->handSprite()->getPosition());
      // Kept as a second tap on the cell, because the bare sequence has no hand display to touch.
      m_steps.push_back({Step::TAP, cell});
    } else {
      tap(cell);
    }
  }

  std::vector<Step> m_steps;
};

class SilentListener : public MoveListener {};

TEST_F(GameLayerRulesTest, SeededGamesPlayedByTouchesShowTheRulesBoardAfterEveryMove) {
  struct Game {
    int level;
    long seed;
    std::uint32_t choices;
  };
  for (const Game& game : {Game{3, 11, 1}, Game{5, 23, 2}, Game{9, 5, 3}, Game{2, 42, 4}}) {
    SCOPED_TRACE("level " + std::to_string(game.level) + " seed " + std::to_string(game.seed));
    m_steps.clear();
    startLevel(game.level, game.seed);
    closeTaskScreen();
    ASSERT_EQ(viewDisagreement(), "") << "the level's start";
    const Settled start = readRules();
    std::vector<std::size_t> stepsAt;
    std::vector<Settled> settled;
    int held = 0;
    Choices choices(game.choices);
    for (int action = 0; action < 100 && !levelOver(); ++action) {
      playOne(choices);
      // Has to be read before settle(), which waits until the board takes touches again. It counts
      // the actions that set off an animation.
      held += board()->acceptsTouches() ? 0 : 1;
      ASSERT_TRUE(settle()) << "action " << action;
      closeAchievementScreens();
      ASSERT_EQ(viewDisagreement(), "") << "after action " << action;
      // The running total of steps, not the number in this action. With totals 2 and 5 the replay
      // does steps 0 and 1, compares, then does 2 to 4 and compares again. An action without steps
      // repeats the total.
      stepsAt.push_back(m_steps.size());
      settled.push_back(readRules());
    }
    // Guards against a game that ended early or did next to nothing, which would agree without
    // proving much.
    ASSERT_GT(m_steps.size(), 40u);
    EXPECT_GT(held, 5) << "merges, walks or bursts ran";
    EXPECT_GT(GameState::sharedGameState()->getPlayerState()->getScore(), 0);

    // The same taps on the bare sequence, with nothing drawn for looks.
    SilentListener silent;
    // Plays on the same shared state as the board view, so the view's results must have been
    // copied out by now. The level score and the preset hands are put back before the level
    // starts, and the start is compared first, so that a wrong start isn't taken for a wrong move.
    MoveSequence sequence(*GameState::sharedGameState(), silent);
    SingleLevelState::sharedSingleLevel()->setCurrentLevelScore(0);
    gametest::drainPresetHands();
    sequence.startLevel(game.level);
    ASSERT_TRUE(readRules() == start) << "the same start";
    std::size_t done = 0;
    ASSERT_EQ(sequence.endResult(), 0);
    for (std::size_t i = 0; i < settled.size(); ++i) {
      for (; done < stepsAt[i]; ++done) {
        const Step& step = m_steps[done];
        if (step.kind == Step::TAP) sequence.tap(step.cell);
        if (step.kind == Step::PROPS) sequence.applyProps(step.props);
        if (step.kind == Step::UNDO) sequence.undo();
      }
      ASSERT_TRUE(readRules() == settled[i]) << "the boards part after action " << i;
    }
    // The replay changed the shared state behind the view's back, so the view is reset before the
    // next game.
    board()->reset();
    runner().frame();
  }
}

/// The last value of `"key":` in `text`: a number or an array.
std::string lastValue(const std::string& text, const std::string& key) {
  // Searches from the end, since the output holds a value for more than one moment and the final
  // one counts. The 3 covers two quotes and the colon: for `"hand":7}` the value starts at 4 + 3 =
  // 7 and ends before the brace. An array keeps its brackets. An absent key gives an empty string,
  // which then fails the comparison.
  const std::size_t at = text.rfind("\"" + key + "\":");
  if (at == std::string::npos) return "";
  const std::size_t start = at + key.size() + 3;
  const std::size_t end = text[start] == '[' ? text.find(']', start) + 1 : text.find_first_of(",}", start);
  return text.substr(start, end - start);
}

TEST_F(GameLayerRulesTest, TheTerminalPlayerGivesTheSameBoardForTheSameSeedLevelAndTaps) {
  constexpr int kLevel = 5;
  constexpr long kSeed = 29;
  startLevel(kLevel, kSeed);
  closeTaskScreen();
  Choices choices(9);
  for (int action = 0; action < 60 && !levelOver(); ++action) {
    playOne(choices);
    ASSERT_TRUE(settle());
    closeAchievementScreens();
  }
  // mkstemp() writes the final name into this array, so it has to be writable and end in six X
  // characters.
  char scriptPath[] = "/tmp/game_taps_XXXXXX";
  const int descriptor = mkstemp(scriptPath);
  ASSERT_GE(descriptor, 0);
  std::string script;
  for (const Step& step : m_steps) {
    if (step.kind == Step::TAP)
      script += "tap " + std::to_string(step.cell.x) + " " + std::to_string(step.cell.y) + "\n";
    if (step.kind == Step::PROPS) script += "prop " + std::to_string(step.props) + "\n";
    if (step.kind == Step::UNDO) script += "undo\n";
  }
  ASSERT_EQ(write(descriptor, script.data(), script.size()), static_cast<ssize_t>(script.size()));
  close(descriptor);
  // The player's error output is thrown away, so that the text searched below is its standard
  // output alone.
  const std::string command = std::string(KOB_BOARDPLAY) + " --json --seed " + std::to_string(kSeed) + " --level " +
                              std::to_string(kLevel) + " --script " + scriptPath + " 2>/dev/null";
  FILE* player = popen(command.c_str(), "r");
  ASSERT_NE(player, nullptr);
  std::string output;
  char buffer[4096];
  for (std::size_t got; (got = fread(buffer, 1, sizeof buffer, player)) > 0;) output.append(buffer, got);
  // Waits for the player to finish. The script is removed after that, because the player may still
  // be reading it before.
  pclose(player);
  std::remove(scriptPath);

  GameState* state = GameState::sharedGameState();
  std::string board = "[";
  for (int i = 0; i < 36; ++i) board += (i ? "," : "") + std::to_string(state->getMap()[i]);
  board += "]";
  EXPECT_EQ(lastValue(output, "board"), board);
  EXPECT_EQ(lastValue(output, "hand"), std::to_string(state->getNewUnit()));
  EXPECT_EQ(lastValue(output, "storage"), std::to_string(state->getLockerUnit()));
}

TEST_F(GameLayerRulesTest, EveryMoveSendsTheSettledBoardHandAndScore) {
  std::vector<std::string> lines;
  engine::EventLine::setSink([&lines](const std::string& line) { lines.push_back(line); });
  startLevel(3, 19);
  closeTaskScreen();
  const MapPoint cell = emptyCell(3);
  // Starting the level may send lines of its own; they are dropped so that the count below covers
  // this one move.
  lines.clear();
  tapCell(cell);
  EXPECT_TRUE(lines.empty()) << "a preview is no move";
  tapCell(cell);
  ASSERT_TRUE(settle());
  std::vector<std::string> boards;
  for (const std::string& line : lines) {
    if (line.find("\"event\":\"board\"") != std::string::npos) boards.push_back(line);
  }
  engine::EventLine::setSink(nullptr);
  // Exactly one line per move. It is compared with the state after settling, so a line sent
  // halfway through a merge would not match.
  ASSERT_EQ(boards.size(), 1u);
  GameState* state = GameState::sharedGameState();
  std::string cells;
  for (int i = 0; i < 36; ++i) cells += (i ? "," : "") + std::to_string(state->getMap()[i]);
  EXPECT_NE(boards[0].find("\"board\":[" + cells + "]"), std::string::npos) << boards[0];
  EXPECT_NE(boards[0].find("\"hand\":" + std::to_string(state->getNewUnit())), std::string::npos);
  EXPECT_NE(boards[0].find("\"score\":" + std::to_string(state->getPlayerState()->getScore())), std::string::npos);
}

}  // namespace
