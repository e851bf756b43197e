#include "GameSnapshot.h"

#include "persist/PlayerState.h"
#include "rules/GameState.h"

namespace boardplay {

BoardCells readCommittedBoard(const GameState& state) {
  BoardCells board{};
  const UnitType* cells = state.getMap();
  for (size_t i = 0; i < board.size(); ++i) board[i] = cells[i];
  return board;
}

GameSnapshot takeSnapshot(GameState& state) {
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
  return snapshot;
}

}  // namespace boardplay
