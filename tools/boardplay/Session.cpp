#include "Session.h"

#include "GameSnapshot.h"
#include "PlayListener.h"
#include "data/GameInfo.h"
#include "engine/base/Random.h"
#include "persist/LevelRecord.h"
#include "persist/PlayerState.h"
#include "rules/GameState.h"
#include "rules/SingleLevelState.h"

namespace boardplay {
namespace {

constexpr int kLastProps = PROPS_UNDO;
constexpr int kJewelBoxCoins = 30;  ///< coins of a jewel box made by merging
constexpr int kRemains4Coins = 10;
constexpr int kRemains5Coins = 15;

bool onBoard(int x, int y) {
  return x >= 0 && x < GameState::kBoardSize && y >= 0 && y < GameState::kBoardSize;
}

bool madeJewelBox(const JudgeResult& result) {
  return !result.levelUpUnits.empty() && result.levelUpUnits.front().result == UNIT_JEWEL_BOX;
}

/// The gains of the last judgement, none when it returned null.
std::optional<MoveGains> judgedGains(const GameState& state, const JudgeResult* result) {
  if (!result) return std::nullopt;
  return MoveGains{state.getMoveScore(), state.getMoveGold(), state.getMovePower()};
}

}  // namespace

void Session::start(int level, std::optional<long> seed) {
  // The same order as the game: data and profile first (the data seeds the
  // generator from the clock), so a given seed must come after both.
  GameInfo::shareGameInfo();
  m_state = GameState::sharedGameState();
  m_level = level;
  m_endResult = 0;
  SingleLevelState* single = SingleLevelState::sharedSingleLevel();
  single->setCurrentLevel(level);
  if (level != SingleLevelState::kTutorialLevel && single->getCurrentLevelScore() != 0 &&
      single->isFinishedCurrenLevel()) {
    // As the play-again dialog does: a passed game is not played on.
    LevelRecord::forgetGameInProgress(level);
    single->setCurrentLevelScore(0);
    m_listener.onNotice("the saved game of this level was passed already: a new game begins");
  }
  if (seed) engine::seedRandom(*seed);

  // As the level map does before it opens the board.
  m_state->setSaveState(true);
  m_state->reset();
  m_state->readCurrentLevelInfo();
  if (level == SingleLevelState::kTutorialLevel) {
    // The tutorial restores nothing, so nothing took the undo snapshot.
    m_state->recoredCurrentMove();
    m_state->setTutorialUnit();
  }

  LevelStart start;
  start.level = level;
  start.seed = seed;
  start.passScore = single->getCurrentLevelPassScore();
  start.passReward = single->getCurrentLevelPassReward();
  start.bestScore = single->getCurrentLevelMaxScore();
  // A new game always starts at score 0; a saved one never has that score.
  start.resumed = m_state->getPlayerState()->getScore() != 0;
  m_listener.onStart(start, takeSnapshot(*m_state));
}

bool Session::run(const Command& command) {
  switch (command.kind) {
    case Command::SKIP:
      break;
    case Command::INVALID:
      m_listener.onError(command.error);
      break;
    case Command::TAP:
      regrowStrength();
      tap(command.x, command.y);
      break;
    case Command::UNDO:
      regrowStrength();
      undo();
      break;
    case Command::PROP:
      regrowStrength();
      applyProp(command.props);
      break;
    case Command::CLAIM:
      regrowStrength();
      claim(command.taskType);
      break;
    case Command::QUIT:
      return false;
  }
  return true;
}

void Session::finish() {
  if (m_state == nullptr || !m_state->getSaveState()) return;
  m_state->saveAchievementInfo();
  m_state->saveCurrentLevelInfo();
  if (m_persistent && m_level != SingleLevelState::kTutorialLevel) m_listener.onSaved(takeSnapshot(*m_state));
}

bool Session::refuseAfterEnd() {
  if (m_endResult == 0) return false;
  m_listener.onError(m_endResult == 1 ? "the level is passed; only quit is left"
                                      : "the level is failed; only quit is left");
  return true;
}

void Session::regrowStrength() {
  const int added = m_state->regrowStrength();
  if (added > 0) m_listener.onStrengthRegrown(added, takeSnapshot(*m_state));
}

void Session::tap(int x, int y) {
  if (refuseAfterEnd()) return;
  if (!onBoard(x, y)) {
    m_listener.onError("cell (" + std::to_string(x) + "," + std::to_string(y) +
                       ") is off the board (x and y are 0..5)");
    return;
  }
  if (m_level != SingleLevelState::kTutorialLevel && !m_state->isStrengthEnougth()) {
    m_listener.onError("not enough strength to play (prop 0 or prop 1 adds some)");
    return;
  }

  const MapPoint cell(x, y);
  const int code = m_state->veiwTouchState(cell);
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

void Session::preview(const MapPoint& cell) {
  const JudgeResult* result = m_state->judgeCurrentMove(cell.x, cell.y);
  m_listener.onJudgement(cell, result, false, judgedGains(*m_state, result));
}

void Session::confirm(const MapPoint& cell) {
  const JudgeResult* result = m_state->judgeCurrentMove(cell.x, cell.y);
  m_listener.onJudgement(cell, result, true, judgedGains(*m_state, result));
  const bool jewelBox = result && madeJewelBox(*result);

  m_state->makeMove(cell.x, cell.y);
  const int gameOver = m_state->isGameOver();
  m_listener.onCommit(cell, takeSnapshot(*m_state), m_state->isTheMapFiled(), gameOver);
  judgeAchievement(gameOver);

  bool enemiesMoved = false;
  if (jewelBox) {
    flyCoins(cell, kJewelBoxCoins);
  } else {
    enemiesMoved = enemyTurns();
  }
  m_listener.onMoveFinished(takeSnapshot(*m_state), enemiesMoved);
  checkLevelEnd(gameOver);
}

void Session::judgeAchievement(int gameOver) {
  const UnitType reached = m_state->judgeifAchievement();
  // The pass dialog takes the place of the achievement screen.
  if (reached == UNIT_EMPTY || gameOver == 1) return;
  const auto& counts = m_state->getAchievementState();
  auto count = counts.find(reached);
  m_listener.onAchievement(reached, count == counts.end() ? 0 : count->second);
}

void Session::openJewelBox(const MapPoint& cell) {
  const int box = cellAt(readCommittedBoard(*m_state), cell.x, cell.y);
  m_state->makeMove(cell.x, cell.y);
  const int gameOver = m_state->isGameOver();
  m_listener.onCommit(cell, takeSnapshot(*m_state), m_state->isTheMapFiled(), gameOver);

  int coins = kJewelBoxCoins;
  if (box == UNIT_REMAINS_4) coins = kRemains4Coins;
  if (box == UNIT_REMAINS_5) coins = kRemains5Coins;
  flyCoins(cell, coins);
  m_listener.onMoveFinished(takeSnapshot(*m_state), false);
  checkLevelEnd(gameOver);
}

bool Session::enemyTurns() {
  const EnemyMoveList* generals = m_state->enemyGeneralMove();
  m_listener.onEnemyTurn(EnemyKind::GENERALS, generals);
  const EnemyMoveList* taoists = m_state->enemyTaoistMove();
  m_listener.onEnemyTurn(EnemyKind::TAOISTS, taoists);
  return generals != nullptr || taoists != nullptr;
}

void Session::flyCoins(const MapPoint& cell, int count) {
  for (int coin = 0; coin < count; ++coin) m_state->addGold();
  m_listener.onCoins(cell, count, m_state->getPlayerState()->getGold());
}

void Session::exchangeWithStorage() {
  const UnitType shown = m_state->getNewUnit();
  const UnitType newHand = m_state->exchangeUnit(shown);
  m_listener.onExchange(shown, newHand, takeSnapshot(*m_state));
}

void Session::undo() {
  if (refuseAfterEnd()) return;
  m_state->unDo();
  m_listener.onUndo(takeSnapshot(*m_state));
}

void Session::applyProp(int props) {
  if (refuseAfterEnd()) return;
  if (props < 0 || props > kLastProps) {
    m_listener.onError("prop " + std::to_string(props) + " does not exist (0.." +
                       std::to_string(kLastProps) + ")");
    return;
  }
  m_state->purchasePropsByMoney(static_cast<PropsType>(props));
  m_listener.onProp(props, takeSnapshot(*m_state));
}

void Session::claim(int type) {
  if (refuseAfterEnd()) return;
  SingleLevelState* single = SingleLevelState::sharedSingleLevel();
  const auto& progress = single->getCurrentLevelTaskState();
  auto state = progress.find(type);
  if (state == progress.end()) {
    m_listener.onError("the level has no task of type " + std::to_string(type));
    return;
  }
  if (state->second != SingleLevelState::kTaskDone) {
    m_listener.onError("task " + std::to_string(type) + " is not done yet");
    return;
  }
  // As the task screen does: pay the reward, then a new task of the type.
  auto task = single->getCurrentLevelTaskInfo().find(type);
  const int reward = task == single->getCurrentLevelTaskInfo().end() ? 0 : task->second.rewardGold;
  m_state->getPlayerState()->addGold(reward);
  single->finishTask(type, *m_state);
  m_listener.onClaim(type, reward, takeSnapshot(*m_state));
}

void Session::checkLevelEnd(int gameOver) {
  if (gameOver != 1 && gameOver != 2) return;
  m_endResult = gameOver;
  // What the pass and fail dialogs do as they open.
  SingleLevelState* single = SingleLevelState::sharedSingleLevel();
  LevelRecord::restartAllowances(m_level);
  if (gameOver == 1 && m_level == single->getFinishedLevel()) single->UnLockLevel();
  m_state->saveAchievementInfo();
  m_state->saveCurrentLevelInfo();
  if (gameOver == 2) LevelRecord::forgetGameInProgress(m_level);
  m_state->setSaveState(false);
  m_listener.onEnd(gameOver, takeSnapshot(*m_state));
}

}  // namespace boardplay
