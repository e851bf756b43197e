#include "rules/MoveSequence.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "persist/LevelRecord.h"
#include "persist/PlayerState.h"
#include "rules/GameState.h"
#include "rules/MoveListener.h"
#include "rules/SingleLevelState.h"

namespace {

constexpr int kJewelBoxCoins = 30;  ///< coins of a jewel box made by merging
constexpr int kRemains4Coins = 10;
constexpr int kRemains5Coins = 15;

bool onBoard(const MapPoint& cell) {
  return cell.x >= 0 && cell.x < GameState::kBoardSize && cell.y >= 0 && cell.y < GameState::kBoardSize;
}

bool madeJewelBox(const JudgeResult& result) {
  return !result.levelUpUnits.empty() && result.levelUpUnits.front().result == UNIT_JEWEL_BOX;
}

std::optional<long>& seedOfEveryLevel() {
  static std::optional<long> seed;
  return seed;
}

void seedTheLevel() {
  if (seedOfEveryLevel()) engine::seedRandom(*seedOfEveryLevel());
}

}  // namespace

void MoveSequence::setLevelSeed(std::optional<long> seed) {
  seedOfEveryLevel() = seed;
  // The looks then draw from a generator of their own, so that the frames
  // between two taps never shift the rules' stream.
  if (seed) {
    engine::seedCosmeticRandom(*seed);
  } else {
    engine::clearCosmeticSeed();
  }
}

std::optional<long> MoveSequence::levelSeed() { return seedOfEveryLevel(); }

MoveSequence::MoveSequence(GameState& game, MoveListener& listener)
    : m_game(game), m_level(game.getSingleLevel()), m_listener(listener) {}

void MoveSequence::startLevel(int level) {
  seedTheLevel();
  m_endResult = 0;
  m_level.setCurrentLevel(level);
  LevelBegin begin;
  begin.level = level;
  if (level != SingleLevelState::kTutorialLevel && m_level.getCurrentLevelScore() != 0 &&
      m_level.isFinishedCurrenLevel()) {
    // As the play-again dialog does: a passed game is not played on.
    LevelRecord::forgetGameInProgress(level);
    m_level.setCurrentLevelScore(0);
    begin.passedGameDropped = true;
  }
  // As the level map does before it opens the board.
  m_game.setSaveState(true);
  m_game.reset();
  m_game.readCurrentLevelInfo();
  if (level == SingleLevelState::kTutorialLevel) {
    // The tutorial restores nothing, so nothing took the undo snapshot.
    m_game.recoredCurrentMove();
    m_game.setTutorialUnit();
  }
  // A new game always starts at score 0; a saved one never has that score.
  begin.resumed = m_game.getPlayerState()->getScore() != 0;
  m_listener.onLevelStarted(begin);
}

void MoveSequence::startNewGame(int level) {
  seedTheLevel();
  m_endResult = 0;
  m_level.setCurrentLevel(level);
  m_game.setSaveState(false);
  m_game.reset();
  // reset() sets up one board, and the restore of a level without a saved
  // game sets up another: the same two keep a seed's game that of the level map.
  m_game.initMap();
  m_game.recoredCurrentMove();
  if (level == SingleLevelState::kTutorialLevel) m_game.setTutorialUnit();
  LevelBegin begin;
  begin.level = level;
  m_listener.onLevelStarted(begin);
}

bool MoveSequence::refuseAfterEnd() {
  if (m_endResult == 0) return false;
  m_listener.onRefused(MoveRefusal::LEVEL_ENDED);
  return true;
}

