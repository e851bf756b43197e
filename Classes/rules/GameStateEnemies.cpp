// Generals and Taoists: trapping, placing them from the hand, and their turns.
#include <algorithm>

#include "data/GameInfo.h"
#include "engine/base/Random.h"
#include "rules/GameState.h"

namespace {

// Neighbour offsets can point past the border, for example to x = -1 or y = 6, so the searches
// test this before they index a board array.
bool onBoard(int x, int y) {
  return x >= 0 && x < GameState::kBoardSize && y >= 0 && y < GameState::kBoardSize;
}

/// A General can still step or be freed through this cell: it is empty, holds a
/// Taoist (which flies away) or a jewel box (which opens at once).
bool isFreeForGenerals(UnitType unit) {
  return unit == UNIT_EMPTY || unit == UNIT_TAOIST || unit == UNIT_JEWEL_BOX;
}

/// Erases the first live entry of each dead position; a position without one is skipped.
void eraseDead(std::list<MapPoint>& live, const std::vector<MapPoint>& dead) {
  for (const MapPoint& point : dead) {
    auto it = std::find(live.begin(), live.end(), point);
    if (it != live.end()) live.erase(it);
  }
}

}  // namespace

// Linear search of the group collected so far. It is the visited mark that keeps two adjacent
// Generals from recursing into each other forever.
bool GameState::isEnemyGeneralAlreadySearch(int x, int y) const {
  return std::find(m_generalSearch.begin(), m_generalSearch.end(), MapPoint(x, y)) != m_generalSearch.end();
}

// Depth-first search over the connected Generals, starting at (x, y), on the working board. One
// free neighbour anywhere frees the whole group: the answer is true and m_generalSearch is
// emptied. On false, m_generalSearch holds the complete trapped group, with (x, y) first, for the
// caller to use and then clear. It must be empty on the outermost call, since leftover points
// would count as visited and join the group.
bool GameState::isEnemyGeneralAlive(int x, int y) {
  if (!isEnemyGeneralAlreadySearch(x, y)) m_generalSearch.push_back(MapPoint(x, y));
  for (const MapPoint& offset : NEIGHBOUR_OFFSETS) {
    const int nx = x + offset.x, ny = y + offset.y;
    if (!onBoard(nx, ny)) continue;
    const UnitType neighbour = m_tempMap[nx][ny];
    if (isFreeForGenerals(neighbour)) {
      // The whole list goes, not just this branch, because a group that can step has no members to
      // bury.
      m_generalSearch.clear();
      return true;
    }
    if (neighbour == UNIT_GENERAL && !isEnemyGeneralAlreadySearch(nx, ny)) {
      m_generalSearch.push_back(MapPoint(nx, ny));
      if (isEnemyGeneralAlive(nx, ny)) {
        m_generalSearch.clear();
        return true;
      }
    }
  }
  return false;
}

bool GameState::isEnemyGeneralAlreadyAdd(int x, int y) const {
  const MapPoint point(x, y);
  for (const std::vector<MapPoint>& group : m_trapedGenerals) {
    if (std::find(group.begin(), group.end(), point) != group.end()) return true;
  }
  return false;
}

// Collects each closed group next to (x, y) once in m_trapedGenerals and returns whether this call
// added one. The cell itself is not examined.
bool GameState::isEnemyGeneralAroundTraped(int x, int y) {
  bool found = false;
  for (const MapPoint& offset : NEIGHBOUR_OFFSETS) {
    const int nx = x + offset.x, ny = y + offset.y;
    // Two neighbours of (x, y) can belong to the same group; skipping a General that is already
    // listed keeps that group from being stored twice.
    if (!onBoard(nx, ny) || m_tempMap[nx][ny] != UNIT_GENERAL || isEnemyGeneralAlreadyAdd(nx, ny)) continue;
    if (!isEnemyGeneralAlive(nx, ny)) {
      m_trapedGenerals.push_back(m_generalSearch);
      m_generalSearch.clear();
      found = true;
    }
  }
  return found;
}

// Judges a General put from the hand. It goes on the working board first, so that both the search
// and the full-board test count it.
void GameState::judgeIfEnemyGeneral(int x, int y) {
  addMoveGains(UNIT_GENERAL);
  m_tempMap[x][y] = UNIT_GENERAL;
  m_levelUpUnit.unit = UNIT_GENERAL;
  if (isEnemyGeneralAlive(x, y)) {
    // A group can be alive on a full board, since a neighbouring Taoist or jewel box counts as
    // free. The full board then buries the enemies anyway.
    if (isTheMapFiled()) {
      doIfMapIsFiled(x, y);
    } else {
      appendPlainRecord(x, y, UNIT_GENERAL);
    }
    return;
  }
  // It walked into a closed pocket: it and every General it joined become graves.
  m_tempMap[x][y] = UNIT_REMAINS_1;
  m_judgeResult.deadEnemies.push_back(MapPoint(x, y));
  for (const MapPoint& general : m_generalSearch) {
    m_tempMap[general.x][general.y] = UNIT_REMAINS_1;
    m_deadGenerals.push_back(general);
    m_judgeResult.deadEnemies.push_back(general);
  }
  m_generalSearch.clear();
  // Merging comes after the loop, so the graves of the whole group are on the board when it looks
  // for matches.
  doNormalUnitMegre(x, y);
}

