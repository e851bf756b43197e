#include "rules/GameState.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <string>

#include "data/GameInfo.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "persist/LevelRecord.h"
#include "persist/PlayerState.h"
#include "persist/UserRecord.h"
#include "rules/SingleLevelState.h"

namespace {

/// Gold of one coin flying out of an opened jewel box.
constexpr int kJewelBoxCoinGold = 100;

/// Strength comes back one point per full minute on the strength clock.
constexpr long kStrengthRegrowthSeconds = 60;

constexpr int kNoGroundTile = 30148;

bool onBoard(int x, int y) {
  return x >= 0 && x < GameState::kBoardSize && y >= 0 && y < GameState::kBoardSize;
}

/// Cells a ground tile is drawn under: empty or holding an enemy.
bool isOpen(UnitType unit) { return unit == UNIT_EMPTY || unit == UNIT_GENERAL || unit == UNIT_TAOIST; }

/// The ground tile of an open cell from which sides (U R D L, bit 3 = up) and
/// which diagonals (UR DR DL UL, bit 3 = UR) are open.
int groundTileId(int sides, int diagonals) {
  const bool ur = diagonals & 8, dr = diagonals & 4, dl = diagonals & 2, ul = diagonals & 1;
  switch (sides) {
    case 0b0000: return 30105;
    case 0b0001: return 30103;
    case 0b0010: return 30106;
    case 0b0011: return dl ? 30113 : 30125;
    case 0b0100: return 30104;
    case 0b0101: return 30102;
    case 0b0110: return dr ? 30115 : 30127;
    case 0b0111: {
      static const int kIds[] = {30130, 30118, 30117, 30110};
      return kIds[dr * 2 + dl];
    }
    case 0b1000: return 30108;
    case 0b1001: return ul ? 30114 : 30126;
    case 0b1010: return 30101;
    case 0b1011: {
      static const int kIds[] = {30131, 30121, 30122, 30111};
      return kIds[dl * 2 + ul];
    }
    case 0b1100: return ur ? 30116 : 30128;
    case 0b1101: {
      static const int kIds[] = {30129, 30119, 30120, 30109};
      return kIds[ur * 2 + ul];
    }
    case 0b1110: {
      static const int kIds[] = {30132, 30123, 30124, 30112};
      return kIds[ur * 2 + dr];
    }
    default: {
      static const int kIds[] = {30147, 30141, 30144, 30137, 30143, 30146, 30140, 30133,
                                 30142, 30138, 30145, 30134, 30139, 30136, 30135, 30107};
      return kIds[diagonals];
    }
  }
}

}  // namespace

GameState* GameState::sharedGameState() {
  static GameState* s_instance = [] {
    auto* state = new GameState(*SingleLevelState::sharedSingleLevel());
    state->init();
    return state;
  }();
  return s_instance;
}

void GameState::init() {
  // First run, the record's extension and the new periods come before the
  // profile is read from it.
  UserRecord::prepareStore();
  readAchievementState();
  m_maxStrength = 200;
  m_maxPower = 100;
  ProfileFlags flags;
  UserRecord::loadProfile(m_playerState, flags);
  m_musicState = flags.musicOn;
  m_ifPurchaseLady = flags.ladyBought;
  m_ifPurchaseMan = flags.manBought;
  m_gameTime = flags.strengthClock;
  LevelRecord::createIfMissing(GameInfo::kEndlessLevel);
}

GameState::~GameState() = default;

int GameState::currentLevel() const { return m_level.getCurrentLevel(); }

int GameState::countUnit(UnitType unit) const {
  int count = 0;
  for (const auto& row : m_map) {
    for (UnitType cell : row) count += cell == unit;
  }
  return count;
}

int GameState::countMapBlankSpace() const {
  int count = 0;
  for (const auto& row : m_tempMap) {
    for (UnitType cell : row) count += cell == UNIT_EMPTY;
  }
  return count;
}

bool GameState::isTheMapFiled() const { return countMapBlankSpace() == 0; }

