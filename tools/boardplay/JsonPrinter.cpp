/*
 * Writes each game event as one JSON object on a line of its own, so a reader can take the output
 * line by line. Every handler follows the same path: beginEvent opens the object and names the
 * event, the handler adds its fields, and emit closes the object and sends it out. Handlers for
 * events that change the table also add the full state through writeState, so a reader needn't add
 * up changes. The writer is local to each call, and nothing is kept between events.
 */
#include "JsonPrinter.h"

#include <vector>

#include "JsonWriter.h"

namespace boardplay {
namespace {

// Returns with the object still open. The caller adds its fields at the top level and must finish
// with emit, which writes the closing brace.
JsonWriter beginEvent(const char* name) {
  JsonWriter writer;
  writer.beginObject().key("event").value(name);
  return writer;
}

// A point is a pair, x first: cell (2, 3) becomes [2,3].
void writePoint(JsonWriter& writer, const MapPoint& point) {
  writer.beginArray().value(point.x).value(point.y).endArray();
}

void writePoints(JsonWriter& writer, const std::vector<MapPoint>& points) {
  writer.beginArray();
  for (const MapPoint& point : points) writePoint(writer, point);
  writer.endArray();
}

void writeRecord(JsonWriter& writer, const LevelUpUnit& record) {
  writer.beginObject();
  // Units are written as their numeric values, here and in the other events.
  writer.key("unit").value(static_cast<int>(record.unit));
  writer.key("result").value(static_cast<int>(record.result));
  writer.key("point");
  writePoint(writer, record.point);
  writer.key("groups").beginArray();
  // Each group stays a list of its own, so the result is three levels deep: groups, points,
  // coordinates.
  for (const std::vector<MapPoint>& group : record.mergedGroups) writePoints(writer, group);
  writer.endArray();
  writer.endObject();
}

void writeGains(JsonWriter& writer, const MoveGains& gains) {
  writer.beginObject();
  writer.key("score").value(gains.score);
  writer.key("gold").value(gains.gold);
  writer.key("power").value(gains.power);
  writer.endObject();
}

/// The fields every event that changes the table carries.
void writeState(JsonWriter& writer, const GameSnapshot& state) {
  // Adds its keys straight to the object the caller has open, with no object around them. A caller
  // must therefore not use these names for fields of its own.
  writer.key("hand").value(static_cast<int>(state.hand));
  writer.key("storage").value(static_cast<int>(state.storage));
  writer.key("score").value(state.score);
  writer.key("gold").value(state.gold);
  writer.key("power").value(state.power);
  writer.key("strength").value(state.strength);
  writer.key("moves").value(state.moves);
  writer.key("board").beginArray();
  // A flat list in the order of BoardCells, x * 6 + y, so cell (2, 3) is the element with index
  // 15.
  for (const int cell : state.board) writer.value(cell);
  writer.endArray();
  writer.key("tasks").beginArray();
  for (const TaskView& task : state.tasks) {
    writer.beginObject();
    writer.key("type").value(task.type);
    writer.key("unit").value(task.unit);
    writer.key("need").value(task.need);
    writer.key("reward").value(task.reward);
    writer.key("progress").value(task.progress);
    writer.endObject();
  }
  writer.endArray();
}

void writeEnemyMoves(JsonWriter& writer, const EnemyMoveList* moves) {
  // A null pointer becomes null, which a reader can tell from a move list that is present but
  // empty.
  if (moves == nullptr) {
    writer.null();
    return;
  }
  writer.beginObject();
  writer.key("from");
  // Starts and targets go out as two separate lists, not as pairs.
  writePoints(writer, moves->from);
  writer.key("to");
  writePoints(writer, moves->to);
  writer.endObject();
}

}  // namespace

// Ends the event and must be called once, last, for each writer from beginEvent.
void JsonPrinter::emit(JsonWriter& writer) {
  writer.endObject();
  m_out << writer.text() << '\n';
  // Flushed after every event, so a program reading through a pipe gets the line at once instead
  // of when the buffer fills.
  m_out.flush();
}

void JsonPrinter::onStart(const LevelStart& start, const GameSnapshot& state) {
  JsonWriter writer = beginEvent("start");
  writer.key("level").value(start.level);
  writer.key("seed");
  // The key is written either way; a start without a seed shows null, which differs from a seed of
  // 0.
  if (start.seed) {
    writer.value(*start.seed);
  } else {
    writer.null();
  }
  writer.key("resumed").value(start.resumed);
  writer.key("passScore").value(start.passScore);
  writer.key("passReward").value(start.passReward);
  writer.key("bestScore").value(start.bestScore);
  writeState(writer, state);
  emit(writer);
}

// Reports the cell and the code alone, without the state of the table.
void JsonPrinter::onTap(const MapPoint& cell, int code) {
  JsonWriter writer = beginEvent("tap");
  writer.key("cell");
  writePoint(writer, cell);
  writer.key("code").value(code);
  emit(writer);
}

void JsonPrinter::onJudgement(const MapPoint& cell, const JudgeResult* result, bool confirming,
                              const std::optional<MoveGains>& gains) {
  JsonWriter writer = beginEvent("judgement");
  writer.key("cell");
  writePoint(writer, cell);
  writer.key("confirm").value(confirming);
  writer.key("result");
  // The result and the gains are checked separately, and each becomes null when absent, so both
  // keys are present in every judgement.
  if (result == nullptr) {
    writer.null();
  } else {
    writer.beginObject();
    writer.key("records").beginArray();
    // Records keep the order in which the result lists them.
    for (const LevelUpUnit& record : result->levelUpUnits) writeRecord(writer, record);
    writer.endArray();
    writer.key("deadEnemies");
    writePoints(writer, result->deadEnemies);
    writer.key("gameOver").value(result->gameOver);
    writer.endObject();
  }
  writer.key("gains");
  if (gains) {
    writeGains(writer, *gains);
  } else {
    writer.null();
  }
  emit(writer);
}

void JsonPrinter::onCommit(const MapPoint& cell, const GameSnapshot& state, bool boardFull,
                           int gameOver) {
  JsonWriter writer = beginEvent("commit");
  writer.key("cell");
  writePoint(writer, cell);
  writeState(writer, state);
  // These two follow the shared state fields, which contain neither name.
  writer.key("full").value(boardFull);
  writer.key("gameOver").value(gameOver);
  emit(writer);
}

void JsonPrinter::onAchievement(UnitType unit, int count) {
  JsonWriter writer = beginEvent("achievement");
  writer.key("unit").value(static_cast<int>(unit));
  writer.key("count").value(count);
  emit(writer);
}

void JsonPrinter::onEnemyTurn(EnemyKind kind, const EnemyMoveList* moves) {
  JsonWriter writer = beginEvent("enemyTurn");
  // Any kind other than GENERALS is written as "taoist", so a new kind would need a branch of its
  // own here.
  writer.key("kind").value(kind == EnemyKind::GENERALS ? "general" : "taoist");
  writer.key("moves");
  writeEnemyMoves(writer, moves);
  emit(writer);
}

void JsonPrinter::onCoins(const MapPoint& cell, int count, int goldAfter) {
  JsonWriter writer = beginEvent("coins");
  writer.key("cell");
  writePoint(writer, cell);
  writer.key("count").value(count);
  // The total after the coins, not the amount gained.
  writer.key("gold").value(goldAfter);
  emit(writer);
}

void JsonPrinter::onMoveFinished(const GameSnapshot& state, bool enemiesMoved) {
  // The commit event already holds the board unless enemies moved since.
  if (!enemiesMoved) return;
  JsonWriter writer = beginEvent("board");
  writeState(writer, state);
  emit(writer);
}

// Names the two units of the exchange beside the full state, so the reader needn't compare it with
// the event before.
void JsonPrinter::onExchange(UnitType stored, UnitType newHand, const GameSnapshot& state) {
  JsonWriter writer = beginEvent("exchange");
  writer.key("stored").value(static_cast<int>(stored));
  writer.key("returned").value(static_cast<int>(newHand));
  writeState(writer, state);
  emit(writer);
}

void JsonPrinter::onUndo(const GameSnapshot& state) {
  JsonWriter writer = beginEvent("undo");
  writeState(writer, state);
  emit(writer);
}

void JsonPrinter::onProp(int props, const GameSnapshot& state) {
  JsonWriter writer = beginEvent("prop");
  writer.key("props").value(props);
  writeState(writer, state);
  emit(writer);
}

void JsonPrinter::onEnd(int gameOver, const GameSnapshot& state) {
  JsonWriter writer = beginEvent("end");
  writer.key("gameOver").value(gameOver);
  // Only 1 counts as passed; every other value gives "failed". The number itself is written too,
  // so the reader can still tell those apart.
  writer.key("outcome").value(gameOver == 1 ? "passed" : "failed");
  // Just the closing figures; the board and the tasks are left out.
  writer.key("score").value(state.score);
  writer.key("gold").value(state.gold);
  writer.key("moves").value(state.moves);
  emit(writer);
}

void JsonPrinter::onClaim(int type, int reward, const GameSnapshot& state) {
  JsonWriter writer = beginEvent("claim");
  writer.key("type").value(type);
  writer.key("reward").value(reward);
  writeState(writer, state);
  emit(writer);
}

void JsonPrinter::onStrengthRegrown(int added, const GameSnapshot& state) {
  JsonWriter writer = beginEvent("strength");
  writer.key("added").value(added);
  // Gives the new total beside the amount added, and leaves out the rest of the state.
  writer.key("strength").value(state.strength);
  emit(writer);
}

void JsonPrinter::onSaved(const GameSnapshot& state) {
  JsonWriter writer = beginEvent("saved");
  writeState(writer, state);
  emit(writer);
}

// Notices and errors have the same shape and differ only in the event name, so a reader must look
// at that to tell them apart.
void JsonPrinter::onNotice(const std::string& message) {
  JsonWriter writer = beginEvent("notice");
  writer.key("message").value(message);
  emit(writer);
}

void JsonPrinter::onError(const std::string& message) {
  JsonWriter writer = beginEvent("error");
  writer.key("message").value(message);
  emit(writer);
}

}  // namespace boardplay