void MoveSequence::tap(const MapPoint& cell) {
  if (refuseAfterEnd()) return;
  if (!onBoard(cell)) {
    engine::log("MoveSequence: cell (%d,%d) is off the board, tap ignored", cell.x, cell.y);
    m_listener.onRefused(MoveRefusal::OFF_BOARD);
    return;
  }
  if (m_level.getCurrentLevel() != SingleLevelState::kTutorialLevel && !m_game.isStrengthEnougth()) {
    m_listener.onRefused(MoveRefusal::NO_STRENGTH);
    return;
  }
  const int code = m_game.veiwTouchState(cell);
  m_listener.onTap(cell, code);
  switch (code) {
    case GameState::TOUCH_STAFF_TARGET:
    case GameState::TOUCH_HAMMER_CHOOSE:
    case GameState::TOUCH_NORMAL_CHOOSE:
      preview(cell);
      break;
    case GameState::TOUCH_STAFF_CONFIRM:
    case GameState::TOUCH_HAMMER_CONFIRM:
    case GameState::TOUCH_NORMAL_CONFIRM:
      confirm(cell);
      break;
    case GameState::TOUCH_JEWEL_BOX_CONFIRM:
      openJewelBox(cell);
      break;
    case GameState::TOUCH_LOCKER_CONFIRM:
      exchangeWithStorage();
      break;
    default:  // a selection or nothing: the rules already did all there is
      break;
  }
}

void MoveSequence::preview(const MapPoint& cell) {
  const JudgeResult* result = m_game.judgeCurrentMove(cell.x, cell.y);
  MoveGains gains;
  if (result) gains = {m_game.getMoveScore(), m_game.getMoveGold(), m_game.getMovePower()};
  m_listener.onJudged(cell, result, gains, false);
}

void MoveSequence::confirm(const MapPoint& cell) {
  // The commit takes the working board and the gains of the last judgement,
  // which must be of this cell: the preview may have been of another.
  const JudgeResult* result = m_game.judgeCurrentMove(cell.x, cell.y);
  MoveGains gains;
  if (result) gains = {m_game.getMoveScore(), m_game.getMoveGold(), m_game.getMovePower()};
  m_listener.onJudged(cell, result, gains, true);
  if (!result) {
    engine::log("MoveSequence: the hand cannot go to (%d,%d), nothing committed", cell.x, cell.y);
    return;
  }
  const bool jewelBox = madeJewelBox(*result);

  m_game.makeMove(cell.x, cell.y);
  const int gameOver = m_game.isGameOver();
  m_listener.onCommitted(cell, result, m_game.getNewUnit(), gameOver);
  judgeAchievement(gameOver);

  bool enemiesMoved = false;
  if (jewelBox) {
    // While the coins of a new jewel box fly, the enemies keep still.
    payCoins(cell, kJewelBoxCoins);
  } else {
    enemiesMoved = enemyTurns();
  }
  m_listener.onMoveFinished(enemiesMoved);
  endLevel(gameOver);
}

void MoveSequence::judgeAchievement(int gameOver) {
  const UnitType reached = m_game.judgeifAchievement();
  if (reached == UNIT_EMPTY || gameOver == 1) return;
  const auto& counts = m_game.getAchievementState();
  auto count = counts.find(reached);
  m_listener.onAchievement(reached, count == counts.end() ? 0 : count->second);
}

void MoveSequence::openJewelBox(const MapPoint& cell) {
  const UnitType box = m_game.getMap()[cell.x * GameState::kBoardSize + cell.y];
  // The commit reads the box from the working board, where a preview of
  // another cell may have merged it away.
  m_game.resetGameTempMap();
  m_game.makeMove(cell.x, cell.y);
  const int gameOver = m_game.isGameOver();
  m_listener.onCommitted(cell, nullptr, m_game.getNewUnit(), gameOver);
  payCoins(cell, box == UNIT_REMAINS_4 ? kRemains4Coins : box == UNIT_REMAINS_5 ? kRemains5Coins : kJewelBoxCoins);
  m_listener.onMoveFinished(false);
  endLevel(gameOver);
}

