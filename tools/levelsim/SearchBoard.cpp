/*
 * Plays moves on a compact board for the search. play() checks the target cell, lets a Work judge
 * the move on a copy of the cells, and reads the outcome from it; the board changes only on
 * commit, when the cells are copied back and the enemy lists updated. enemyTurns() then moves the
 * enemies directly on the board. The lists m_generals and m_taoists must match the cells and keep
 * their order, newest last, because the merging of graves depends on it.
 */
#include "SearchBoard.h"

#include <algorithm>
#include <cstring>

#include "data/GameInfo.h"

namespace levelsim {
namespace {

/// Each cell's neighbours in the rules' order (up, right, down, left); -1 off the board.
struct NeighbourTable {
  int8_t cells[kCellCount][4];

  NeighbourTable() {
    for (int x = 0; x < kBoardSize; ++x) {
      for (int y = 0; y < kBoardSize; ++y) {
        for (int side = 0; side < 4; ++side) {
          const int nx = x + NEIGHBOUR_OFFSETS[side].x, ny = y + NEIGHBOUR_OFFSETS[side].y;
          cells[x * kBoardSize + y][side] = static_cast<int8_t>(onBoard(nx, ny) ? nx * kBoardSize + ny : -1);
        }
      }
    }
  }
};

const NeighbourTable kNeighbours;

bool isEnemyCell(uint8_t unit) { return unit == UNIT_GENERAL || unit == UNIT_TAOIST; }

/// A General can still step or be freed through this cell.
bool isFreeForGenerals(uint8_t unit) { return unit == UNIT_EMPTY || unit == UNIT_TAOIST || unit == UNIT_JEWEL_BOX; }

}  // namespace

/// One judgement on a working copy of the cells, as the rules judge on theirs.
struct SearchBoard::Work {
  // Its enemy lists show the state before the move, so an enemy being placed is not in them.
  const SearchBoard& board;
  uint8_t cells[kCellCount];
  int score = 0;
  bool dead[kCellCount];
  int deadCount = 0;
  bool haveFirst = false;
  UnitType firstResult = UNIT_EMPTY;  ///< the cell's own record, the first one written
  int firstSteps = 0;

  explicit Work(const SearchBoard& from) : board(from) { reset(); }

  // Every field must go back to its start, as ruby() runs several trials on one Work. A
  // `haveFirst` left set would make the next trial report the result of the one before.
  void reset() {
    std::memcpy(cells, board.m_cells, sizeof cells);
    std::memset(dead, 0, sizeof dead);
    score = 0;
    deadCount = 0;
    haveFirst = false;
    firstResult = UNIT_EMPTY;
    firstSteps = 0;
  }

  bool filled() const { return std::find(cells, cells + kCellCount, UNIT_EMPTY) == cells + kCellCount; }

  // Later calls are ignored, so merges at other cells cannot replace the result of the played
  // cell. It reads the cell as it stands, and so must follow that cell's merge.
  void record(int cell, int steps) {
    if (haveFirst) return;
    haveFirst = true;
    firstResult = static_cast<UnitType>(cells[cell]);
    firstSteps = steps;
  }

  // Turns the cell into a grave and counts it once, however often it is buried.
  void bury(int cell) {
    cells[cell] = UNIT_REMAINS_1;
    if (!dead[cell]) {
      dead[cell] = true;
      ++deadCount;
    }
  }

  /// The cells joined to `start` by equal units; returns their number.
  int group(int start, uint8_t* members) const {
    const uint8_t unit = cells[start];
    bool seen[kCellCount] = {};
    int count = 0;
    members[count++] = static_cast<uint8_t>(start);
    seen[start] = true;
    // `members` serves as the queue of a breadth-first search too: cells are appended behind
    // `next` until no new equal neighbour turns up.
    for (int next = 0; next < count; ++next) {
      for (int8_t neighbour : kNeighbours.cells[members[next]]) {
        if (neighbour < 0 || seen[neighbour] || cells[neighbour] != unit) continue;
        seen[neighbour] = true;
        members[count++] = static_cast<uint8_t>(neighbour);
      }
    }
    return count;
  }

