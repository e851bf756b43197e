// The board view's input: the hand and the recipe hint, touches, and what
// the first tap of a move shows (selection, preview, merge hint).
#include <cmath>
#include <cstdio>
#include <string>

#include "data/GameInfo.h"
#include "engine/ActionMove.h"
#include "engine/ActionRotate.h"
#include "engine/ActionScale.h"
#include "engine/Director.h"
#include "engine/LabelAtlas.h"
#include "engine/LabelTTF.h"
#include "engine/Repeat.h"
#include "engine/Sequence.h"
#include "engine/SpriteBatchNode.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Touch.h"
#include "engine/TouchDispatcher.h"
#include "engine/base/Assert.h"
#include "engine/base/BusyMarks.h"
#include "engine/base/Create.h"
#include "engine/base/EventLine.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "game/DesignPoint.h"
#include "game/GameLayer.h"
#include "game/PVEInfoLayer.h"
#include "persist/PlayerState.h"
#include "rules/GameState.h"
#include "rules/SingleLevelState.h"
#include "toolkit/Music.h"
#include "toolkit/NodeTags.h"
#include "toolkit/ScreenEvents.h"
#include "toolkit/ScriptTargets.h"
#include "toolkit/TipsLayer.h"

namespace {

// Half the side of a square around the hand, tested per axis: an offset of (30, -35) counts as
// touching it, (36, 0) does not.
constexpr float kHandReach = 35.0f;
// The two tags let one swing be found and stopped without touching other actions on the same
// sprite.
constexpr int kHammerSwingTag = 7778;
constexpr int kMergeHintTag = 7779;
constexpr float kHammerSwingDegrees = 70.0f;
constexpr float kHammerSwingSeconds = 0.6f;
constexpr float kMergeHintSeconds = 0.5f;
// Share of the sprite's own width and height that it leans towards the merge point.
constexpr float kMergeHintReach = 0.15f;

// For these units the hint shows a text about the tool in place of a recipe.
bool isTool(int unit) { return unit == UNIT_RUBY || unit == UNIT_HAMMER || unit == UNIT_STAFF; }

}  // namespace

// --- the hand and the hint ---------------------------------------------------

void GameLayer::setNextSprite(UnitType unit) {
  // Turns the rules' unit into a look. If the other figure has been purchased, an odd roll picks
  // it, so each look comes up about half the time; without the purchase no roll is drawn.
  GameState* state = GameState::sharedGameState();
  int shown = unit;
  if (unit == UNIT_GENERAL && state->getIfPurchaseLady() && engine::nextCosmeticRandom() % 2 != 0) {
    shown = UNIT_GENERAL_LADY;
  } else if (unit == UNIT_TAOIST && state->getIfPurchaseMan() && engine::nextCosmeticRandom() % 2 != 0) {
    shown = UNIT_TAOIST_MAN;
  }
  lockerSetNextSprite(static_cast<UnitType>(shown));
}

// Shows a look as given, without rolling, which lets an exchange with the storage bring back the
// figure that was stored. Hand and preview get the same tag, and later steps read the placed look
// from the preview.
void GameLayer::lockerSetNextSprite(UnitType unit) {
  setTargetSprite(m_hand, unit);
  m_hand->setVisible(unit != UNIT_EMPTY);
  // Read before the preview's unit changes and put back after it, so a new hand does not by itself
  // reveal the preview.
  const bool previewShown = m_preview->isVisible();
  setTargetSprite(m_preview, unit);
  m_preview->setVisible(previewShown && unit != UNIT_EMPTY);
  m_hand->setScale(0.2f);
  m_hand->runAction(engine::ScaleTo::create(0.4f, 1.0f));
  // Has to follow the preview's update, because updateHintLabel reads the tool from the preview's
  // tag.
  updateHintLabel(unit);
}

