/*
 * Formats finished figures as Markdown or CSV on the stream it is given and computes little
 * itself. The level tables print one row per summary. The task tables query TaskReach by variant
 * index and level, and reduce the rates to a worst, a mean or a lowest value. Searches for a
 * minimum start at 2.0, above any share, so the first rate between 0 and 1 replaces it.
 */
#include "Report.h"

#include <algorithm>
#include <cstdio>

namespace levelsim {
namespace {

constexpr int kEndlessLevel = 2;

std::string percent(double share) {
  // One game in a few hundred is neither nothing nor all of them.
  if (share > 0.0 && share < 0.01) return "<1%";
  if (share < 1.0 && share > 0.99) return ">99%";
  char text[16];
  std::snprintf(text, sizeof text, "%.0f%%", share * 100.0);
  return text;
}

std::string decimal(double value, int digits) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", digits, value);
  return text;
}

// The blank line at the end is needed, as Markdown would otherwise run the table or text that
// follows into this paragraph.
void writeSettingsLine(std::ostream& out, const RunSettings& settings, const char* what) {
  out << "Policy `" << settings.policy << "`, " << settings.games << " " << what << ", seed " << settings.seed
      << ", at most " << settings.maxMoves << " moves a game.\n\n";
}

// Level 3 is where the story starts; the tutorial, the locked slot and the endless level stay
// below it.
bool isStoryLevel(int level) { return level >= 3; }

}  // namespace

void writeLevelMarkdown(std::ostream& out, const RunSettings& settings, const std::vector<LevelSummary>& levels) {
  writeSettingsLine(out, settings, "games per level");
  out << "| level | pass score | reward | passed | failed | moves to pass (median / mean) | final score p10 / p50 / p90 |\n"
      << "|---:|---:|---:|---:|---:|---:|---:|\n";
  for (const LevelSummary& level : levels) {
    out << "| " << level.level << " | " << level.passScore << " | " << level.passReward << " | "
        << percent(level.passRate) << " | " << percent(level.failRate) << " | ";
    // With no passed game there are no moves to pass to report, so the column shows a dash.
    if (level.passRate > 0.0) {
      out << decimal(level.movesToPassMedian, 0) << " / " << decimal(level.movesToPassMean, 1);
    } else {
      out << "-";
    }
    out << " | " << level.scoreP10 << " / " << level.scoreP50 << " / " << level.scoreP90 << " |\n";
  }
}

// There is no settings line here, so that the header is the first line a reader meets. The values
// below must stay in the order of the header's columns.
void writeLevelCsv(std::ostream& out, const std::vector<LevelSummary>& levels) {
  out << "level,pass_score,pass_reward,games,pass_rate,fail_rate,unfinished_rate,"
         "moves_to_pass_median,moves_to_pass_mean,score_p10,score_p50,score_p90,moves_mean,score_mean,"
         "score_per_1000_moves\n";
  for (const LevelSummary& level : levels) {
    out << level.level << ',' << level.passScore << ',' << level.passReward << ',' << level.games << ','
        << decimal(level.passRate, 4) << ',' << decimal(level.failRate, 4) << ','
        << decimal(level.unfinishedRate, 4) << ',' << decimal(level.movesToPassMedian, 1) << ','
        << decimal(level.movesToPassMean, 2) << ',' << level.scoreP10 << ',' << level.scoreP50 << ','
        << level.scoreP90 << ',' << decimal(level.movesMean, 1) << ',' << decimal(level.scoreMean, 1) << ','
        << decimal(level.scorePerThousandMoves, 1) << '\n';
  }
}

void writeTaskMarkdown(std::ostream& out, const RunSettings& settings, const TaskReach& reach) {
  writeSettingsLine(out, settings, "games per level");
  std::vector<int> story;
  for (int level : reach.levels()) {
    if (isStoryLevel(level)) story.push_back(level);
  }
  out << "A task counts as reached when a game completed it at any time before the game ended.\n\n"
      << "| section | type | variant | task | gold | comes up in | worst story level | story mean | endless |\n"
      << "|---:|---:|---:|---|---:|---|---:|---:|---:|\n";
  const std::vector<TaskVariant>& variants = reach.variants();
  // `i` is also the key for reach.rate, so the variants have to be walked in the order TaskReach
  // holds them.
  for (size_t i = 0; i < variants.size(); ++i) {
    const TaskVariant& task = variants[i];
    const bool inStory = drawnInStoryLevels(task), inEndless = drawnInEndlessLevel(task);
    out << "| " << task.section << " | " << task.type << " | " << task.variant << " | " << describeTask(task)
        << " | " << task.reward << " | " << (inStory && inEndless ? "story, endless" : inStory ? "story" : "endless")
        << " | ";
    // Without a story level there is nothing to divide by or to call the worst, so both columns
    // get a dash.
    if (story.empty()) {
      out << "- | - | ";
    } else {
      int worstLevel = story.front();
      double worst = 2.0, sum = 0.0;
      for (int level : story) {
        const double rate = reach.rate(i, level);
        sum += rate;
        // The strict comparison keeps the earliest level on a tie.
        if (rate < worst) {
          worst = rate;
          worstLevel = level;
        }
      }
      // The mean gives each level the same weight: rates of 1.0 and 0.5 print as 75%.
      out << percent(worst) << " (" << worstLevel << ") | " << percent(sum / static_cast<double>(story.size()))
          << " | ";
    }
    const double endless = reach.rate(i, kEndlessLevel);
    // A negative rate is not a share and is shown as a dash.
    out << (endless < 0.0 ? std::string("-") : percent(endless)) << " |\n";
  }
}

void writeLowestTaskMarkdown(std::ostream& out, const TaskReach& reach) {
  out << "| level | lowest reach | that task (section / type / variant) |\n"
      << "|---:|---:|---|\n";
  const std::vector<TaskVariant>& variants = reach.variants();
  for (int level : reach.levels()) {
    const bool story = isStoryLevel(level);
    double lowest = 2.0;
    size_t which = 0;
    for (size_t i = 0; i < variants.size(); ++i) {
      // A variant this level does not draw is passed over, or its rate could take the row while
      // saying nothing about the level.
      if (story ? !drawnInStoryLevels(variants[i]) : !drawnInEndlessLevel(variants[i])) continue;
      const double rate = reach.rate(i, level);
      if (rate < lowest) {
        lowest = rate;
        which = i;
      }
    }
    // The start value is still there when no variant applied; `which` would then point at variant
    // 0 by accident, so the level gets no row.
    if (lowest > 1.0) continue;
    const TaskVariant& task = variants[which];
    out << "| " << level << " | " << percent(lowest) << " | " << describeTask(task) << " (" << task.section << " / "
        << task.type << " / " << task.variant << ") |\n";
  }
}

}  // namespace levelsim