const int* GameState::getMapBlockId() {
  static constexpr MapPoint kDiagonals[4] = {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}};  // UR DR DL UL
  for (int x = 0; x < kBoardSize; ++x) {
    for (int y = 0; y < kBoardSize; ++y) {
      if (!isOpen(m_map[x][y])) {
        m_blockId[x][y] = kNoGroundTile;
        continue;
      }
      int sides = 0;
      for (const MapPoint& offset : NEIGHBOUR_OFFSETS) {
        const int nx = x + offset.x, ny = y + offset.y;
        sides = sides << 1 | (onBoard(nx, ny) && isOpen(m_map[nx][ny]));
      }
      int diagonals = 0;
      for (const MapPoint& offset : kDiagonals) {
        const int nx = x + offset.x, ny = y + offset.y;
        diagonals = diagonals << 1 | (!onBoard(nx, ny) || isOpen(m_map[nx][ny]));
      }
      m_blockId[x][y] = groundTileId(sides, diagonals);
    }
  }
  return &m_blockId[0][0];
}

void GameState::print() const {
  for (int k = 0; k < kBoardSize; ++k) {
    std::string line;
    for (int x = 0; x < kBoardSize; ++x) {
      char cell[16];
      std::snprintf(cell, sizeof cell, "%6d\t", m_map[x][kBoardSize - 1 - k]);
      line += cell;
    }
    engine::log("%s", line.c_str());
  }
  engine::log("\n");
}

void GameState::reset() {
  clearResult();
  initMap();
  setLocker();
  m_playerState.setScore(0);
  m_playerState.setPower(0);
  m_moveNum = 0;
  m_generalNum = 0;
  m_taoistNum = 0;
  m_staffState = STAFF_IDLE;
  m_clickPoint = kNoPoint;
  m_generals.clear();
  m_taoists.clear();
  m_toolChance8 = 1;
  m_toolChance3 = 1;
  m_passRewardPaid = false;
}

void GameState::setLocker() {
  m_map[kLockerPoint.x][kLockerPoint.y] = UNIT_LOCKER;
  m_gameMapState.push_back({kLockerPoint, UNIT_LOCKER});
  m_lockerUnit = UNIT_EMPTY;
}

void GameState::initMap() {
  clearResult();
  m_generals.clear();
  m_taoists.clear();
  m_generalNum = 0;
  m_taoistNum = 0;
  m_playerState.setScore(0);
  for (int x = 0; x < kBoardSize; ++x) {
    for (int y = 0; y < kBoardSize; ++y) {
      m_map[x][y] = UNIT_EMPTY;
      m_tempMap[x][y] = UNIT_EMPTY;
    }
  }
  m_gameMapState.clear();
  setLocker();

  if (currentLevel() == SingleLevelState::kTutorialLevel) {
    setTutorialMap();
    return;
  }

  for (const MapPoint& entry : GameInfo::shareGameInfo()->getLevelInformation().initUnits) {
    const auto unit = static_cast<UnitType>(entry.x);
    for (int placed = 0; placed < entry.y; ++placed) {
      if (countUnit(UNIT_EMPTY) == 0) {
        engine::log("initMap: the board is full, %d unit(s) of %d not placed", entry.y - placed, unit);
        break;
      }
      m_newUnit = unit;
      // A General must not start trapped. Cells are drawn at random until one
      // accepts it; a cell once refused is refused again (judging draws no
      // number), so when every empty cell has refused, this General is skipped.
      bool refused[kBoardSize][kBoardSize] = {};
      int emptyCells = countUnit(UNIT_EMPTY);
      int refusedCells = 0;
      MapPoint cell;
      bool accepted = false;
      while (!accepted && refusedCells < emptyCells) {
        do {
          cell.x = static_cast<int>(engine::nextRandom() % kBoardSize);
          cell.y = static_cast<int>(engine::nextRandom() % kBoardSize);
        } while (m_map[cell.x][cell.y] != UNIT_EMPTY);
        if (unit != UNIT_GENERAL) {
          accepted = true;
        } else if (!refused[cell.x][cell.y]) {
          judgeCurrentMove(cell.x, cell.y);
          if (m_judgeResult.deadEnemies.empty()) {
            accepted = true;
          } else {
            refused[cell.x][cell.y] = true;
            ++refusedCells;
          }
        }
      }
      if (!accepted) {
        engine::log("initMap: no cell takes a General, one General not placed");
        continue;
      }
      if (unit == UNIT_GENERAL) {
        m_generals.push_back(cell);
        ++m_generalNum;
      } else if (unit == UNIT_TAOIST) {
        m_taoists.push_back(cell);
        ++m_taoistNum;
      }
      m_map[cell.x][cell.y] = unit;
      m_gameMapState.push_back({cell, unit});
    }
  }
  setNewUnit();
}