bool MoveSequence::enemyTurns() {
  const EnemyMoveList* generals = m_game.enemyGeneralMove();
  m_listener.onEnemyTurn(EnemyKind::GENERALS, generals);
  const EnemyMoveList* taoists = m_game.enemyTaoistMove();
  m_listener.onEnemyTurn(EnemyKind::TAOISTS, taoists);
  return generals != nullptr || taoists != nullptr;
}

void MoveSequence::payCoins(const MapPoint& cell, int count) {
  for (int coin = 0; coin < count; ++coin) m_game.addGold();
  m_listener.onCoins(cell, count);
}

void MoveSequence::exchangeWithStorage() {
  // An empty storage draws a new hand by the empty cells of the working
  // board, which may still hold a preview.
  m_game.resetGameTempMap();
  const UnitType stored = m_game.getNewUnit();
  const UnitType newHand = m_game.exchangeUnit(stored);
  m_listener.onExchanged(stored, newHand);
}

void MoveSequence::undo() {
  if (refuseAfterEnd()) return;
  if (!m_game.hasMoveToUndo()) {
    m_listener.onRefused(MoveRefusal::NOTHING_TO_UNDO);
    return;
  }
  m_game.unDo();
  m_listener.onUndone();
}

void MoveSequence::applyProps(int props) {
  if (refuseAfterEnd()) return;
  if (props < PROPS_STRENGTH_100 || props > PROPS_UNDO) {
    engine::log("MoveSequence: no prop %d, nothing applied", props);
    m_listener.onRefused(MoveRefusal::NO_SUCH_PROPS);
    return;
  }
  m_game.purchasePropsByMoney(static_cast<PropsType>(props));
  m_listener.onPropsApplied(static_cast<PropsType>(props));
}

void MoveSequence::claimTask(int type) {
  if (refuseAfterEnd()) return;
  const auto& progress = m_level.getCurrentLevelTaskState();
  auto state = progress.find(type);
  if (state == progress.end()) {
    m_listener.onRefused(MoveRefusal::NO_SUCH_TASK);
    return;
  }
  if (state->second != SingleLevelState::kTaskDone) {
    m_listener.onRefused(MoveRefusal::TASK_NOT_DONE);
    return;
  }
  // As the task screen does: pay the reward, then a new task of the type.
  auto task = m_level.getCurrentLevelTaskInfo().find(type);
  const int reward = task == m_level.getCurrentLevelTaskInfo().end() ? 0 : task->second.rewardGold;
  m_level.getReward(type, *m_game.getPlayerState());
  m_level.finishTask(type, m_game);
  m_listener.onTaskClaimed(type, reward);
}

void MoveSequence::regrowStrength() {
  const int added = m_game.regrowStrength();
  if (added > 0) m_listener.onStrengthRegrown(added);
}

void MoveSequence::leaveLevel() {
  if (!m_game.getSaveState()) return;
  // Both are written whatever becomes of the other.
  const bool achievementsStored = m_game.saveAchievementInfo();
  const bool levelStored = m_game.saveCurrentLevelInfo();
  if (!achievementsStored || !levelStored) {
    m_listener.onSaveFailed();
  } else if (m_level.getCurrentLevel() != SingleLevelState::kTutorialLevel) {
    m_listener.onLevelSaved();
  }
}

void MoveSequence::endLevel(int gameOver) {
  if (gameOver != 1 && gameOver != 2) return;
  m_endResult = gameOver;
  bool stored = true;
  if (m_game.getSaveState()) {
    // What the pass and fail dialogs do as they open.
    const int level = m_level.getCurrentLevel();
    stored = LevelRecord::restartAllowances(level);
    if (gameOver == 1 && level == m_level.getFinishedLevel()) m_level.UnLockLevel();
    stored = m_game.saveAchievementInfo() && stored;
    stored = m_game.saveCurrentLevelInfo() && stored;
    if (gameOver == 2) stored = LevelRecord::forgetGameInProgress(level) && stored;
    m_game.setSaveState(false);
  }
  m_listener.onLevelEnded(gameOver);
  if (!stored) m_listener.onSaveFailed();
}
