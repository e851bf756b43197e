// The unit in hand: drawing it, the tutorial stack, storage, the hammer and the
// staff, the bought props, and the one-step undo.
#include "data/GameInfo.h"
#include "engine/base/Random.h"
#include "persist/PlayerState.h"
#include "rules/GameState.h"

namespace {

// Stops at the cap, 2^30, because one more doubling would give 2^31 and overflow a 32-bit int.
int doubledDivisor(int divisor) {
  return divisor >= GameState::kMaxToolChanceDivisor ? GameState::kMaxToolChanceDivisor : divisor * 2;
}

/// The unit a shown look stands for on the board.
UnitType boardUnitOf(UnitType shown) {
  if (shown == UNIT_GENERAL_LADY) return UNIT_GENERAL;
  if (shown == UNIT_TAOIST_MAN) return UNIT_TAOIST;
  return shown;
}

}  // namespace

// Preset units come before any draw. Otherwise a tool is possible only at exactly 8 or exactly 3
// empty cells of the working board, and all other draws go to GameInfo with the current hand as
// input.
void GameState::setNewUnit() {
  if (!m_presetUnits.empty()) {
    m_newUnit = m_presetUnits.top();
    m_presetUnits.pop();
    return;
  }
  bool tool = false;
  const int blank = countMapBlankSpace();
  if (blank == 8) {
    // Doubled before the draw: from the starting value 1, the first check has a chance of 1 in 2,
    // the next 1 in 4.
    m_toolChance8 = doubledDivisor(m_toolChance8);
    tool = engine::nextRandom() % m_toolChance8 == 0;
  } else if (blank == 3) {
    // Here the draw uses the divisor from before the doubling, and two results win: 2 in 3 at
    // first, then 2 in 6. At the cap the product is 3 * 2^30, which needs the long long.
    const long long divisor = 3LL * m_toolChance3;
    m_toolChance3 = doubledDivisor(m_toolChance3);
    const long long draw = engine::nextRandom() % divisor;
    tool = draw == 0 || draw == 1;
  }
  if (tool) {
    m_newUnit = engine::nextRandom() % 2 == 1 ? UNIT_RUBY : UNIT_HAMMER;
    return;
  }
  m_newUnit = GameInfo::shareGameInfo()->getNewUnit(m_newUnit);
}

// The stack hands out the last one pushed first, so after UNIT_MAIN_1 come the hammer,
// UNIT_MAIN_2, the General and the Taoist.
void GameState::setTutorialUnit() {
  for (UnitType unit : {UNIT_TAOIST, UNIT_GENERAL, UNIT_MAIN_2, UNIT_HAMMER}) m_presetUnits.push(unit);
  m_newUnit = UNIT_MAIN_1;
}

// The lady and man looks are stored as plain General and Taoist, the values that the board rules
// compare with. With an empty storage there is nothing to swap back, so the next unit is drawn.
UnitType GameState::exchangeUnit(UnitType shown) {
  const UnitType stored = m_lockerUnit;
  m_lockerUnit = boardUnitOf(shown);
  if (stored != UNIT_EMPTY) {
    m_newUnit = stored;
  } else {
    setNewUnit();
  }
  return m_newUnit;
}

// The first tap on a unit selects it, a second on the same cell confirms, and a tap on another
// unit moves the selection. An empty cell leaves the selection as it was. The board is not changed
// here.
int GameState::trapUnitByHammer(const MapPoint& point) {
  if (m_map[point.x][point.y] == UNIT_EMPTY) return TOUCH_NOTHING;
  if (isSelected(point)) {
    m_clickPoint = kNoPoint;
    return TOUCH_HAMMER_CONFIRM;
  }
  m_clickPoint = point;
  return TOUCH_HAMMER_CHOOSE;
}