void GameState::setTutorialMap() {
  static const MapState kTutorialLayout[] = {
      {{0, 0}, UNIT_MAIN_1}, {{4, 1}, UNIT_MAIN_1}, {{4, 3}, UNIT_MAIN_1}, {{4, 4}, UNIT_MAIN_1},
      {{5, 0}, UNIT_MAIN_1}, {{1, 2}, UNIT_MAIN_2}, {{2, 0}, UNIT_MAIN_2}, {{2, 4}, UNIT_MAIN_2},
      {{1, 4}, UNIT_MAIN_3}, {{3, 1}, UNIT_MAIN_4},
  };
  for (const MapState& entry : kTutorialLayout) {
    m_map[entry.point.x][entry.point.y] = entry.unit;
    m_gameMapState.push_back(entry);
  }
}

bool GameState::isStrengthEnougth() const { return m_playerState.getStrength() > 0; }

void GameState::addStrength() {
  if (m_playerState.getStrength() < m_maxStrength) m_playerState.addStrength(1);
}

void GameState::addGold() { m_playerState.addGold(kJewelBoxCoinGold); }

int GameState::isGameOver() {
  if (currentLevel() == SingleLevelState::kTutorialLevel) return 0;
  if (isTheMapFiled()) return 2;
  if (m_playerState.getScore() < m_level.getCurrentLevelPassScore()) return 0;
  if (!m_passRewardPaid) {
    m_passRewardPaid = true;
    const int64_t reward = static_cast<int64_t>(m_level.getCurrentLevelPassReward()) +
                           5 * static_cast<int64_t>(getEnemyGeneraTrapedlNum()) +
                           10 * static_cast<int64_t>(getEnemyTaoistTrapedNum()) + m_moveNum;
    m_playerState.addGold(static_cast<int>(std::max<int64_t>(INT_MIN, std::min<int64_t>(reward, INT_MAX))));
  }
  return 1;
}

int GameState::regrowStrength() {
  const int strength = m_playerState.getStrength();
  if (strength >= m_maxStrength) return 0;
  const long now = engine::now();
  if (now < m_gameTime) {
    // A clock put back (or a stored clock from the future) would hold the
    // strength back until that time; regrowth starts again from now instead.
    m_gameTime = now;
    return 0;
  }
  // The clock and the strength come from a record that may hold any value:
  // the difference is taken without a sign (now is not before the clock) and
  // the gap to the cap in 64 bits, so neither can overflow.
  const uint64_t elapsed = static_cast<uint64_t>(now) - static_cast<uint64_t>(m_gameTime);
  const uint64_t steps = elapsed / kStrengthRegrowthSeconds;
  if (steps == 0) return 0;
  // Each step adds one up to the cap, so steps beyond the gap change nothing.
  const int64_t gap = static_cast<int64_t>(m_maxStrength) - strength;
  const int64_t added = std::min<uint64_t>(steps, static_cast<uint64_t>(gap));
  m_playerState.setStrength(static_cast<int>(strength + added));
  m_gameTime = now;
  return static_cast<int>(std::min<int64_t>(added, INT_MAX));
}

void GameState::changeMusicState() {
  m_musicState = !m_musicState;
  UserRecord::setMusic(m_musicState);
}
