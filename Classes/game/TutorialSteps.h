#pragma once

#include <vector>

#include "data/BoardTypes.h"
#include "engine/base/Geometry.h"

/// What keeps a step from taking its tap for a while.
enum class TutorialGuard {
  NONE,
  /// The 1 s pause an earlier step started must be over.
  PAUSE,
  /// The player must have bought the tutorial's item in the store.
  STORE,
};

/// What a step does besides the hand, the hint and the marker.
enum class TutorialExtra {
  NONE,
  /// Switches the HUD's store button on and watches for the store.
  OPEN_STORE,
  /// Switches the HUD's map button on: the way out of the tutorial.
  OPEN_MAP,
};

/// One tap of the tutorial: which tap it takes and what it changes.
/// Positions are design points, cells board cells.
struct TutorialStep {
  MapPoint tap;  ///< the one cell taken; (-1, -1): a tap anywhere
  TutorialGuard guard;
  bool removesMarker;
  engine::Point hand;  ///< where the hand goes; x < 0: it stays
  int text;            ///< language text of the new hint; 0: the hint stays
  engine::Point textAt;
  MapPoint marker;  ///< the cell marked next; (-1, -1): none
  bool passesOn;    ///< the board sees the tap too
  bool startsPause;
  TutorialExtra extra;
};

/// The tutorial's steps in order; once past the last, no tap does anything.
const std::vector<TutorialStep>& tutorialSteps();

/// A hint the tutorial shows: its language text and the design point of its
/// frame's lower-left corner.
struct TutorialHint {
  int text;
  engine::Point at;
};

/// The hint before the first tap, in the store, and once the store closed.
extern const TutorialHint kTutorialWelcomeHint;
extern const TutorialHint kTutorialStoreHint;
extern const TutorialHint kTutorialPurchaseHint;

/// Every hint in the order the player meets them.
std::vector<TutorialHint> tutorialHints();

/// The design rectangle of board cell (x, y) as the tutorial tests taps:
/// 70 x 70 units from the board's corner, half open on the right and top.
engine::Rect tutorialCellRect(int x, int y);
bool tutorialCellContains(const MapPoint& cell, const engine::Point& design);
