#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "LevelSummary.h"
#include "TaskReach.h"

namespace levelsim {

/// How the figures were made, for the line above each table.
struct RunSettings {
  std::string policy;
  int games = 0;
  long seed = 0;
  int maxMoves = 0;
};

/// The per-level table in Markdown, with a line saying how it was made.
void writeLevelMarkdown(std::ostream& out, const RunSettings& settings, const std::vector<LevelSummary>& levels);

/// The per-level table as CSV, one header line and one line per level.
void writeLevelCsv(std::ostream& out, const std::vector<LevelSummary>& levels);

/// One line per task variant: where it can come up, and how often it was
/// completed in the story levels played (the worst level and the mean) and
/// in the endless level.
void writeTaskMarkdown(std::ostream& out, const RunSettings& settings, const TaskReach& reach);

/// Per level played, the task variant it can draw that was completed least
/// often, and how often.
void writeLowestTaskMarkdown(std::ostream& out, const TaskReach& reach);

}  // namespace levelsim
