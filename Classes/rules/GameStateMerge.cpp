// Tap classification, judging a move on the working board, merging, and
// committing the judged move.
#include <algorithm>

#include "data/GameInfo.h"
#include "persist/PlayerState.h"
#include "rules/GameState.h"
#include "rules/SingleLevelState.h"

namespace {

// Turns taps into codes and plays the hand out on m_tempMap, a scratch copy of m_map, so that a
// preview can be thrown away. veiwTouchState tells a first tap from a confirming one through
// m_clickPoint; judgeCurrentMove then fills the gains, merge records and dead enemies; makeMove
// copies the scratch board back and pays the gains. These steps share their results through
// members, so makeMove must directly follow a judgement of the same cell, or a scratch board reset
// when a jewel box is opened.
bool onBoard(int x, int y) {
  return x >= 0 && x < GameState::kBoardSize && y >= 0 && y < GameState::kBoardSize;
}

bool contains(const std::vector<MapPoint>& points, const MapPoint& point) {
  return std::find(points.begin(), points.end(), point) != points.end();
}

// These graves are opened for coins by a second tap, so veiwTouchState and makeMove treat them
// apart from other occupied cells.
bool isJewelBoxGrave(UnitType unit) { return unit == UNIT_REMAINS_4 || unit == UNIT_REMAINS_5; }

bool isEnemy(UnitType unit) { return unit == UNIT_GENERAL || unit == UNIT_TAOIST; }

}  // namespace

bool GameState::isSelected(const MapPoint& point) const {
  return m_clickPoint != kNoPoint && m_clickPoint == point;
}

// The order of the cases matters: graves and the storage cell are tested before the hand, so a
// hammer cannot act on them. Two taps on empty (2,3) give TOUCH_NORMAL_CHOOSE and then
// TOUCH_NORMAL_CONFIRM. A tap on another occupied cell in between answers TOUCH_NOTHING and keeps
// the selection.
int GameState::veiwTouchState(const MapPoint& point) {
  const UnitType cell = m_map[point.x][point.y];
  const bool selected = isSelected(point);
  int state;
  if (isJewelBoxGrave(cell)) {
    if (m_newUnit == UNIT_STAFF) {
      m_clickPoint = kNoPoint;
      state = moveUnitByStaff(point);
    } else if (selected) {
      m_clickPoint = kNoPoint;
      state = TOUCH_JEWEL_BOX_CONFIRM;
    } else {
      m_clickPoint = point;
      state = TOUCH_JEWEL_BOX_CHOOSE;
    }
  } else if (cell == UNIT_LOCKER) {
    if (selected) {
      m_clickPoint = kNoPoint;
      state = TOUCH_LOCKER_CONFIRM;
    } else {
      m_clickPoint = point;
      // Choosing the storage cell cancels a staff move under way; the lifted unit is in no cell,
      // so it has to go back before the state is reset.
      if (m_staffState != STAFF_IDLE) {
        putBackStaffUnit();
        m_staffState = STAFF_IDLE;
      }
      state = TOUCH_LOCKER_CHOOSE;
    }
  } else if (m_newUnit == UNIT_HAMMER) {
    state = trapUnitByHammer(point);
  } else if (m_newUnit == UNIT_STAFF) {
    m_clickPoint = kNoPoint;
    state = moveUnitByStaff(point);
  } else if (cell != UNIT_EMPTY) {
    state = TOUCH_NOTHING;
  } else if (selected) {
    m_clickPoint = kNoPoint;
    state = TOUCH_NORMAL_CONFIRM;
  } else {
    m_clickPoint = point;
    state = TOUCH_NORMAL_CHOOSE;
  }
  m_touchState = state;
  return state;
}

// The result returned by judgeCurrentMove points at m_judgeResult, so clearing here also empties
// what an earlier caller still holds.
void GameState::clearResult() {
  m_moveScore = 0;
  m_moveGold = 0;
  m_movePower = 0;
  m_generalMoves.from.clear();
  m_generalMoves.to.clear();
  m_taoistMoves.from.clear();
  m_taoistMoves.to.clear();
  m_generalSearch.clear();
  m_trapedGenerals.clear();
  m_judgeResult.levelUpUnits.clear();
  m_judgeResult.deadEnemies.clear();
  m_levelUpUnit.mergedGroups.clear();
  m_searchPoints.clear();
  m_deadGenerals.clear();
  m_deadTaoists.clear();
}

void GameState::resetGameTempMap() {
  for (int x = 0; x < kBoardSize; ++x) {
    for (int y = 0; y < kBoardSize; ++y) m_tempMap[x][y] = m_map[x][y];
  }
}

// Returns null for an occupied cell unless the hand is the hammer; by then the gains are already
// zero and the working board equals the committed one.
JudgeResult* GameState::judgeCurrentMove(int x, int y) {
  resetGameTempMap();
  clearResult();
  if (m_newUnit != UNIT_HAMMER && m_map[x][y] != UNIT_EMPTY) return nullptr;
  switch (m_newUnit) {
    case UNIT_GENERAL: judgeIfEnemyGeneral(x, y); break;
    case UNIT_TAOIST: judgeIfEnemyTaoist(x, y); break;
    case UNIT_RUBY: judgeIfRuby(x, y); break;
    case UNIT_HAMMER: judgeIfHammer(x, y); break;
    case UNIT_STAFF: judgeIfStaff(x, y); break;
    default: judgeifNormalUnit(x, y); break;
  }
  m_judgeResult.gameOver = isGameOver();
  return &m_judgeResult;
}

