/*
 * Turns the calls a move sequence makes on its listener into text: cells become "x,y", units and
 * props their numbers, and optional parts appear only when they apply. The lines collect in one
 * vector in call order, which a test either inspects in place or takes out between phases. Tests
 * compare against literal strings, so changing a word, space or separator here breaks their
 * expected lists.
 */
#pragma once

#include <string>
#include <vector>

#include "rules/BoardPicture.h"
#include "rules/MoveListener.h"

/// Writes down every step the move sequence tells, one line each, so that a
/// test compares the steps and their order with a list.
class MoveRecorder : public MoveListener {
 public:
  // Public so that a test can look at the first or last line without emptying the list; lines pile
  // up until take() is called.
  std::vector<std::string> steps;

  void onLevelStarted(const LevelBegin& begin) override {
    add("start " + std::to_string(begin.level) + (begin.resumed ? " resumed" : " new") +
        (begin.passedGameDropped ? ", passed game dropped" : ""));
  }
  void onTap(const MapPoint& cell, int code) override { add("tap " + point(cell) + " code " + std::to_string(code)); }
  void onJudged(const MapPoint& cell, const JudgeResult* result, const MoveGains& gains, bool confirming) override {
    std::string line = std::string(confirming ? "confirm " : "preview ") + point(cell) + ":";
    // A null result still leaves a line, such as "preview 2,2: none", and returns before the
    // result is read; the gains are then left out.
    if (!result) {
      add(line + " none");
      return;
    }
    for (const std::string& record : boardtest::describeRecords(*result)) line += " " + record;
    if (!result->deadEnemies.empty()) line += " dead " + boardtest::describePoints(result->deadEnemies);
    // Gains read score/gold/power, so "gains 125/0/4" is 125 points, no gold and 4 power.
    add(line + "; gains " + std::to_string(gains.score) + "/" + std::to_string(gains.gold) + "/" +
        std::to_string(gains.power));
  }
  // A null move stands for a box being opened and gives "commit box 3,2 status 0". The unit is not
  // written down.
  void onCommitted(const MapPoint& cell, const JudgeResult* move, UnitType, int gameOver) override {
    add(std::string(move ? "commit " : "commit box ") + point(cell) + " status " + std::to_string(gameOver));
  }
  void onAchievement(UnitType unit, int count) override {
    add("achievement " + std::to_string(unit) + " #" + std::to_string(count));
  }
  void onEnemyTurn(EnemyKind kind, const EnemyMoveList* moves) override {
    std::string line = kind == EnemyKind::GENERALS ? "generals:" : "taoists:";
    // Null moves print "none", while a list with no entries prints just the kind. The destinations
    // are read with the index of the origins, so both lists must be equally long.
    if (!moves) line += " none";
    for (size_t i = 0; moves && i < moves->from.size(); ++i) {
      line += " " + point(moves->from[i]) + "->" + point(moves->to[i]);
    }
    add(line);
  }
  void onCoins(const MapPoint& cell, int count) override { add("coins " + std::to_string(count) + " @" + point(cell)); }
  void onMoveFinished(bool enemiesMoved) override { add(enemiesMoved ? "finished, enemies moved" : "finished"); }
  void onExchanged(UnitType stored, UnitType newHand) override {
    add("exchange: stored " + std::to_string(stored) + ", hand " + std::to_string(newHand));
  }
  void onUndone() override { add("undo"); }
  void onPropsApplied(PropsType props) override { add("props " + std::to_string(props)); }
  void onTaskClaimed(int type, int reward) override {
    add("claim " + std::to_string(type) + " reward " + std::to_string(reward));
  }
  void onStrengthRegrown(int added) override { add("strength +" + std::to_string(added)); }
  void onLevelEnded(int gameOver) override { add("end " + std::to_string(gameOver)); }
  void onLevelSaved() override { add("saved"); }
  void onSaveFailed() override { add("save failed"); }
  void onRefused(MoveRefusal why) override {
    // Indexed by the numeric value of the reason, so the order must follow MoveRefusal, and a new
    // reason needs its text here.
    static const char* const kNames[] = {"level ended",  "off board",     "no strength",     "no such props",
                                         "no such task", "task not done", "nothing to undo"};
    add(std::string("refused: ") + kNames[static_cast<int>(why)]);
  }

  /// The steps so far, forgotten.
  std::vector<std::string> take() {
    std::vector<std::string> taken;
    // Swapping with an empty vector leaves steps empty, so the next call returns only lines added
    // after this one.
    taken.swap(steps);
    return taken;
  }

 private:
  void add(const std::string& line) { steps.push_back(line); }
  static std::string point(const MapPoint& cell) { return std::to_string(cell.x) + "," + std::to_string(cell.y); }
};