// Two units count here: the one to explain, passed in, and the one in hand, read from the preview.
// Enemies come first, then a tool in hand, then the recipe, so tapping a plain piece with the
// hammer in hand gives text 7 and not that piece's recipe. Any of the labels may be missing.
void GameLayer::updateHintLabel(int unit) {
  // The ruby has no recipe shown of its own; it is explained with the one for UNIT_STONE_1.
  if (unit == UNIT_RUBY) unit = UNIT_STONE_1;
  const int inHand = m_preview->getTag();
  auto showText = [this](int textIndex) {
    if (m_hintUnit) m_hintUnit->setVisible(false);
    if (m_hintNext) m_hintNext->setVisible(false);
    if (m_recipe) m_recipe->setVisible(false);
    if (m_hintText) {
      m_hintText->setString(GameInfo::shareGameInfo()->getText(textIndex));
      m_hintText->setVisible(true);
    }
  };
  if (unit == UNIT_GENERAL || unit == UNIT_GENERAL_LADY) return showText(79);
  if (unit == UNIT_TAOIST || unit == UNIT_TAOIST_MAN) return showText(80);
  if (isTool(inHand)) return showText(inHand == UNIT_HAMMER ? 7 : inHand == UNIT_STAFF ? 8 : 78);
  if (m_hintText) m_hintText->setVisible(false);
  if (m_recipe) m_recipe->setVisible(true);
  if (m_hintUnit) {
    if (engine::SpriteFrame* shown = frame(unit)) m_hintUnit->setDisplayFrame(shown);
    m_hintUnit->setVisible(frame(unit) != nullptr);
  }
  if (m_hintNext) {
    const UnitType next = GameInfo::getNextLevel(static_cast<UnitType>(unit));
    engine::SpriteFrame* shown = frame(next);
    if (shown != nullptr) m_hintNext->setDisplayFrame(shown);
    // Hidden when the unit has no next level or no picture, so the picture of an earlier hint does
    // not stay on show.
    m_hintNext->setVisible(next != UNIT_EMPTY && shown != nullptr);
  }
}

// Makes the pieces that would merge sway towards the merge point, as told by m_judgement, which
// onJudged must have set first. The first cell of each group stays still.
void GameLayer::mergeHint() {
  if (m_judgement == nullptr) return;
  for (const LevelUpUnit& record : m_judgement->levelUpUnits) {
    // A record for an enemy ends the hint altogether, so the records after it are not shown
    // either.
    if (record.unit == UNIT_GENERAL || record.unit == UNIT_TAOIST) return;
    for (const auto& group : record.mergedGroups) {
      if (group.empty()) continue;
      engine::Sprite* first = spriteAt(group.front());
      if (first != nullptr && (first->getTag() == UNIT_GENERAL || first->getTag() == UNIT_TAOIST)) continue;
      for (std::size_t i = 1; i < group.size(); ++i) {
        engine::Sprite* sprite = spriteAt(group[i]);
        if (sprite == nullptr) continue;
        const float dx = static_cast<float>(record.point.x - group[i].x);
        const float dy = static_cast<float>(record.point.y - group[i].y);
        const float length = std::sqrt(dx * dx + dy * dy);
        // The merge point itself has no direction to lean in, and dividing by its zero length must
        // be avoided.
        if (length == 0.0f) continue;
        const engine::Point home = modelToView(group[i].x, group[i].y);
        const engine::Size size = sprite->getContentSize();
        // Only the direction counts, not the distance: with dx = 2 and dy = 0, a sprite 80 wide
        // leans 12 to the side. On a diagonal each axis gets about 0.71 of the reach.
        const engine::Point leaning(home.x + dx / length * kMergeHintReach * size.width,
                                    home.y + dy / length * kMergeHintReach * size.height);
        // An earlier swing is ended and the sprite put home first, so a repeated hint neither
        // stacks nor starts from a leaning position.
        sprite->stopActionByTag(kMergeHintTag);
        sprite->setPosition(home);
        engine::Action* swing = engine::RepeatForever::create(engine::Sequence::create(
            {engine::MoveTo::create(kMergeHintSeconds, leaning), engine::MoveTo::create(kMergeHintSeconds, home)}));
        swing->setTag(kMergeHintTag);
        sprite->runAction(swing);
      }
    }
  }
}

// Finds the swaying sprites through m_judgement, so it must run before onJudged replaces that
// pointer or onUndone clears it. That is why touchBegan calls it ahead of the tap.
void GameLayer::stopMergeHint() {
  if (m_judgement == nullptr) return;
  for (const LevelUpUnit& record : m_judgement->levelUpUnits) {
    for (const auto& group : record.mergedGroups) {
      for (const MapPoint& cell : group) {
        if (!inBound(cell.x, cell.y)) continue;
        engine::Sprite* sprite = m_cells[cell.x][cell.y];
        // Sprites without the hint are left where they are; putting them home would cut into
        // another movement.
        if (sprite->getActionByTag(kMergeHintTag) == nullptr) continue;
        sprite->stopActionByTag(kMergeHintTag);
        sprite->setPosition(modelToView(cell.x, cell.y));
      }
    }
  }
}

// --- touches -----------------------------------------------------------------