  // Merges at `cell` for as long as its group has three or more units. The result stays at `cell`
  // and may complete the next group: three equal units beside two of the next level give two
  // steps. Each unit beyond three adds a tenth, so a group of five earns 1.2 times the merged
  // unit's score. Each pass empties at least two cells, which ends the loop.
  void normalMerge(int cell) {
    int steps = 0;
    uint8_t members[kCellCount];
    for (;;) {
      const uint8_t unit = cells[cell];
      if (unit == UNIT_EMPTY || isEnemyCell(unit)) break;
      const int size = group(cell, members);
      if (size < 3) break;
      const UnitType merged = GameInfo::getNextLevel(static_cast<UnitType>(unit));
      cells[cell] = static_cast<uint8_t>(merged);
      // The same arithmetic as the rules, so the sums round the same way.
      score = static_cast<int>(score + (1.0 + 0.1 * (size - 3)) * GameInfo::getScore(merged));
      for (int i = 0; i < size; ++i) {
        if (members[i] != cell) cells[members[i]] = UNIT_EMPTY;
      }
      ++steps;
    }
    record(cell, steps);
  }

  /// The General group of `start` when it has no free side left; 0 when it has one.
  int trappedGroup(int start, uint8_t* members) const {
    // One free side anywhere saves the whole group. `members` is filled even when the answer is 0.
    const int size = group(start, members);
    for (int i = 0; i < size; ++i) {
      for (int8_t neighbour : kNeighbours.cells[members[i]]) {
        if (neighbour >= 0 && isFreeForGenerals(cells[neighbour])) return 0;
      }
    }
    return size;
  }

  /// The rules' anchor of a boxed-in group: where its latest General stood.
  int anchorOf(const uint8_t* members, int size) const {
    // Searching from the back finds the newest General: with the list 4, 9, 7 and the group 4, 9
    // the anchor is 9.
    for (int i = board.m_generalCount - 1; i >= 0; --i) {
      if (std::find(members, members + size, board.m_generals[i]) != members + size) return board.m_generals[i];
    }
    return 0;
  }

  /// Generals next to `cell` with no way out become graves; each group's graves
  /// merge at its anchor when `mergeAtAnchors`.
  void buryTrappedAround(int cell, bool mergeAtAnchors) {
    // There are at most four groups, one per side. All are judged before the first is buried,
    // because a merge of graves empties cells and could give a later group a free side.
    uint8_t groups[4][kCellCount];
    int sizes[4] = {};
    int groupCount = 0;
    bool inGroup[kCellCount] = {};
    for (int8_t neighbour : kNeighbours.cells[cell]) {
      // A group that touches `cell` on two sides is taken once.
      if (neighbour < 0 || cells[neighbour] != UNIT_GENERAL || inGroup[neighbour]) continue;
      const int size = trappedGroup(neighbour, groups[groupCount]);
      if (size == 0) continue;
      for (int i = 0; i < size; ++i) inGroup[groups[groupCount][i]] = true;
      sizes[groupCount++] = size;
    }
    for (int g = 0; g < groupCount; ++g) {
      const int anchor = anchorOf(groups[g], sizes[g]);
      for (int i = 0; i < sizes[g]; ++i) bury(groups[g][i]);
      if (mergeAtAnchors) normalMerge(anchor);
    }
  }

  void buryAll() {
    for (int i = 0; i < board.m_taoistCount; ++i) bury(board.m_taoists[i]);
    for (int i = 0; i < board.m_generalCount; ++i) bury(board.m_generals[i]);
  }

  // Runs newest first, Taoists before Generals. A cell that no longer holds a plain grave was used
  // up or raised by an earlier merge and is skipped.
  void mergeGravesOfBuried() {
    for (int i = board.m_taoistCount - 1; i >= 0; --i) {
      if (cells[board.m_taoists[i]] == UNIT_REMAINS_1) normalMerge(board.m_taoists[i]);
    }
    for (int i = board.m_generalCount - 1; i >= 0; --i) {
      if (cells[board.m_generals[i]] == UNIT_REMAINS_1) normalMerge(board.m_generals[i]);
    }
  }

  // The board is tested after the merge, since a merge frees cells and so can save the enemies. On
  // a full board all of them die, which makes the search for trapped groups needless.
  void allMerge(int cell) {
    normalMerge(cell);
    if (filled()) {
      buryAll();
      mergeGravesOfBuried();
      return;
    }
    buryTrappedAround(cell, true);
  }

