/*
 * Turns the numeric codes of the board rules into short English phrases for the terminal. Both
 * functions are plain lookups without shared state, and each switch ends in a default, so any
 * integer gives a text.
 */
#include "UnitNames.h"

#include "data/BoardTypes.h"

namespace boardplay {

std::string unitName(int unit) {
  // The main ladder is handled before the switch and needs no cases there. Its step is the code
  // less 10, so a code of 13 in the range reads "main 3".
  if (unit >= UNIT_MAIN_1 && unit <= UNIT_MAIN_9) return "main " + std::to_string(unit - 10);
  switch (unit) {
    case UNIT_EMPTY:
      return "empty";
    case UNIT_REMAINS_1:
      return "grave";
    case UNIT_REMAINS_2:
      return "remains 2";
    case UNIT_REMAINS_3:
      return "remains 3";
    case UNIT_REMAINS_4:
      return "jewel box (remains 4)";
    case UNIT_REMAINS_5:
      return "jewel box (remains 5)";
    case UNIT_STONE_1:
      return "stone 1";
    case UNIT_STONE_2:
      return "stone 2";
    case UNIT_GENERAL:
      return "General";
    case UNIT_TAOIST:
      return "Taoist";
    case UNIT_GENERAL_LADY:
      return "General (Lady look)";
    case UNIT_TAOIST_MAN:
      return "Taoist (Man look)";
    case UNIT_RUBY:
      return "ruby";
    case UNIT_HAMMER:
      return "hammer";
    case UNIT_STAFF:
      return "staff";
    case UNIT_LOCKER:
      return "storage";
    case UNIT_JEWEL_BOX:
      return "jewel box";
    default:
      return "unit " + std::to_string(unit);
  }
}

// Most codes pair a first tap that selects with a second that acts: 1 then 2, 3 then 4, 6 then 7,
// 8 then 9, 10 then 11.
std::string touchCodeMeaning(int code) {
  switch (code) {
    case 0:
      return "nothing to do here";
    case 1:
      return "jewel box selected, tap it again to open it";
    case 2:
      return "jewel box opened";
    case 3:
      return "storage selected, tap it again to exchange";
    case 4:
      return "exchange with the storage";
    case 5:
      return "staff lifts the unit, tap an empty cell";
    case 6:
      return "staff target chosen, tap it again to put the unit down";
    case 7:
      return "staff puts the unit down";
    case 8:
      return "hammer target chosen, tap it again to strike";
    case 9:
      return "hammer strikes";
    case 10:
      return "cell selected, tap it again to place the hand";
    case 11:
      return "placement confirmed";
    // Unlike the default of unitName, this text does not carry the number.
    default:
      return "unknown touch state";
  }
}

}  // namespace boardplay
