#pragma once

#include <vector>

#include "GameRunner.h"

namespace levelsim {

/// The figures of one level over all its games.
struct LevelSummary {
  int level = 0;
  int passScore = 0;
  int passReward = 0;
  int games = 0;
  double passRate = 0.0;  ///< 0..1
  double failRate = 0.0;  ///< the board filled up
  double unfinishedRate = 0.0;  ///< still running at the move limit
  double movesToPassMedian = 0.0;  ///< over passed games; 0 when none passed
  double movesToPassMean = 0.0;
  int scoreP10 = 0;  ///< score at the end of the game, over all games
  int scoreP50 = 0;
  int scoreP90 = 0;
  double movesMean = 0.0;  ///< moves played, over all games
  double scoreMean = 0.0;  ///< score at the end, over all games
  double scorePerThousandMoves = 0.0;  ///< all games' score over all their moves, times 1,000
};

/// Gathers the outcomes of one level's games.
class LevelTally {
 public:
  LevelTally(int level, int passScore, int passReward) : m_level(level), m_passScore(passScore), m_passReward(passReward) {}

  void add(const GameOutcome& outcome);
  LevelSummary summary() const;

 private:
  int m_level;
  int m_passScore;
  int m_passReward;
  int m_passed = 0;
  int m_failed = 0;
  int m_unfinished = 0;
  std::vector<int> m_movesToPass;
  std::vector<int> m_scores;
  long long m_moves = 0;
};

/// The value below which `share` (0..1) of the values lie, by the nearest
/// rank; 0 for no values.
int percentile(std::vector<int> values, double share);

}  // namespace levelsim
