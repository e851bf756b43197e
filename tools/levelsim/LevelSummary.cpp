/*
 * Gathers the outcomes of one level's games and turns them into rates, medians, means and
 * percentiles on request.
 */
#include "LevelSummary.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace levelsim {

int percentile(std::vector<int> values, double share) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  // Ranks count from 1: for five values a share of 0.5 gives 2.5, rounded up to rank 3, which is
  // index 2.
  const double rank = std::ceil(share * static_cast<double>(values.size()));
  const size_t index = rank < 1.0 ? 0 : static_cast<size_t>(rank) - 1;
  return values[std::min(index, values.size() - 1)];
}

void LevelTally::add(const GameOutcome& outcome) {
  switch (outcome.end) {
    case GameOutcome::PASSED:
      ++m_passed;
      m_movesToPass.push_back(outcome.moves);
      break;
    case GameOutcome::FAILED:
      ++m_failed;
      break;
    case GameOutcome::UNFINISHED:
      ++m_unfinished;
      break;
  }
  m_scores.push_back(outcome.score);
  m_moves += outcome.moves;
}

LevelSummary LevelTally::summary() const {
  LevelSummary summary;
  summary.level = m_level;
  summary.passScore = m_passScore;
  summary.passReward = m_passReward;
  summary.games = m_passed + m_failed + m_unfinished;
  // Without games the divisions below have no meaning, so the figures keep their zero defaults.
  if (summary.games == 0) return summary;
  const double games = summary.games;
  summary.passRate = m_passed / games;
  summary.failRate = m_failed / games;
  summary.unfinishedRate = m_unfinished / games;
  if (!m_movesToPass.empty()) {
    // The median of an even count is the mean of the middle two.
    std::vector<int> moves = m_movesToPass;
    std::sort(moves.begin(), moves.end());
    const size_t middle = moves.size() / 2;
    // Dividing by 2.0 keeps the half: 10, 20, 31, 40 give 25.5.
    summary.movesToPassMedian = moves.size() % 2 ? moves[middle] : (moves[middle - 1] + moves[middle]) / 2.0;
    summary.movesToPassMean = std::accumulate(moves.begin(), moves.end(), 0.0) / static_cast<double>(moves.size());
  }
  summary.scoreP10 = percentile(m_scores, 0.1);
  summary.scoreP50 = percentile(m_scores, 0.5);
  summary.scoreP90 = percentile(m_scores, 0.9);
  // Starting from 0.0 sums in double, so large totals cannot overflow an int.
  const double scores = std::accumulate(m_scores.begin(), m_scores.end(), 0.0);
  summary.movesMean = static_cast<double>(m_moves) / games;
  summary.scoreMean = scores / games;
  // Weighs games by their length: scores of 100 in 50 moves and 300 in 350 moves give 400 * 1000 /
  // 400 = 1000, not the mean of the two games' own rates.
  summary.scorePerThousandMoves = m_moves > 0 ? scores * 1000.0 / static_cast<double>(m_moves) : 0.0;
  return summary;
}

}  // namespace levelsim
