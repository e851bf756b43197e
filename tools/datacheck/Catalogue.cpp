/*
 * Classifies unit numbers by fixed ranges; a number added to the board set becomes valid for tasks
 * too.
 */
#include "Catalogue.h"

namespace datacheck {

bool isBoardUnit(int unit) {
  return (unit >= 11 && unit <= 19) || (unit >= 21 && unit <= 25) || unit == 31 || unit == 32 || unit == 41 ||
         unit == 42;
}

bool isTaskUnit(int unit) { return isBoardUnit(unit) || (unit >= 51 && unit <= 53); }

}  // namespace datacheck
