#pragma once

#include <string>

#include "Turn.h"
#include "data/GameInfo.h"

/// A turn on a drawn board (see BoardPicture.h) for the players to choose on.
/// Unless a test sets odds, every draw is an 11; storing the hand in an empty
/// storage hands over `nextDraw`.
class HandMadeTurn : public levelsim::Turn {
 public:
  HandMadeTurn(const std::string& picture, UnitType hand, UnitType storage);

  const UnitType* board() const override { return m_board; }
  UnitType hand() const override { return m_hand; }
  UnitType storage() const override { return m_storage; }
  std::optional<levelsim::Preview> preview(const MapPoint&) override { return std::nullopt; }
  void swapWithStorage() override;
  levelsim::PlayContext context() const override;

  LevelInfo level;
  UnitType nextDraw = UNIT_MAIN_1;
  int swaps = 0;

 private:
  UnitType m_board[36];
  UnitType m_hand;
  UnitType m_storage;
};
