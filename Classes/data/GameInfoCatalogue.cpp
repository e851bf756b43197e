// The unit catalogue: what each unit merges into and what it is worth.
#include "data/GameInfo.h"

// Ladder steps that are not simply the next number are listed here, along with a few that are.
// Stones join the remains ladder instead of climbing their own: UNIT_STONE_1 (31) gives
// UNIT_REMAINS_2 (22), not 32.
UnitType GameInfo::getNextLevel(UnitType unit) {
  switch (unit) {
    case UNIT_REMAINS_1:
    case UNIT_STONE_1:
      return UNIT_REMAINS_2;
    case UNIT_STONE_2:
      return UNIT_REMAINS_3;
    case UNIT_REMAINS_4:
      return UNIT_REMAINS_5;
    // Both ladders end in the same unit. Without this case the default would give 20 and 26, which
    // are no units.
    case UNIT_MAIN_9:
    case UNIT_REMAINS_5:
      return UNIT_JEWEL_BOX;
    case UNIT_GENERAL:
    case UNIT_TAOIST:
      return UNIT_REMAINS_1;
    case UNIT_RUBY:
    case UNIT_HAMMER:
    case UNIT_STAFF:
      return UNIT_END;
    // Relies on neighbouring values within a ladder: 11 gives 12, 23 gives 24, and UNIT_JEWEL_BOX
    // (98) gives UNIT_END (99). A unit without a successor at value + 1 needs its own case.
    default:
      return static_cast<UnitType>(unit + 1);
  }
}

// Stones, tools and the jewel box fall to the default and score nothing.
int GameInfo::getScore(UnitType unit) {
  switch (unit) {
    case UNIT_MAIN_1: return 5;
    case UNIT_MAIN_2: return 20;
    case UNIT_MAIN_3: return 100;
    case UNIT_MAIN_4: return 300;
    case UNIT_MAIN_5: return 1000;
    case UNIT_MAIN_6: return 2000;
    case UNIT_MAIN_7: return 5000;
    case UNIT_MAIN_8: return 10000;
    case UNIT_MAIN_9: return 20000;
    case UNIT_REMAINS_1: return 100;
    case UNIT_REMAINS_2: return 500;
    case UNIT_REMAINS_3: return 3000;
    case UNIT_REMAINS_4: return 10000;
    case UNIT_REMAINS_5: return 15000;
    case UNIT_GENERAL:
    case UNIT_TAOIST:
    case UNIT_GENERAL_LADY:
    case UNIT_TAOIST_MAN:
      return 20;
    default: return 0;
  }
}

// Unlike in getScore, the two view-only looks are not listed with the enemies, so they have power
// 0 while UNIT_GENERAL and UNIT_TAOIST have 2.
int GameInfo::getPower(UnitType unit) {
  switch (unit) {
    case UNIT_MAIN_1:
    case UNIT_MAIN_2:
      return 1;
    case UNIT_MAIN_3: return 2;
    case UNIT_MAIN_4: return 3;
    case UNIT_MAIN_5: return 5;
    case UNIT_MAIN_6: return 10;
    case UNIT_MAIN_7: return 15;
    case UNIT_MAIN_8: return 20;
    case UNIT_MAIN_9: return 30;
    case UNIT_REMAINS_1: return 5;
    case UNIT_REMAINS_2: return 10;
    case UNIT_REMAINS_3: return 20;
    case UNIT_REMAINS_4: return 30;
    case UNIT_REMAINS_5: return 40;
    case UNIT_STONE_1:
    case UNIT_STONE_2:
      return 1;
    case UNIT_GENERAL:
    case UNIT_TAOIST:
      return 2;
    case UNIT_RUBY:
    case UNIT_HAMMER:
    case UNIT_STAFF:
      return 5;
    default: return 0;
  }
}

// Gold starts at UNIT_MAIN_5 and UNIT_REMAINS_2; lower units on both ladders give 0.
int GameInfo::getGold(UnitType unit) {
  switch (unit) {
    case UNIT_MAIN_5: return 5;
    case UNIT_MAIN_6: return 10;
    case UNIT_MAIN_7: return 15;
    case UNIT_MAIN_8: return 50;
    case UNIT_MAIN_9: return 100;
    case UNIT_REMAINS_2: return 20;
    case UNIT_REMAINS_3: return 30;
    case UNIT_REMAINS_4: return 50;
    case UNIT_REMAINS_5: return 120;
    default: return 0;
  }
}
