#include "LookaheadPolicy.h"

#include <algorithm>

#include "BoardCells.h"
#include "DrawOdds.h"
#include "PositionValue.h"

namespace levelsim {
namespace {

// A move that passes the level or fills the board outweighs any position.
constexpr double kPassWorth = 1e6;
constexpr double kFilledCost = 1e6;
// The most promising first moves followed by the draws after them.
constexpr size_t kFirstMovesFollowed = 8;
// Draws rarer than this are left out of the weighing.
constexpr double kLeastDrawChance = 0.01;
// A hand goes into an empty storage only when the draw it buys is clearly better.
constexpr double kStoreMargin = 5.0;
constexpr int kOpenBoxesBelowEmpties = 8;

std::optional<Move> boxToOpen(const Turn& turn) {
  const UnitType* board = turn.board();
  if (countCells(board, UNIT_EMPTY) >= kOpenBoxesBelowEmpties) return std::nullopt;
  for (UnitType box : {UNIT_REMAINS_4, UNIT_REMAINS_5}) {
    const std::vector<MapPoint> cells = cellsHolding(board, box);
    if (!cells.empty()) return Move{Move::OPEN_BOX, cells.front()};
  }
  return std::nullopt;
}

MapPoint pointOf(int cell) { return MapPoint(cell / kBoardSize, cell % kBoardSize); }

}  // namespace

double LookaheadPolicy::valueAfter(const SearchBoard& board, const SearchMove& move, UnitType storage,
                                   int score) const {
  if (move.filled) return move.score - kFilledCost;
  double value = move.score + positionValue(board, storage);
  if (score + move.score >= m_passScore) value += kPassWorth;
  return value;
}

void LookaheadPolicy::addOptions(const SearchBoard& board, UnitType unit, UnitType storageAfter, bool fromStorage,
                                 int scoreSoFar, std::vector<Option>& options) const {
  for (int cell = 0; cell < kCellCount; ++cell) {
    Option option;
    option.after = board;
    option.move = option.after.play(cell, unit, true);
    if (!option.move.legal) continue;
    option.fromStorage = fromStorage;
    option.cell = cell;
    option.unit = unit;
    option.storageAfter = storageAfter;
    option.value = valueAfter(option.after, option.move, storageAfter, scoreSoFar);
    options.push_back(option);
  }
}

double LookaheadPolicy::bestReply(const SearchBoard& board, UnitType hand, UnitType storage, int scoreSoFar) const {
  double best = -kFilledCost * 2;
  bool any = false;
  for (int pass = 0; pass < 2; ++pass) {
    // The second pass plays the stored unit and keeps the hand.
    const UnitType unit = pass == 0 ? hand : storage;
    const UnitType kept = pass == 0 ? storage : hand;
    if (pass == 1 && storage == UNIT_EMPTY) break;
    for (int cell = 0; cell < kCellCount; ++cell) {
      SearchBoard after = board;
      const SearchMove move = after.play(cell, unit, true);
      if (!move.legal) continue;
      any = true;
      best = std::max(best, valueAfter(after, move, kept, scoreSoFar));
    }
  }
  // A hand that can go nowhere (a hammer on an empty board) waits in the storage or blocks it.
  if (!any) best = positionValue(board, storage) - storageValue(board, storage);
  return best;
}

double LookaheadPolicy::expectedReply(const Option& option, const PlayContext& context) {
  SearchBoard board = option.after;
  const int emptiesAtDraw = board.emptyCells();
  if (!option.move.jewelBox) board.enemyTurns(m_random);
  const int score = context.score + option.move.score;
  double expected = 0.0;
  for (const DrawChance& draw : nextDrawChances(context, option.unit, emptiesAtDraw, kLeastDrawChance)) {
    expected += draw.chance * bestReply(board, draw.unit, option.storageAfter, score);
  }
  return expected;
}

Move LookaheadPolicy::chooseMove(Turn& turn) {
  if (const std::optional<Move> box = boxToOpen(turn)) return *box;
  const PlayContext context = turn.context();
  m_passScore = context.passScore;
  const SearchBoard root(turn.board());
  const UnitType hand = turn.hand(), storage = turn.storage();

  std::vector<Option> options;
  addOptions(root, hand, storage, false, context.score, options);
  if (storage != UNIT_EMPTY) addOptions(root, storage, hand, true, context.score, options);

  if (storage == UNIT_EMPTY && hand != UNIT_STAFF) {
    // Storing draws a new hand now, on this board; either can then be played.
    double bestNow = -kFilledCost * 2;
    for (const Option& option : options) bestNow = std::max(bestNow, option.value);
    double stored = 0.0;
    for (const DrawChance& draw : nextDrawChances(context, hand, root.emptyCells(), kLeastDrawChance)) {
      stored += draw.chance * bestReply(root, draw.unit, hand, context.score);
    }
    if (options.empty() || stored > bestNow + kStoreMargin) {
      turn.swapWithStorage();
      return chooseMove(turn);
    }
  }
  if (options.empty()) return {};

  const size_t followed = std::min(kFirstMovesFollowed, options.size());
  std::partial_sort(options.begin(), options.begin() + static_cast<long>(followed), options.end(),
                    [](const Option& a, const Option& b) { return a.value > b.value; });
  const Option* best = nullptr;
  double bestValue = 0.0;
  for (size_t i = 0; i < followed; ++i) {
    const Option& option = options[i];
    double value;
    if (option.move.filled || context.score + option.move.score >= m_passScore) {
      value = option.value;  // the level ends here
    } else {
      value = option.move.score + expectedReply(option, context);
    }
    if (!best || value > bestValue) {
      best = &option;
      bestValue = value;
    }
  }
  if (best->fromStorage) turn.swapWithStorage();
  return {Move::PLACE, pointOf(best->cell)};
}

}  // namespace levelsim