void GameLayer::registerWithTouchDispatcher() {
  engine::Director::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, touchpriority::kBoard, true);
}

// The whole tap is handled on press. It returns true on each path, so a tap that is ignored still
// counts as taken by the board.
bool GameLayer::touchBegan(engine::Touch* touch) {
  if (!acceptsTouches()) return true;
  GameState* state = GameState::sharedGameState();
  SingleLevelState* level = SingleLevelState::sharedSingleLevel();
  // The tutorial level can be played without strength.
  if (!state->isStrengthEnougth() && level->getCurrentLevel() != SingleLevelState::kTutorialLevel) {
    showStrengthTip();
    return true;
  }
  const engine::Point point = convertTouchToNodeSpace(touch);
  MapPoint cell = viewToModel(point.x, point.y);
  // Comes before the bounds check, so a tap beside the board also restarts the idle loops and
  // delays the random actions.
  restartIdleEnemies();
  m_touchInProgress = true;
  // Off the board, a tap near the hand stands for the cell already selected, which lets the player
  // tap the hand instead of tapping that cell again. With nothing selected, or farther away, the
  // tap ends here.
  if (!inBound(cell.x, cell.y)) {
    const engine::Point hand = m_hand->getPosition();
    const bool nearHand = std::fabs(point.x - hand.x) <= kHandReach && std::fabs(point.y - hand.y) <= kHandReach;
    if (!nearHand || m_selected.x < 0) {
      m_touchInProgress = false;
      return true;
    }
    cell = m_selected;
  }
  Music::playGameClickEffect();
  engine::Sprite* touched = m_cells[cell.x][cell.y];
  // An empty cell's sprite is hidden, so the hint explains the piece in hand instead. The two
  // alternate looks are then mapped to the units the hint is written for.
  int unit = touched->isVisible() ? touched->getTag() : m_hand->getTag();
  if (unit == UNIT_GENERAL_LADY) unit = UNIT_GENERAL;
  if (unit == UNIT_TAOIST_MAN) unit = UNIT_TAOIST;
  updateHintLabel(unit);
  stopMergeHint();
  m_sequence.tap(cell);
  m_touchInProgress = false;
  // A move with nothing to animate has settled already.
  if (m_boardEventPending && acceptsTouches()) sendBoardEvent();
  return true;
}

void GameLayer::touchEnded(engine::Touch* /*touch*/) {
  if (PVEInfoLayer* info = hud()) info->updateStrength();
}

// The tip is added to the parent, not to this layer, so with no parent nothing is shown.
void GameLayer::showStrengthTip() {
  engine::Node* parent = getParent();
  if (parent == nullptr) return;
  parent->addChild(TipsLayer::create(GameInfo::shareGameInfo()->getText(1).c_str()), zorders::kToast);
}

void GameLayer::onRefused(MoveRefusal refusal) {
  if (refusal == MoveRefusal::NO_STRENGTH) showStrengthTip();
}

// Records the step in m_touchStep, which onJudged, onCommitted, onMoveFinished and
// makeScoreAnimation branch on, so it has to run before them for the same tap. It also moves the
// markers for the steps that need no judgement.
void GameLayer::onTap(const MapPoint& cell, int code) {
  m_touchStep = code;
  switch (code) {
    case GameState::TOUCH_JEWEL_BOX_CHOOSE:
      m_selected = cell;
      m_marker->setPosition(modelToView(cell.x, cell.y));
      m_marker->setVisible(true);
      m_preview->setVisible(false);
      break;
    case GameState::TOUCH_LOCKER_CHOOSE:
      m_selected = cell;
      m_marker->setPosition(modelToView(cell.x, cell.y));
      m_marker->setVisible(true);
      m_preview->setPosition(modelToView(cell.x, cell.y));
      m_preview->setVisible(true);
      m_staffMarker->setVisible(false);
      // Choosing the storage cell drops a piece that the staff had picked up.
      m_liftedSprite = nullptr;
      break;
    case GameState::TOUCH_STAFF_LIFT:
      m_selected = cell;
      m_preview->setVisible(false);
      m_staffMarker->setVisible(false);
      m_marker->setPosition(modelToView(cell.x, cell.y));
      m_marker->setVisible(true);
      // Kept so that onStaffConfirmPosition can swap it with the target; the piece stays in its
      // cell until then.
      m_liftedSprite = m_cells[cell.x][cell.y];
      break;
    case GameState::TOUCH_STAFF_TARGET:
    case GameState::TOUCH_HAMMER_CHOOSE:
    case GameState::TOUCH_NORMAL_CHOOSE:
      // These steps only note the cell here; their markers and hints are drawn by onJudged.
      m_selected = cell;
      break;
    case GameState::TOUCH_NOTHING:
      break;
    default:  // a confirmation: the selection is used up
      // The negative x is what touchBegan tests, so a tap on the hand does nothing until a cell is
      // chosen again.
      m_selected = MapPoint(-1, -1);
      break;
  }
}