// A Taoist has no pocket test, because it flies to any empty cell; when placed, only a full board
// turns it into a grave.
void GameState::judgeIfEnemyTaoist(int x, int y) {
  addMoveGains(UNIT_TAOIST);
  m_tempMap[x][y] = UNIT_TAOIST;
  m_levelUpUnit.unit = UNIT_TAOIST;
  if (isTheMapFiled()) {
    doIfMapIsFiled(x, y);
  } else {
    appendPlainRecord(x, y, UNIT_TAOIST);
  }
}

// Handles an enemy that takes the last cell. It is not in the live lists yet, so it gets its grave
// here, separately from buryAllEnemies. The touched cell merges first, then the graves elsewhere.
void GameState::doIfMapIsFiled(int x, int y) {
  m_tempMap[x][y] = UNIT_REMAINS_1;
  m_judgeResult.deadEnemies.push_back(MapPoint(x, y));
  buryAllEnemies();
  doNormalUnitMegre(x, y);
  mergeGravesOfBuriedEnemies();
}

// Moves on the committed board, so the judged move must be committed before. Entry i of `from` and
// of `to` belong to the same General; one that cannot step has equal entries.
EnemyMoveList* GameState::enemyGeneralMove() {
  if (m_generals.empty()) return nullptr;
  m_generalMoves.from.clear();
  m_generalMoves.to.clear();
  // Generals move one after another in list order, each seeing the steps before it: if the first
  // leaves (2,2), the one at (2,3) may step into it. The reference makes the assignment below
  // update m_generals itself.
  for (MapPoint& general : m_generals) {
    m_generalMoves.from.push_back(general);
    std::vector<MapPoint> steps;
    for (const MapPoint& offset : NEIGHBOUR_OFFSETS) {
      const int nx = general.x + offset.x, ny = general.y + offset.y;
      if (onBoard(nx, ny) && m_map[nx][ny] == UNIT_EMPTY) steps.emplace_back(nx, ny);
    }
    if (!steps.empty()) {
      m_map[general.x][general.y] = UNIT_EMPTY;
      // The unsigned cast keeps the index from going negative. The old cell is emptied before this
      // line, while `general` still holds its position.
      general = steps[static_cast<unsigned long>(engine::nextRandom()) % steps.size()];
      m_map[general.x][general.y] = UNIT_GENERAL;
    }
    m_generalMoves.to.push_back(general);
  }
  return &m_generalMoves;
}

EnemyMoveList* GameState::enemyTaoistMove() {
  if (m_taoists.empty()) return nullptr;
  for (MapPoint& taoist : m_taoists) {
    m_taoistMoves.from.push_back(taoist);
    std::vector<MapPoint> landings;
    for (int x = 0; x < kBoardSize; ++x) {
      for (int y = 0; y < kBoardSize; ++y) {
        // The Taoist's own cell is occupied and so never a landing: whenever the board has an
        // empty cell, it really changes place.
        if (m_map[x][y] == UNIT_EMPTY) landings.emplace_back(x, y);
      }
    }
    if (!landings.empty()) {
      m_map[taoist.x][taoist.y] = UNIT_EMPTY;
      taoist = landings[static_cast<unsigned long>(engine::nextRandom()) % landings.size()];
      m_map[taoist.x][taoist.y] = UNIT_TAOIST;
    }
    m_taoistMoves.to.push_back(taoist);
  }
  return &m_taoistMoves;
}

// Judging only notes the dead in m_deadGenerals; the live list shrinks here, so a move that is
// judged but not made costs no General.
void GameState::deleteEnemyGeneral() { eraseDead(m_generals, m_deadGenerals); }

void GameState::deleteEnemyTaoist() { eraseDead(m_taoists, m_deadTaoists); }

// Generals put on the board less those still live: 5 placed and 2 live gives 3.
int GameState::getEnemyGeneraTrapedlNum() const { return m_generalNum - static_cast<int>(m_generals.size()); }

int GameState::getEnemyTaoistTrapedNum() const { return m_taoistNum - static_cast<int>(m_taoists.size()); }
