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

bool madeJewelBox(const JudgeResult& result) {
  return !result.levelUpUnits.empty() && result.levelUpUnits.front().result == UNIT_JEWEL_BOX;
}

}  // namespace

GameRunner::GameRunner() {
  // The same order as the game: the data (which seeds the generator from the
  // clock) and the profile first, so the seed of a game must come after both.
  GameInfo::shareGameInfo();
  m_state = GameState::sharedGameState();
}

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

void GameRunner::swapWithStorage() {
  // A preview stays on the working board, and a swap with an empty storage
  // draws a unit from it: start the draw from the committed board.
  m_state->resetGameTempMap();
  if (tapTwice(GameState::kLockerPoint) == GameState::TOUCH_LOCKER_CONFIRM) {
    m_state->exchangeUnit(m_state->getNewUnit());
  }
}

int GameRunner::tapTwice(const MapPoint& cell) {
  m_state->veiwTouchState(cell);
  return m_state->veiwTouchState(cell);
}

void GameRunner::start(int level, long seed) {
  SingleLevelState::sharedSingleLevel()->setCurrentLevel(level);
  engine::seedRandom(seed);
  m_state->reset();
  // With no saved game the level restore runs initMap() once more; so do we.
  m_state->initMap();
  m_state->recoredCurrentMove();
  if (level == SingleLevelState::kTutorialLevel) m_state->setTutorialUnit();
}

int GameRunner::commitAt(const MapPoint& cell, GameOutcome& outcome) {
  // The first tap previews, the second judges again and confirms.
  const int first = m_state->veiwTouchState(cell);
  if (first != GameState::TOUCH_NORMAL_CHOOSE && first != GameState::TOUCH_HAMMER_CHOOSE) return -1;
  m_state->judgeCurrentMove(cell.x, cell.y);
  const int second = m_state->veiwTouchState(cell);
  if (second != GameState::TOUCH_NORMAL_CONFIRM && second != GameState::TOUCH_HAMMER_CONFIRM) return -1;
  const JudgeResult* result = m_state->judgeCurrentMove(cell.x, cell.y);
  if (!result) return -1;
  const bool jewelBox = madeJewelBox(*result);

  m_state->makeMove(cell.x, cell.y);
  outcome.tasks.recordMove(*result, board());
  outcome.scoreAfterMove.push_back(m_state->getPlayerState()->getScore());
  const int gameOver = m_state->isGameOver();
  // While the coins of a new jewel box fly, the enemies keep still.
  if (!jewelBox) {
    m_state->enemyGeneralMove();
    m_state->enemyTaoistMove();
  }
  return gameOver;
}

int GameRunner::openBox(const MapPoint& cell) {
  // Nothing is judged on the way to a box: the working board is the board.
  m_state->resetGameTempMap();
  if (tapTwice(cell) != GameState::TOUCH_JEWEL_BOX_CONFIRM) return -1;
  m_state->makeMove(cell.x, cell.y);
  return m_state->isGameOver();
}

GameOutcome GameRunner::play(int level, long seed, Policy& policy, int maxMoves) {
  start(level, seed);
  policy.newGame(static_cast<unsigned long>(seed));
  GameOutcome outcome;
  PlayerState* player = m_state->getPlayerState();
  // Boxes open without a move; a board can only hold so many of them.
  int actionsLeft = 4 * maxMoves;
  while (m_state->getMoveNum() < maxMoves && actionsLeft-- > 0) {
    // The simulated player never runs out of strength.
    if (!m_state->isStrengthEnougth()) player->setStrength(m_state->getMaxStrength());
    const Move move = policy.chooseMove(*this);
    int gameOver = -1;
    if (move.kind == Move::PLACE) gameOver = commitAt(move.cell, outcome);
    if (move.kind == Move::OPEN_BOX) gameOver = openBox(move.cell);
    if (gameOver < 0) break;
    if (gameOver == GameOutcome::PASSED || gameOver == GameOutcome::FAILED) {
      outcome.end = static_cast<GameOutcome::End>(gameOver);
      break;
    }
  }
  outcome.moves = m_state->getMoveNum();
  outcome.score = player->getScore();
  return outcome;
}

}  // namespace levelsim
