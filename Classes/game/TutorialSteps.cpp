/*
 * Holds the tutorial's script as data: a table of taps in order, three hints that stand outside
 * the table, and the geometry that maps a board cell to design units. A row's index is its step
 * number, so inserting a row renumbers the ones behind it. The hint list is derived from the table
 * and the hit test from the rectangle function, so an edit to either source carries over.
 */
#include "game/TutorialSteps.h"

namespace {

constexpr float kCellSide = 70.0f;
constexpr float kBoardLeft = 80.0f;
constexpr float kBoardBottom = 15.0f;

}  // namespace

const TutorialHint kTutorialWelcomeHint{59, {570.0f, 265.0f}};
const TutorialHint kTutorialStoreHint{66, {290.0f, 310.0f}};
const TutorialHint kTutorialPurchaseHint{67, {295.0f, 295.0f}};

// Where a row marks a cell, the next two rows both tap that cell: row 2 marks (0, 5), and rows 3
// and 4 take it. Each PAUSE row directly follows a row that starts the pause. Keep these links
// when editing rows.
const std::vector<TutorialStep>& tutorialSteps() {
  using G = TutorialGuard;
  using E = TutorialExtra;
  const MapPoint none(-1, -1);
  const engine::Point stay(-1.0f, -1.0f);
  const engine::Point noText(0.0f, 0.0f);
  // The first moves teach placing and merging, the storage and the General;
  // the store detour follows step 8; the last moves use the hammer kept in
  // storage on the General.
  static const std::vector<TutorialStep> steps = {
      // tap    guard     unmark hand        text text at      marker  pass   pause  extra
      {none,    G::NONE,  false, {325, 320}, 60, {365, 295}, {3, 3}, false, false, E::NONE},        // 0
      {{3, 3},  G::NONE,  true,  stay,       61, {365, 315}, none,   true,  false, E::NONE},        // 1
      {{3, 3},  G::NONE,  false, {115, 460}, 62, {155, 230}, {0, 5}, true,  true,  E::NONE},        // 2
      {{0, 5},  G::PAUSE, true,  stay,       0,  noText,     none,   true,  false, E::NONE},        // 3
      {{0, 5},  G::NONE,  false, {255, 250}, 63, {295, 225}, {2, 2}, true,  true,  E::NONE},        // 4
      {{2, 2},  G::PAUSE, true,  stay,       0,  noText,     none,   true,  false, E::NONE},        // 5
      {{2, 2},  G::NONE,  true,  {325, 115}, 64, {365, 90},  {3, 0}, true,  true,  E::NONE},        // 6
      {{3, 0},  G::PAUSE, true,  stay,       0,  noText,     none,   true,  false, E::NONE},        // 7
      {{3, 0},  G::NONE,  false, {640, 160}, 65, {570, 200}, none,   true,  false, E::OPEN_STORE},  // 8
      {{2, 3},  G::STORE, true,  stay,       0,  noText,     none,   true,  false, E::NONE},        // 9
      {{2, 3},  G::NONE,  false, {395, 110}, 68, {435, 85},  {4, 0}, true,  true,  E::NONE},        // 10
      {{4, 0},  G::PAUSE, true,  stay,       0,  noText,     none,   true,  true,  E::NONE},        // 11
      {{4, 0},  G::NONE,  false, {115, 450}, 69, {155, 300}, {0, 5}, true,  true,  E::NONE},        // 12
      {{0, 5},  G::PAUSE, true,  stay,       0,  noText,     none,   true,  true,  E::NONE},        // 13
      {{0, 5},  G::NONE,  false, {325, 115}, 70, {365, 90},  {3, 0}, true,  true,  E::NONE},        // 14
      {{3, 0},  G::PAUSE, true,  stay,       0,  noText,     none,   true,  true,  E::NONE},        // 15
      {{3, 0},  G::NONE,  false, {560, 160}, 71, {580, 135}, none,   true,  true,  E::OPEN_MAP},    // 16
  };
  return steps;
}

std::vector<TutorialHint> tutorialHints() {
  std::vector<TutorialHint> hints{kTutorialWelcomeHint};
  for (const TutorialStep& step : tutorialSteps()) {
    if (step.text != 0) hints.push_back({step.text, step.textAt});
    // The two store hints follow the step's own: 65, then 66 and 67, before step 10 adds 68.
    if (step.extra == TutorialExtra::OPEN_STORE) {
      hints.push_back(kTutorialStoreHint);
      hints.push_back(kTutorialPurchaseHint);
    }
  }
  return hints;
}

engine::Rect tutorialCellRect(int x, int y) {
  // Cell (3, 3) starts at x = 80 + 70 * 3 = 290 and y = 15 + 70 * 3 = 225. The cell is not range
  // checked: (-1, -1) gives a rectangle at (10, -55), so the "tap anywhere" value has to be
  // handled before the hit test.
  return engine::Rect(kBoardLeft + kCellSide * static_cast<float>(x), kBoardBottom + kCellSide * static_cast<float>(y),
                      kCellSide, kCellSide);
}

bool tutorialCellContains(const MapPoint& cell, const engine::Point& design) {
  const engine::Rect rect = tutorialCellRect(cell.x, cell.y);
  // x = 360 belongs to column 4 and not to column 3, so neighbouring cells share no point.
  return design.x >= rect.origin.x && design.x < rect.origin.x + rect.size.width && design.y >= rect.origin.y &&
         design.y < rect.origin.y + rect.size.height;
}
