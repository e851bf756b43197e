#include "GameRunner.h"

#include <algorithm>

#include "BoardCells.h"
#include "data/GameInfo.h"
#include "engine/base/Random.h"
#include "persist/PlayerState.h"
#include "rules/GameState.h"
#include "rules/SingleLevelState.h"

namespace levelsim {
namespace {

/// The board after a judged move, rebuilt from its result: the engine keeps
/// its working board to itself.
void applyResult(const JudgeResult& result, UnitType hand, const MapPoint& cell, UnitType* board) {
  if (hand != UNIT_HAMMER) board[cell.x * kBoardSize + cell.y] = hand;
  for (const MapPoint& dead : result.deadEnemies) board[dead.x * kBoardSize + dead.y] = UNIT_REMAINS_1;
  for (const LevelUpUnit& record : result.levelUpUnits) {
    for (const std::vector<MapPoint>& group : record.mergedGroups) {
      for (size_t i = 1; i < group.size(); ++i) board[group[i].x * kBoardSize + group[i].y] = UNIT_EMPTY;
    }
    board[record.point.x * kBoardSize + record.point.y] = record.result;
  }
  // A jewel box opens at once and leaves the board.
  if (!result.levelUpUnits.empty() && result.levelUpUnits.front().result == UNIT_JEWEL_BOX) {
    board[cell.x * kBoardSize + cell.y] = UNIT_EMPTY;
  }
}

/// The same order as the game: the data (which seeds the generator from the
/// clock) and the profile first, so the seed of a game must come after both.
GameState* startRules() {
  GameInfo::shareGameInfo();
  return GameState::sharedGameState();
}

}  // namespace

GameRunner::GameRunner() : m_state(startRules()), m_sequence(*m_state, *this) {}

const UnitType* GameRunner::board() const { return m_state->getMap(); }

UnitType GameRunner::hand() const { return m_state->getNewUnit(); }

UnitType GameRunner::storage() const { return m_state->getLockerUnit(); }

std::optional<Preview> GameRunner::preview(const MapPoint& cell) {
  const UnitType held = hand();
  const JudgeResult* result = m_state->judgeCurrentMove(cell.x, cell.y);
  if (!result || result->levelUpUnits.empty()) return std::nullopt;

  UnitType after[kCellCount];
  const UnitType* committed = board();
  std::copy(committed, committed + kCellCount, after);
  applyResult(*result, held, cell, after);

  Preview preview;
  preview.cell = cell;
  preview.score = m_state->getMoveScore();
  preview.result = after[cell.x * kBoardSize + cell.y];
  preview.mergeSteps = static_cast<int>(result->levelUpUnits.front().mergedGroups.size());
  preview.deadEnemies = static_cast<int>(result->deadEnemies.size());
  preview.emptiesAfter = m_state->countMapBlankSpace();
  for (const MapPoint& offset : NEIGHBOUR_OFFSETS) {
    const int x = cell.x + offset.x, y = cell.y + offset.y;
    if (!onBoard(x, y)) continue;
    const UnitType neighbour = after[x * kBoardSize + y];
    preview.emptyNeighbours += neighbour == UNIT_EMPTY;
    preview.sameNeighbours += neighbour == preview.result && preview.result != UNIT_EMPTY;
  }
  return preview;
}

PlayContext GameRunner::context() const {
  PlayContext context;
  context.level = &GameInfo::shareGameInfo()->getLevelInformation();
  context.passScore = m_state->getSingleLevel().getCurrentLevelPassScore();
  context.score = m_state->getPlayerState()->getScore();
  context.toolTriesAt8 = m_toolTriesAt8;
  context.toolTriesAt3 = m_toolTriesAt3;
  return context;
}

void GameRunner::countToolTry(int emptyCells) {
  if (emptyCells == 8) ++m_toolTriesAt8;
  if (emptyCells == 3) ++m_toolTriesAt3;
}

void GameRunner::swapWithStorage() {
  // An empty storage draws a new hand on the committed board.
  if (storage() == UNIT_EMPTY) countToolTry(countCells(board(), UNIT_EMPTY));
  tap(GameState::kLockerPoint);
  tap(GameState::kLockerPoint);
}

void GameRunner::onTap(const MapPoint&, int code) { m_lastCode = code; }

void GameRunner::onCommitted(const MapPoint&, const JudgeResult* move, UnitType, int gameOver) {
  m_committed = gameOver;
  // An opened jewel box is no move the tasks count, and draws no hand.
  if (!move) return;
  // The next hand was drawn on the board as the move left it, before the enemies' turn.
  countToolTry(m_state->countMapBlankSpace());
  if (!m_outcome) return;
  m_outcome->tasks.recordMove(*move, board());
  m_outcome->scoreAfterMove.push_back(m_state->getPlayerState()->getScore());
}

int GameRunner::commitAt(const MapPoint& cell) {
  m_committed.reset();
  // The first tap previews, the second judges again and commits.
  tap(cell);
  if (m_lastCode != GameState::TOUCH_NORMAL_CHOOSE && m_lastCode != GameState::TOUCH_HAMMER_CHOOSE) return -1;
  tap(cell);
  return m_committed.value_or(-1);
}

int GameRunner::openBox(const MapPoint& cell) {
  m_committed.reset();
  tap(cell);
  tap(cell);
  return m_committed.value_or(-1);
}

void GameRunner::tap(const MapPoint& cell) {
  if (m_observer) m_tapsOfMove.push_back(cell);
  m_sequence.tap(cell);
}

GameOutcome GameRunner::play(int level, long seed, Policy& policy, int maxMoves) {
  engine::seedRandom(seed);
  if (m_startAsTheMap) {
    m_sequence.startLevel(level);
  } else {
    m_sequence.startNewGame(level);
  }
  m_toolTriesAt8 = 0;
  m_toolTriesAt3 = 0;
  policy.newGame(static_cast<unsigned long>(seed));
  m_tapsOfMove.clear();
  if (m_observer) m_observer->started(board(), hand());
  GameOutcome outcome;
  m_outcome = &outcome;
  PlayerState* player = m_state->getPlayerState();
  // Boxes open without a move; a board can only hold so many of them.
  int actionsLeft = 4 * maxMoves;
  while (m_state->getMoveNum() < maxMoves && actionsLeft-- > 0) {
    // The simulated player never runs out of strength.
    if (!m_state->isStrengthEnougth()) player->setStrength(m_state->getMaxStrength());
    const Move move = policy.chooseMove(*this);
    int gameOver = -1;
    if (move.kind == Move::PLACE) gameOver = commitAt(move.cell);
    if (move.kind == Move::OPEN_BOX) gameOver = openBox(move.cell);
    if (gameOver < 0) break;
    if (m_observer) {
      m_observer->moved(m_tapsOfMove, board(), hand(), player->getScore());
      m_tapsOfMove.clear();
    }
    if (gameOver == GameOutcome::PASSED || gameOver == GameOutcome::FAILED) {
      outcome.end = static_cast<GameOutcome::End>(gameOver);
      break;
    }
  }
  outcome.moves = m_state->getMoveNum();
  outcome.score = player->getScore();
  m_outcome = nullptr;
  return outcome;
}

}  // namespace levelsim