void GameState::addMoveGains(UnitType unit) {
  m_moveScore += GameInfo::getScore(unit);
  m_moveGold += GameInfo::getGold(unit);
  m_movePower += GameInfo::getPower(unit);
}

// Records a unit that did not merge. The caller must have set m_levelUpUnit.unit beforehand.
void GameState::appendPlainRecord(int x, int y, UnitType result) {
  m_levelUpUnit.point = MapPoint(x, y);
  m_levelUpUnit.result = result;
  m_judgeResult.levelUpUnits.push_back(m_levelUpUnit);
  m_levelUpUnit.mergedGroups.clear();
}

void GameState::judgeifNormalUnit(int x, int y) {
  m_tempMap[x][y] = m_newUnit;
  m_levelUpUnit.unit = m_newUnit;
  addMoveGains(m_newUnit);
  doAllUnitMegre(x, y);
}

// Flood fill over equal neighbours. m_searchPoints is both the result and the visited list, so it
// must be empty before the first call, and the contains test is what ends the recursion.
void GameState::judgeMegreLevel(int x, int y) {
  const MapPoint start(x, y);
  if (!contains(m_searchPoints, start)) m_searchPoints.push_back(start);
  for (const MapPoint& offset : NEIGHBOUR_OFFSETS) {
    const MapPoint next(x + offset.x, y + offset.y);
    if (!onBoard(next.x, next.y) || m_tempMap[next.x][next.y] != m_tempMap[x][y]) continue;
    if (contains(m_searchPoints, next)) continue;
    m_searchPoints.push_back(next);
    judgeMegreLevel(next.x, next.y);
  }
}

// Merges into (x, y) repeatedly, since the new unit may complete another group: a third A beside
// two Bs becomes a B, and three Bs merge again. A record is appended even when nothing merged,
// which lets callers read levelUpUnits.front() for the placed unit.
void GameState::doNormalUnitMegre(int x, int y) {
  const MapPoint cell(x, y);
  for (;;) {
    judgeMegreLevel(x, y);
    const int groupSize = static_cast<int>(m_searchPoints.size());
    const UnitType unit = m_tempMap[x][y];
    if (groupSize < 3 || unit == UNIT_EMPTY || isEnemy(unit)) break;

    const UnitType merged = GameInfo::getNextLevel(unit);
    m_tempMap[x][y] = merged;
    // Three units earn the new unit's full score; every unit beyond three adds 10 %.
    m_moveScore = static_cast<int>(m_moveScore + (1.0 + 0.1 * (groupSize - 3)) * GameInfo::getScore(merged));
    m_moveGold += GameInfo::getGold(merged);
    m_movePower += GameInfo::getPower(merged);
    for (const MapPoint& member : m_searchPoints) {
      if (member != cell) m_tempMap[member.x][member.y] = UNIT_EMPTY;
    }
    m_levelUpUnit.mergedGroups.push_back(m_searchPoints);
    m_searchPoints.clear();
  }
  // The search that ended the loop left its points behind; they would count towards the next
  // group.
  m_searchPoints.clear();
  m_levelUpUnit.point = cell;
  m_levelUpUnit.result = m_tempMap[x][y];
  m_judgeResult.levelUpUnits.push_back(m_levelUpUnit);
  m_levelUpUnit.mergedGroups.clear();
}

void GameState::buryAllEnemies() {
  for (const MapPoint& taoist : m_taoists) {
    m_tempMap[taoist.x][taoist.y] = UNIT_REMAINS_1;
    m_judgeResult.deadEnemies.push_back(taoist);
    m_deadTaoists.push_back(taoist);
  }
  for (const MapPoint& general : m_generals) {
    m_tempMap[general.x][general.y] = UNIT_REMAINS_1;
    m_judgeResult.deadEnemies.push_back(general);
    m_deadGenerals.push_back(general);
  }
}

// Runs only after every listed enemy is a grave, so groups are complete. Going backwards puts the
// merged grave where the latest listed enemy stood; cells already absorbed by an earlier merge are
// skipped.
void GameState::mergeGravesOfBuriedEnemies() {
  for (const std::list<MapPoint>* enemies : {&m_taoists, &m_generals}) {
    for (auto it = enemies->rbegin(); it != enemies->rend(); ++it) {
      if (m_tempMap[it->x][it->y] != UNIT_REMAINS_1) continue;
      m_levelUpUnit.unit = UNIT_REMAINS_1;
      doNormalUnitMegre(it->x, it->y);
    }
  }
}