// On an ordinary unit the hammer leaves an empty cell and a negative score gain, with no merge. On
// an enemy it leaves a grave, which can close in neighbouring Generals and then merges.
void GameState::judgeIfHammer(int x, int y) {
  const UnitType target = m_tempMap[x][y];
  m_levelUpUnit.unit = target;
  if (target != UNIT_GENERAL && target != UNIT_TAOIST) {
    // The unit is destroyed and the player loses its worth.
    m_moveScore -= GameInfo::getScore(target);
    m_tempMap[x][y] = UNIT_EMPTY;
    appendPlainRecord(x, y, UNIT_EMPTY);
    return;
  }
  m_moveScore += GameInfo::getScore(UNIT_REMAINS_1);
  m_tempMap[x][y] = UNIT_REMAINS_1;
  m_judgeResult.deadEnemies.push_back(MapPoint(x, y));
  (target == UNIT_GENERAL ? m_deadGenerals : m_deadTaoists).push_back(MapPoint(x, y));
  // The new grave may close the last gap of Generals next to it.
  isEnemyGeneralAroundTraped(x, y);
  // Every group listed here is buried, so m_trapedGenerals must hold none from an earlier
  // judgement.
  for (const std::vector<MapPoint>& group : m_trapedGenerals) {
    for (const MapPoint& general : group) {
      m_tempMap[general.x][general.y] = UNIT_REMAINS_1;
      m_judgeResult.deadEnemies.push_back(general);
      m_deadGenerals.push_back(general);
    }
  }
  doNormalUnitMegre(x, y);
}

// The unit leaves both boards, so its old cell counts as empty while a target is being chosen.
// From here until confirmation or putting back, only m_staffUnit and m_staffFrom remember it.
void GameState::liftWithStaff(const MapPoint& point, UnitType unit) {
  m_staffUnit = unit;
  m_staffFrom = point;
  m_map[point.x][point.y] = UNIT_EMPTY;
  m_tempMap[point.x][point.y] = UNIT_EMPTY;
  m_staffState = STAFF_LIFTED;
}

void GameState::putBackStaffUnit() { m_map[m_staffFrom.x][m_staffFrom.y] = m_staffUnit; }

// Taps go from lifting to target to confirmation: a unit at (1,1) is lifted, a tap on empty (3,4)
// makes that the target, and a second tap on (3,4) confirms. Another empty cell changes the
// target; another unit is lifted instead.
int GameState::moveUnitByStaff(const MapPoint& point) {
  const UnitType cell = m_map[point.x][point.y];
  // Tested before the empty-cell case, because the target is still empty on the committed board
  // and would otherwise just be chosen again.
  if (m_staffState == STAFF_TARGET_CHOSEN && point == m_staffTo) {
    std::list<MapPoint>* enemies = m_staffUnit == UNIT_GENERAL  ? &m_generals
                                   : m_staffUnit == UNIT_TAOIST ? &m_taoists
                                                                : nullptr;
    // The live lists know enemies by position. The entry has to follow the unit, or later turns
    // and the removal of the dead would look for it at its old cell.
    if (enemies) {
      for (MapPoint& enemy : *enemies) {
        if (enemy == m_staffFrom) enemy = m_staffTo;
      }
    }
    m_staffState = STAFF_IDLE;
    return TOUCH_STAFF_CONFIRM;
  }
  if (cell == UNIT_EMPTY) {
    if (m_staffState == STAFF_IDLE) return TOUCH_NOTHING;
    m_staffTo = point;
    m_staffState = STAFF_TARGET_CHOSEN;
    return TOUCH_STAFF_TARGET;
  }
  // The earlier unit returns to its cell before m_staffUnit and m_staffFrom are overwritten;
  // otherwise it would be lost.
  if (m_staffState != STAFF_IDLE) {
    putBackStaffUnit();
    m_tempMap[m_staffFrom.x][m_staffFrom.y] = m_staffUnit;
  }
  liftWithStaff(point, cell);
  return TOUCH_STAFF_LIFT;
}

void GameState::judgeIfStaff(int x, int y) {
  // Idle is accepted because confirming sets it while m_staffUnit and the target stay as they
  // were. A unit that is lifted but has no target yet produces no record.
  if (m_staffState != STAFF_TARGET_CHOSEN && m_staffState != STAFF_IDLE) return;
  const UnitType unit = m_staffUnit;
  m_tempMap[x][y] = unit;
  m_levelUpUnit.unit = unit;
  if (unit == UNIT_TAOIST) {
    appendPlainRecord(x, y, UNIT_TAOIST);
  } else if (unit != UNIT_GENERAL) {
    doAllUnitMegre(x, y);
  } else if (isEnemyGeneralAlive(x, y)) {
    appendPlainRecord(x, y, UNIT_GENERAL);
  } else {
    // The group includes the moved General, since the search enters its starting cell first.
    for (const MapPoint& general : m_generalSearch) {
      m_tempMap[general.x][general.y] = UNIT_REMAINS_1;
      m_judgeResult.deadEnemies.push_back(general);
      m_deadGenerals.push_back(general);
    }
    m_generalSearch.clear();
    doNormalUnitMegre(x, y);
  }
}