  // The new enemy is buried by hand because the lists lack it. All graves are laid before the
  // first merge, so that the one at `cell` can take in its neighbours and is the one recorded.
  void filledAfterEnemy(int cell) {
    bury(cell);
    buryAll();
    normalMerge(cell);
    mergeGravesOfBuried();
  }

  void placeGeneral(int cell) {
    score += GameInfo::getScore(UNIT_GENERAL);
    cells[cell] = UNIT_GENERAL;
    uint8_t members[kCellCount];
    const int trapped = trappedGroup(cell, members);
    if (trapped == 0) {
      // A full board is possible here, as a Taoist or a jewel box beside the group also counts as
      // a free side.
      if (filled()) {
        filledAfterEnemy(cell);
      } else {
        record(cell, 0);
      }
      return;
    }
    // It walked into a closed pocket: it and every General it joined become graves.
    for (int i = 0; i < trapped; ++i) bury(members[i]);
    normalMerge(cell);
  }

  // A Taoist can land on any empty cell, so nothing but a full board kills it.
  void placeTaoist(int cell) {
    score += GameInfo::getScore(UNIT_TAOIST);
    cells[cell] = UNIT_TAOIST;
    if (filled()) {
      filledAfterEnemy(cell);
    } else {
      record(cell, 0);
    }
  }

  void hammer(int cell) {
    const uint8_t target = cells[cell];
    if (!isEnemyCell(target)) {
      // Removing an ordinary unit costs its score, so the move's score can be negative.
      score -= GameInfo::getScore(static_cast<UnitType>(target));
      cells[cell] = UNIT_EMPTY;
      record(cell, 0);
      return;
    }
    score += GameInfo::getScore(UNIT_REMAINS_1);
    bury(cell);
    // The new grave may close the last free side of Generals next to it, for instance where a
    // Taoist stood. Their graves are not merged separately, because they join the merge at `cell`
    // below.
    buryTrappedAround(cell, false);
    normalMerge(cell);
  }

  // Tries the unit of each neighbour and keeps the one with the highest gain, the earlier one on a
  // tie. The unit's own score is not added, so a trial without a merge gains 0; if none gains, the
  // ruby becomes UNIT_STONE_1.
  void ruby(int cell) {
    int bestGain = 0;
    uint8_t bestUnit = UNIT_EMPTY;
    for (int8_t neighbour : kNeighbours.cells[cell]) {
      if (neighbour < 0) continue;
      const uint8_t trial = cells[neighbour];
      if (trial == UNIT_EMPTY || trial == UNIT_LOCKER) continue;
      cells[cell] = trial;
      allMerge(cell);
      // This bonus only steers the choice towards a jewel box; reset() wipes it, and the final run
      // scores without it.
      if (firstResult == UNIT_JEWEL_BOX) score += GameInfo::getScore(UNIT_MAIN_9) + 1;
      if (score > bestGain) {
        bestGain = score;
        bestUnit = trial;
      }
      reset();
    }
    cells[cell] = bestGain == 0 ? static_cast<uint8_t>(UNIT_STONE_1) : bestUnit;
    allMerge(cell);
  }

