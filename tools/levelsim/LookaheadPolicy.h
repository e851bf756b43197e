#pragma once

#include <vector>

#include "Policy.h"
#include "SearchBoard.h"

namespace levelsim {

/// Plans two moves deep: every legal tap of the hand (or of the stored unit,
/// swapped in) is tried on a copy of the board; the most promising few are
/// followed by the enemies' turn, played with the player's own generator,
/// and by every unit the next draw can bring, weighted by its chance from
/// the level's odds, each met with its best answer. A position counts its
/// score, free cells, pairs, live enemies and the storage's unit. An empty
/// storage takes the hand when the draw it buys is worth more than the best
/// play of the hand. Jewel boxes are opened when the board gets tight.
class LookaheadPolicy : public Policy {
 public:
  void newGame(unsigned long seed) override { m_random.seed(static_cast<SearchBoard::Random::result_type>(seed)); }
  Move chooseMove(Turn& turn) override;

 private:
  /// One way to end the turn: put `unit` at `cell`, the storage then holding `storageAfter`.
  struct Option {
    bool fromStorage = false;
    int cell = 0;
    UnitType unit = UNIT_EMPTY;
    UnitType storageAfter = UNIT_EMPTY;
    SearchBoard after;
    SearchMove move;
    double value = 0.0;
  };

  /// Every placement of `unit` on `board`, valued one move deep.
  void addOptions(const SearchBoard& board, UnitType unit, UnitType storageAfter, bool fromStorage,
                  int scoreSoFar, std::vector<Option>& options) const;
  /// The best one-move value of holding `hand` with `storage` on `board`.
  double bestReply(const SearchBoard& board, UnitType hand, UnitType storage, int scoreSoFar) const;
  /// What the draws after `option` promise, each met with its best answer.
  double expectedReply(const Option& option, const PlayContext& context);
  double valueAfter(const SearchBoard& board, const SearchMove& move, UnitType storage, int score) const;

  SearchBoard::Random m_random;
  int m_passScore = 0;
};

}  // namespace levelsim
