/*
 * Copies a running level out of the rules objects into plain values, so a snapshot keeps its
 * numbers when the game moves on.
 */
#include "GameSnapshot.h"

#include "persist/PlayerState.h"
#include "rules/GameState.h"
#include "rules/SingleLevelState.h"

namespace boardplay {

BoardCells readCommittedBoard(const GameState& state) {
  BoardCells board{};
  const UnitType* cells = state.getMap();
  // The map is a bare pointer without a size, so it must hold at least the 36 cells of the board.
  for (size_t i = 0; i < board.size(); ++i) board[i] = cells[i];
  return board;
}

GameSnapshot takeSnapshot(const GameState& state) {
  GameSnapshot snapshot;
  snapshot.board = readCommittedBoard(state);
  snapshot.hand = state.getNewUnit();
  snapshot.storage = state.getLockerUnit();
  const PlayerState* player = state.getPlayerState();
  snapshot.score = player->getScore();
  snapshot.gold = player->getGold();
  snapshot.power = player->getPower();
  snapshot.strength = player->getStrength();
  snapshot.moves = state.getMoveNum();
  const SingleLevelState* level = &state.getSingleLevel();
  // The level's own list sets the order of the tasks.
  for (int type : level->getCurrentLevelTask()) {
    TaskView view;
    view.type = type;
    auto task = level->getCurrentLevelTaskInfo().find(type);
    // A type without an entry keeps the zeros of TaskView, and the task is still listed.
    if (task != level->getCurrentLevelTaskInfo().end()) {
      view.unit = task->second.unitType;
      view.need = task->second.needNum;
      view.reward = task->second.rewardGold;
    }
    auto progress = level->getCurrentLevelTaskState().find(type);
    if (progress != level->getCurrentLevelTaskState().end()) view.progress = progress->second;
    snapshot.tasks.push_back(view);
  }
  return snapshot;
}

}  // namespace boardplay
