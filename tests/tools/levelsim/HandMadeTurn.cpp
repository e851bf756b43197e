/*
 * Turns a drawn board into a flat array and gives players a context that points at the turn's own
 * level, so the turn must outlive it.
 */
#include "HandMadeTurn.h"

#include "rules/BoardPicture.h"

HandMadeTurn::HandMadeTurn(const std::string& picture, UnitType hand, UnitType storage)
    : m_hand(hand), m_storage(storage) {
  level.passScore = 999999999;
  const boardtest::Cells cells = boardtest::parseBoard(picture);
  for (int x = 0; x < boardtest::kSize; ++x) {
    for (int y = 0; y < boardtest::kSize; ++y) m_board[x * boardtest::kSize + y] = cells[x][y];
  }
}

void HandMadeTurn::swapWithStorage() {
  ++swaps;
  // Kept first, because the next line overwrites the storage with the hand.
  const UnitType stored = m_storage;
  m_storage = m_hand;
  m_hand = stored == UNIT_EMPTY ? nextDraw : stored;
}

levelsim::PlayContext HandMadeTurn::context() const {
  levelsim::PlayContext context;
  context.level = &level;
  context.passScore = level.passScore;
  return context;
}