  void normal(int cell, UnitType unit) {
    score += GameInfo::getScore(unit);
    cells[cell] = static_cast<uint8_t>(unit);
    allMerge(cell);
  }
};

// The array does not tell which enemy came last, so they are listed by cell index and the highest
// cell counts as the newest.
SearchBoard::SearchBoard(const UnitType* board) {
  for (int i = 0; i < kCellCount; ++i) {
    m_cells[i] = static_cast<uint8_t>(board[i]);
    if (board[i] == UNIT_GENERAL) m_generals[m_generalCount++] = static_cast<uint8_t>(i);
    if (board[i] == UNIT_TAOIST) m_taoists[m_taoistCount++] = static_cast<uint8_t>(i);
  }
}

int SearchBoard::emptyCells() const {
  return static_cast<int>(std::count(m_cells, m_cells + kCellCount, UNIT_EMPTY));
}

// Returns an untouched SearchMove when the move is not allowed. A hammer needs an occupied cell
// that is neither a locker nor an openable box; other units need an empty one.
SearchMove SearchBoard::play(int index, UnitType unit, bool commit) {
  SearchMove move;
  if (unit == UNIT_STAFF) return move;
  if (unit == UNIT_HAMMER) {
    const uint8_t target = m_cells[index];
    if (target == UNIT_EMPTY || target == UNIT_LOCKER || isOpenableBox(static_cast<UnitType>(target))) return move;
  } else if (m_cells[index] != UNIT_EMPTY) {
    return move;
  }
  Work work(*this);
  switch (unit) {
    case UNIT_GENERAL: work.placeGeneral(index); break;
    case UNIT_TAOIST: work.placeTaoist(index); break;
    case UNIT_RUBY: work.ruby(index); break;
    case UNIT_HAMMER: work.hammer(index); break;
    default: work.normal(index, unit); break;
  }
  move.legal = true;
  move.score = work.score;
  move.mergeSteps = work.firstSteps;
  move.deadEnemies = work.deadCount;
  // Looks at the played cell's own result, so a box formed at another anchor does not count.
  move.jewelBox = work.firstResult == UNIT_JEWEL_BOX;
  move.filled = work.filled();
  move.result = static_cast<UnitType>(work.cells[index]);
  if (!commit) return move;

  // A jewel box opens at once and leaves the board.
  if (move.jewelBox) work.cells[index] = UNIT_EMPTY;
  // The new enemy is appended last, as the newest. This tests the cell rather than `unit`, so it
  // also covers a ruby that took an enemy's form and leaves out an enemy that died on landing.
  if (work.cells[index] == UNIT_GENERAL) m_generals[m_generalCount++] = static_cast<uint8_t>(index);
  if (work.cells[index] == UNIT_TAOIST) m_taoists[m_taoistCount++] = static_cast<uint8_t>(index);
  // An enemy whose cell no longer holds it was buried.
  m_generalCount = static_cast<int>(
      std::remove_if(m_generals, m_generals + m_generalCount, [&](uint8_t cell) { return work.cells[cell] != UNIT_GENERAL; }) -
      m_generals);
  m_taoistCount = static_cast<int>(
      std::remove_if(m_taoists, m_taoists + m_taoistCount, [&](uint8_t cell) { return work.cells[cell] != UNIT_TAOIST; }) -
      m_taoists);
  std::memcpy(m_cells, work.cells, sizeof m_cells);
  // Read again because an opened box has left the cell empty; without commit the result still
  // names the box.
  move.result = static_cast<UnitType>(m_cells[index]);
  return move;
}

// Each move is written to the board at once, so later enemies see cells already taken or vacated.
// Generals go first, one step each, then Taoists jump.
void SearchBoard::enemyTurns(Random& random) {
  for (int i = 0; i < m_generalCount; ++i) {
    int steps[4];
    int count = 0;
    for (int8_t neighbour : kNeighbours.cells[m_generals[i]]) {
      if (neighbour >= 0 && m_cells[neighbour] == UNIT_EMPTY) steps[count++] = neighbour;
    }
    // A blocked General stays put and uses no random number; the test also keeps the modulo below
    // from dividing by zero.
    if (count == 0) continue;
    m_cells[m_generals[i]] = UNIT_EMPTY;
    // With three possible steps a draw of 7 picks index 1, the second one.
    m_generals[i] = static_cast<uint8_t>(steps[random() % static_cast<unsigned>(count)]);
    m_cells[m_generals[i]] = UNIT_GENERAL;
  }
  for (int i = 0; i < m_taoistCount; ++i) {
    int landings[kCellCount];
    int count = 0;
    // The Taoist still stands on its cell during this scan, so it cannot land where it started.
    for (int cell = 0; cell < kCellCount; ++cell) {
      if (m_cells[cell] == UNIT_EMPTY) landings[count++] = cell;
    }
    if (count == 0) continue;
    m_cells[m_taoists[i]] = UNIT_EMPTY;
    m_taoists[i] = static_cast<uint8_t>(landings[random() % static_cast<unsigned>(count)]);
    m_cells[m_taoists[i]] = UNIT_TAOIST;
  }
}

}  // namespace levelsim