// In both states other than idle the lifted unit is missing from the committed board, so it must
// be put back before the state is reset.
void GameState::resetClickState() {
  m_clickPoint = kNoPoint;
  if (m_staffState != STAFF_IDLE) {
    putBackStaffUnit();
    m_staffState = STAFF_IDLE;
  }
}

// Has to run before the move changes the board. The snapshot has one level: each call overwrites
// the last.
void GameState::recoredCurrentMove() {
  m_undoScore = m_playerState.getScore();
  m_undoNewUnit = m_newUnit;
  m_undoGenerals = m_generals;
  m_undoTaoists = m_taoists;
  for (int x = 0; x < kBoardSize; ++x) {
    for (int y = 0; y < kBoardSize; ++y) m_undoMap[x][y] = m_map[x][y];
  }
  m_undoLockerUnit = m_lockerUnit;
}

// Compares the same values that recoredCurrentMove copies; the cheap ones come first and the 36
// cells last.
bool GameState::hasMoveToUndo() const {
  if (m_playerState.getScore() != m_undoScore || m_newUnit != m_undoNewUnit || m_lockerUnit != m_undoLockerUnit ||
      m_generals != m_undoGenerals || m_taoists != m_undoTaoists) {
    return true;
  }
  for (int x = 0; x < kBoardSize; ++x) {
    for (int y = 0; y < kBoardSize; ++y) {
      if (m_map[x][y] != m_undoMap[x][y]) return true;
    }
  }
  return false;
}

// The snapshot is copied, not used up, so hasMoveToUndo is false right afterwards.
const UnitType* GameState::unDo() {
  m_playerState.setScore(m_undoScore);
  m_newUnit = m_undoNewUnit;
  m_generals = m_undoGenerals;
  m_taoists = m_undoTaoists;
  for (int x = 0; x < kBoardSize; ++x) {
    for (int y = 0; y < kBoardSize; ++y) m_map[x][y] = m_undoMap[x][y];
  }
  m_lockerUnit = m_undoLockerUnit;
  return &m_map[0][0];
}

void GameState::purchasePropsByMoney(PropsType props) {
  switch (props) {
    case PROPS_STRENGTH_100: m_playerState.addStrength(100); break;
    case PROPS_STRENGTH_200: m_playerState.addStrength(200); break;
    case PROPS_RUBY:
    case PROPS_HAMMER:
    case PROPS_STAFF:
    case PROPS_UNIT_11:
    case PROPS_UNIT_12:
    case PROPS_UNIT_13:
    case PROPS_UNIT_14: {
      static const UnitType kBought[] = {UNIT_RUBY,   UNIT_HAMMER, UNIT_STAFF, UNIT_MAIN_1,
                                         UNIT_MAIN_2, UNIT_MAIN_3, UNIT_MAIN_4};
      // The hand comes back as the next unit.
      m_presetUnits.push(m_newUnit);
      // The index is the distance from PROPS_RUBY, so kBought must keep the order of the props
      // ids, and those ids must be consecutive.
      m_newUnit = kBought[props - PROPS_RUBY];
      break;
    }
    case PROPS_UNDO: unDo(); break;
  }
  // A selected cell or lifted unit belongs to the previous hand and must not carry over to the
  // bought one.
  resetClickState();
}

void GameState::purchasePropsByCoin(PropsType props) {
  m_playerState.addGold(-GameInfo::shareGameInfo()->getStoreItem(props).coin);
  // Strength 200, the staff and undo are sold for money only; by gold they
  // give nothing beyond the payment.
  if (props != PROPS_STRENGTH_200 && props != PROPS_STAFF && props != PROPS_UNDO) {
    purchasePropsByMoney(props);
  } else {
    // purchasePropsByMoney ends with this reset itself, so both branches leave no selection
    // behind.
    resetClickState();
  }
}