void GameLayer::onJudged(const MapPoint& cell, const JudgeResult* result, const MoveGains& /*gains*/, bool confirming) {
  // Only the pointer is kept, and the merge hint reads through it later, so the result has to stay
  // alive until the next judgement or an undo. It is stored for confirmations too, though
  // onCommitted draws those.
  m_judgement = result;
  if (confirming) return;
  switch (m_touchStep) {
    case GameState::TOUCH_STAFF_TARGET:
      onStaffChooseNullPosition(cell);
      break;
    case GameState::TOUCH_HAMMER_CHOOSE:
      onHammerChooseUnit(cell);
      break;
    case GameState::TOUCH_NORMAL_CHOOSE:
      onNormalChoose(cell);
      break;
    default:
      break;
  }
}

void GameLayer::onNormalChoose(const MapPoint& cell) {
  engine::Sprite* sprite = m_cells[cell.x][cell.y];
  // On an occupied cell nothing can be placed, so only its recipe is shown and no preview appears.
  if (sprite->isVisible()) {
    updateHintLabel(ruleUnit(sprite->getTag()));
    return;
  }
  m_marker->setPosition(modelToView(cell.x, cell.y));
  m_marker->setVisible(true);
  m_preview->setPosition(modelToView(cell.x, cell.y));
  m_preview->setVisible(true);
  mergeHint();
}

void GameLayer::onHammerChooseUnit(const MapPoint& cell) {
  m_marker->setPosition(modelToView(cell.x, cell.y));
  m_marker->setVisible(true);
  m_preview->setPosition(modelToView(cell.x, cell.y));
  m_preview->setVisible(true);
  // When the player moves on to another cell the swing just continues; a second one would add its
  // turning to the first.
  if (m_preview->getActionByTag(kHammerSwingTag) != nullptr) return;
  m_preview->setScale(1.0f);
  // Turns by 70 degrees and back by the same amount, so each round of 1.2 s ends at the angle it
  // began with.
  engine::Action* swing = engine::RepeatForever::create(
      engine::Sequence::create({engine::RotateBy::create(kHammerSwingSeconds, kHammerSwingDegrees),
                                engine::RotateBy::create(kHammerSwingSeconds, -kHammerSwingDegrees)}));
  swing->setTag(kHammerSwingTag);
  m_preview->runAction(swing);
}

// Here the first marker stays on the lifted piece while the staff marker shows where it would go.
void GameLayer::onStaffChooseNullPosition(const MapPoint& cell) {
  m_staffMarker->setPosition(modelToView(cell.x, cell.y));
  m_staffMarker->setVisible(true);
  updateHintLabel(m_hand->getTag());
  mergeHint();
}

void GameLayer::hideSelection() {
  m_marker->setVisible(false);
  m_preview->setVisible(false);
}

// Stopping halfway leaves the preview at some angle, so rotation and scale are set back by hand
// for the next piece.
void GameLayer::stopHammerSwing() {
  m_preview->stopActionByTag(kHammerSwingTag);
  m_preview->setRotation(0.0f);
  m_preview->setScale(1.0f);
}

// Clears what a half-made move shows. onPropsApplied runs it first, while m_judgement still leads
// to the swaying sprites.
void GameLayer::purchaseProps() {
  hideSelection();
  stopMergeHint();
  stopHammerSwing();
}

void GameLayer::unDo() { m_sequence.undo(); }

void GameLayer::useProps(int props) { m_sequence.applyProps(props); }

void GameLayer::onEnter() {
  engine::Layer::onEnter();
  ScreenEvents::screenShown(*this);
  // Where a driving program finds a cell while this board shows.
  ScriptTargets::setCellFinder([](int x, int y) -> std::optional<engine::Point> {
    if (!inBound(x, y)) return std::nullopt;
    return modelToView(x, y);
  });
}

void GameLayer::onExit() {
  // Withdrawn first, so no cell is looked up through this board once it is leaving; the base
  // class's onExit comes last.
  ScriptTargets::setCellFinder({});
  releaseAll();
  engine::markIdle(this);
  engine::Layer::onExit();
}
