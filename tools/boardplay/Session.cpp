/*
 * Carries commands one way and events the other. run() turns a command into calls on the move
 * sequence, and the sequence reports back through the private overrides, which pass each event to
 * the listener, often with a snapshot taken at that moment. start() must come before any play
 * command, because run() uses the sequence without checking that it exists. The command being run
 * is kept in a member so that a refusal can quote its numbers.
 */
#include "Session.h"

#include <string>

#include "GameSnapshot.h"
#include "PlayListener.h"
#include "data/GameInfo.h"
#include "engine/base/Random.h"
#include "persist/PlayerState.h"
#include "rules/GameState.h"
#include "rules/SingleLevelState.h"

namespace boardplay {

void Session::start(int level, std::optional<long> seed) {
  // The same order as the game: data and profile first (the data seeds the
  // generator from the clock), so a given seed must come after both.
  GameInfo::shareGameInfo();
  m_state = GameState::sharedGameState();
  // The cast is needed because MoveListener is a private base: the conversion is allowed inside
  // this class but not inside optional's emplace.
  m_sequence.emplace(*m_state, static_cast<MoveListener&>(*this));
  // Kept before startLevel so that onLevelStarted can put it into the start record; it stays empty
  // when the player gave no seed.
  m_seed = seed;
  if (seed) engine::seedRandom(*seed);
  m_sequence->startLevel(level);
}

bool Session::run(const Command& command) {
  // Stored before anything runs, since onRefused reads the cell, prop or task number from this
  // copy.
  m_command = command;
  switch (command.kind) {
    case Command::SKIP:
      break;
    case Command::INVALID:
      m_listener.onError(command.error);
      break;
    case Command::TAP:
      // Strength that has come due is added before the command, so it can already count for this
      // tap. Skipped, invalid and quit commands do not run the clock.
      m_sequence->regrowStrength();
      m_sequence->tap(MapPoint(command.x, command.y));
      break;
    case Command::UNDO:
      m_sequence->regrowStrength();
      m_sequence->undo();
      break;
    case Command::PROP:
      m_sequence->regrowStrength();
      m_sequence->applyProps(command.props);
      break;
    case Command::CLAIM:
      m_sequence->regrowStrength();
      m_sequence->claimTask(command.taskType);
      break;
    case Command::QUIT:
      // Quitting only ends the command loop here; leaving the level is the work of finish(), which
      // the caller runs separately.
      return false;
  }
  return true;
}

void Session::finish() {
  // Before start() there is no sequence, and the call does nothing.
  if (m_sequence) m_sequence->leaveLevel();
}

void Session::onLevelStarted(const LevelBegin& begin) {
  // The notice goes out ahead of onStart, so the player reads why a new game begins before seeing
  // its board.
  if (begin.passedGameDropped) {
    m_listener.onNotice("the saved game of this level was passed already: a new game begins");
  }
  const SingleLevelState& single = m_state->getSingleLevel();
  LevelStart start;
  start.level = begin.level;
  start.seed = m_seed;
  start.passScore = single.getCurrentLevelPassScore();
  start.passReward = single.getCurrentLevelPassReward();
  start.bestScore = single.getCurrentLevelMaxScore();
  start.resumed = begin.resumed;
  m_listener.onStart(start, takeSnapshot(*m_state));
}

void Session::onTap(const MapPoint& cell, int code) { m_listener.onTap(cell, code); }

void Session::onJudged(const MapPoint& cell, const JudgeResult* result, const MoveGains& gains, bool confirming) {
  // The sequence passes gains by reference even when there is no judgement; they are dropped then,
  // so the listener never gets gains with a null result.
  m_listener.onJudgement(cell, result, confirming, result ? std::optional<MoveGains>(gains) : std::nullopt);
}

// The judged move and the new hand are not forwarded: the listener has had the judgement from
// onJudged, and the snapshot holds the hand.
void Session::onCommitted(const MapPoint& cell, const JudgeResult*, UnitType, int gameOver) {
  m_listener.onCommit(cell, takeSnapshot(*m_state), m_state->isTheMapFiled(), gameOver);
}

void Session::onAchievement(UnitType unit, int count) { m_listener.onAchievement(unit, count); }

void Session::onEnemyTurn(EnemyKind kind, const EnemyMoveList* moves) { m_listener.onEnemyTurn(kind, moves); }

void Session::onCoins(const MapPoint& cell, int count) {
  // Gold is read at the time of the call, so the listener gets the total as it stands at this
  // step.
  m_listener.onCoins(cell, count, m_state->getPlayerState()->getGold());
}

void Session::onMoveFinished(bool enemiesMoved) { m_listener.onMoveFinished(takeSnapshot(*m_state), enemiesMoved); }

void Session::onExchanged(UnitType stored, UnitType newHand) {
  m_listener.onExchange(stored, newHand, takeSnapshot(*m_state));
}

void Session::onUndone() { m_listener.onUndo(takeSnapshot(*m_state)); }

void Session::onPropsApplied(PropsType props) { m_listener.onProp(props, takeSnapshot(*m_state)); }

void Session::onTaskClaimed(int type, int reward) { m_listener.onClaim(type, reward, takeSnapshot(*m_state)); }

void Session::onStrengthRegrown(int added) { m_listener.onStrengthRegrown(added, takeSnapshot(*m_state)); }

void Session::onLevelEnded(int gameOver) { m_listener.onEnd(gameOver, takeSnapshot(*m_state)); }

void Session::onLevelSaved() {
  // Without a store the next start is a first run, so reporting a save would promise a resume that
  // cannot happen.
  if (m_persistent) m_listener.onSaved(takeSnapshot(*m_state));
}

void Session::onSaveFailed() {
  // Without a store nothing can be saved, and nothing is promised.
  if (!m_persistent) return;
  // Nothing in this class resets the flag, so one failed save marks the whole session even if a
  // later one succeeds.
  m_saveFailed = true;
  m_listener.onError("the level could not be saved: the store refused to write (--verbose shows why)");
}

// Works only during run(), while m_command is the command that was refused. For example "tap 6 0",
// refused as OFF_BOARD, gives "cell (6,0) is off the board (x and y are 0..5)".
void Session::onRefused(MoveRefusal why) {
  const Command& command = m_command;
  switch (why) {
    case MoveRefusal::LEVEL_ENDED:
      // An end result of 1 means passed; any other value is worded as failed.
      m_listener.onError(m_sequence->endResult() == 1 ? "the level is passed; only quit is left"
                                                      : "the level is failed; only quit is left");
      break;
    case MoveRefusal::OFF_BOARD:
      m_listener.onError("cell (" + std::to_string(command.x) + "," + std::to_string(command.y) +
                         ") is off the board (x and y are 0..5)");
      break;
    case MoveRefusal::NO_STRENGTH:
      m_listener.onError("not enough strength to play (prop 0 or prop 1 adds some)");
      break;
    case MoveRefusal::NO_SUCH_PROPS:
      m_listener.onError("prop " + std::to_string(command.props) + " does not exist (0.." +
                         std::to_string(PROPS_UNDO) + ")");
      break;
    case MoveRefusal::NO_SUCH_TASK:
      m_listener.onError("the level has no task of type " + std::to_string(command.taskType));
      break;
    case MoveRefusal::TASK_NOT_DONE:
      m_listener.onError("task " + std::to_string(command.taskType) + " is not done yet");
      break;
    case MoveRefusal::NOTHING_TO_UNDO:
      m_listener.onError("nothing to take back: no move since the level started or since the last undo");
      break;
  }
}

}  // namespace boardplay