void GameState::doAllUnitMegre(int x, int y) {
  doNormalUnitMegre(x, y);
  // Tested after the merge, which may have freed cells. On a full board all listed enemies die, so
  // the search for trapped Generals is not needed.
  if (isTheMapFiled()) {
    buryAllEnemies();
    mergeGravesOfBuriedEnemies();
    return;
  }
  if (!isEnemyGeneralAroundTraped(x, y)) return;
  for (const std::vector<MapPoint>& group : m_trapedGenerals) {
    // The group's graves merge where its most recently arrived General stood.
    MapPoint anchor(0, 0);
    for (auto it = m_generals.rbegin(); it != m_generals.rend(); ++it) {
      if (contains(group, *it)) {
        anchor = *it;
        break;
      }
    }
    // Read before the loop below turns the anchor into a grave, so the record names the unit that
    // died.
    m_levelUpUnit.unit = m_tempMap[anchor.x][anchor.y];
    for (const MapPoint& general : group) {
      m_judgeResult.deadEnemies.push_back(general);
      m_tempMap[general.x][general.y] = UNIT_REMAINS_1;
      m_deadGenerals.push_back(general);
    }
    doNormalUnitMegre(anchor.x, anchor.y);
  }
}

// Tries each neighbour's unit in the ruby's place and keeps the one with the highest score. The
// comparison is strict, so gains of 0, 40 and 40 choose the second neighbour; if nothing scores,
// the ruby becomes a stone.
void GameState::judgeIfRuby(int x, int y) {
  int bestGain = 0;
  UnitType bestUnit = UNIT_EMPTY;
  for (const MapPoint& offset : NEIGHBOUR_OFFSETS) {
    const int nx = x + offset.x, ny = y + offset.y;
    if (!onBoard(nx, ny)) continue;
    const UnitType trial = m_tempMap[nx][ny];
    // The storage cell is a neighbour like any other, but a ruby must never
    // become a second one: when filling the board buried enemies, that trial
    // could win on their graves alone.
    if (trial == UNIT_EMPTY || trial == UNIT_LOCKER) continue;
    m_tempMap[x][y] = trial;
    doAllUnitMegre(x, y);
    if (m_judgeResult.levelUpUnits.front().result == UNIT_JEWEL_BOX) {
      // This bonus only weighs the trial; clearResult wipes it before the chosen unit is judged
      // for real.
      m_moveScore += GameInfo::getScore(UNIT_MAIN_9) + 1;
    }
    if (m_moveScore > bestGain) {
      bestGain = m_moveScore;
      bestUnit = trial;
    }
    clearResult();
    resetGameTempMap();
  }
  const UnitType chosen = bestGain == 0 ? UNIT_STONE_1 : bestUnit;
  m_levelUpUnit.unit = chosen;
  m_tempMap[x][y] = chosen;
  doAllUnitMegre(x, y);
}

int GameState::makeMove(int x, int y) {
  const bool staffMove = m_newUnit == UNIT_STAFF;
  // Taken before anything changes, for undo. In a staff move the unit has already been lifted, so
  // a board recorded here would lack it.
  if (!staffMove) recoredCurrentMove();
  // Opening a box returns early: it costs no strength, counts as no move and keeps the hand, and
  // the caller pays the coins.
  if (isJewelBoxGrave(m_tempMap[x][y]) && m_touchState == TOUCH_JEWEL_BOX_CONFIRM) {
    m_map[x][y] = UNIT_EMPTY;
    // The working board follows the committed one after every commit; a
    // preview left in it would count as taken cells in the next checks.
    resetGameTempMap();
    return 1;
  }
  const auto& records = m_judgeResult.levelUpUnits;
  if (!records.empty() && records.front().result == UNIT_JEWEL_BOX) {
    // The view opens the box at once, so it never stays on the board.
    m_tempMap[x][y] = UNIT_EMPTY;
  }
  if (m_newUnit == UNIT_GENERAL) ++m_generalNum;
  if (m_newUnit == UNIT_TAOIST) ++m_taoistNum;
  if (!staffMove) {
    // Looks at the judged board rather than the hand, so an enemy that died on arrival is counted
    // above but never listed.
    if (m_tempMap[x][y] == UNIT_GENERAL) m_generals.push_back(MapPoint(x, y));
    if (m_tempMap[x][y] == UNIT_TAOIST) m_taoists.push_back(MapPoint(x, y));
  }
  deleteEnemyGeneral();
  deleteEnemyTaoist();
  for (int cx = 0; cx < kBoardSize; ++cx) {
    for (int cy = 0; cy < kBoardSize; ++cy) m_map[cx][cy] = m_tempMap[cx][cy];
  }
  ++m_moveNum;
  if (currentLevel() != SingleLevelState::kTutorialLevel) m_playerState.addStrength(-1);
  m_playerState.addScore(m_moveScore);
  m_playerState.addGold(m_moveGold);
  m_playerState.addPower(m_movePower);
  if (m_gameMode == GAME_MODE_SINGLE_LEVEL) m_level.checkTask(&m_judgeResult, *this);
  // Comes last because the checks above still need the played unit in m_newUnit, and the draw
  // depends on the empty cells left by this move.
  setNewUnit();
  return 1;
}
