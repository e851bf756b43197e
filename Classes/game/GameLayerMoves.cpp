// The board view: what a committed move shows, merge slides and their
// score and gold pop-ups, jewel boxes bursting, storage, undo and props.
#include <cstdio>

#include "data/GameInfo.h"
#include "engine/ActionInstant.h"
#include "engine/ActionMove.h"
#include "engine/ActionScale.h"
#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/LabelAtlas.h"
#include "engine/Sequence.h"
#include "engine/base/Assert.h"
#include "engine/base/MemberCallback.h"
#include "game/DesignPoint.h"
#include "game/FrameList.h"
#include "game/GameAnimation.h"
#include "game/GameLayer.h"
#include "game/PVEInfoLayer.h"
#include "rules/GameState.h"
#include "toolkit/Music.h"

namespace {

// With the slide itself this makes 0.65 s from the commit until a merging piece has arrived.
constexpr float kSlideWait = 0.4f;
constexpr float kSlideSeconds = 0.25f;
// A pop-up lasts 1.6 s but the next one starts after 0.5 s, so several can be rising together.
constexpr float kPopupInterval = 0.5f;
constexpr int kZPopup = 5;
constexpr int kZBurst = 10;
// Marks the coin whose arrival ends the jewel box's input hold.
constexpr int kLastCoinTag = 99;
// In design coordinates; they go through designPoint before a coin flies there.
const engine::Point kGoldTarget(552.0f, 319.0f);

// The number is a child of its icon, so the two move as one. Without the icon's picture there is
// no part at all; without a label the icon stands alone.
engine::Node* numberPart(const char* iconFrame, int number, bool negative) {
  engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(iconFrame);
  if (icon == nullptr) return nullptr;
  char text[24];
  std::snprintf(text, sizeof text, negative ? "-%d" : "%d", number);
  if (engine::LabelAtlas* label = engine::LabelAtlas::create(text, "n3.png", 20, 21, '0')) {
    label->setPosition(engine::Point(35.0f, -10.0f));
    if (negative) label->setColor(engine::Color3B(255, 0, 0));
    icon->addChild(label);
  }
  return icon;
}

}  // namespace

// Shows a confirmed move by the step that onTap recorded. A null move means a jewel box was
// opened, which has no merge to show.
void GameLayer::onCommitted(const MapPoint& cell, const JudgeResult* move, UnitType /*newHand*/, int /*gameOver*/) {
  // Merging takes its slide sprites from the front of the pool again, and the level-up sound may
  // play once more.
  m_mergeSpritesUsed = 0;
  m_levelUpPlayed = false;
  if (move == nullptr) {
    onJewelBoxConfirm(cell);
    return;
  }
  switch (m_touchStep) {
    case GameState::TOUCH_HAMMER_CONFIRM:
      onHammerConfirm(cell, *move);
      break;
    case GameState::TOUCH_STAFF_CONFIRM:
      onStaffConfirmPosition(cell, *move);
      break;
    default:
      onNormalConfirm(cell, *move);
      break;
  }
}

// Runs before merge in each confirmation, so an enemy that died and merges at once slides as
// remains, not as an enemy.
void GameLayer::showGraves(const JudgeResult& move) {
  if (!move.deadEnemies.empty()) setTargetSprites(move.deadEnemies, UNIT_REMAINS_1);
}

void GameLayer::onNormalConfirm(const MapPoint& cell, const JudgeResult& move) {
  // The rules know only the plain General or Taoist; which figure was placed is known from the
  // preview's tag.
  const int look = m_preview->getTag();
  hideSelection();
  engine::Sprite* sprite = m_cells[cell.x][cell.y];
  sprite->setVisible(true);
  showGraves(move);
  // Comes before the final drawing below, because the score steps inside merge also redraw this
  // cell.
  if (!move.levelUpUnits.empty()) merge(move);
  if (move.levelUpUnits.empty()) return;
  const LevelUpUnit& first = move.levelUpUnits.front();
  if (first.result == UNIT_JEWEL_BOX) return;  // its coins burst out of it
  if (first.result == first.unit) {
    // Result equal to unit means nothing was promoted. Only an enemy takes the preview's look: a
    // record of UNIT_GENERAL placed as UNIT_GENERAL_LADY is drawn as the lady.
    setTargetSprite(sprite, (first.unit == UNIT_GENERAL || first.unit == UNIT_TAOIST) ? look : first.unit);
  } else {
    setMegreUnitSprite(sprite, first.result);
  }
  sprite->setVisible(true);
  // The loop's frames depend on the tag, so it starts after the sprite has been set. A newly
  // placed enemy moves at half the usual pace, 2 s per cycle.
  if (first.result == UNIT_GENERAL || first.result == UNIT_TAOIST) playStandby(sprite, 2.0f);
}

void GameLayer::onHammerConfirm(const MapPoint& cell, const JudgeResult& move) {
  stopHammerSwing();
  hideSelection();
  engine::Sprite* sprite = m_cells[cell.x][cell.y];
  sprite->setVisible(true);
  showGraves(move);
  if (!move.levelUpUnits.empty()) {
    merge(move);
    // Must follow merge, which puts the hand's own picture, the hammer, on this cell while it
    // queues the scores.
    setTargetSprite(sprite, move.levelUpUnits.front().result);
  }
}

// Exchanges the look and visibility of two cells; the sprites themselves stay in their cells.
// Choosing the lifted cell itself changes nothing.
void GameLayer::onStaffConfirmPosition(const MapPoint& cell, const JudgeResult& move) {
  m_marker->setVisible(false);
  m_staffMarker->setVisible(false);
  engine::Sprite* target = m_cells[cell.x][cell.y];
  if (m_liftedSprite != nullptr && m_liftedSprite != target) {
    // All four values are read before either sprite changes, or one piece would be copied over the
    // other.
    const int liftedUnit = m_liftedSprite->getTag();
    const bool liftedShown = m_liftedSprite->isVisible();
    const int targetUnit = target->getTag();
    const bool targetShown = target->isVisible();
    setTargetSprite(target, liftedUnit);
    target->setVisible(liftedShown && liftedUnit != UNIT_EMPTY);
    setTargetSprite(m_liftedSprite, targetUnit);
    m_liftedSprite->setVisible(targetShown && targetUnit != UNIT_EMPTY);
  }
  m_liftedSprite = nullptr;
  // Graves and merges go by cell, so they come after the swap; a grave drawn earlier could be
  // carried off to the other cell.
  showGraves(move);
  if (!move.levelUpUnits.empty()) merge(move);
}

// Emptying the cell and throwing the coins is left to showOpenJewelBox, reached through onCoins.
void GameLayer::onJewelBoxConfirm(const MapPoint& /*cell*/) {
  m_marker->setVisible(false);
  updateMapBlocks();
}

void GameLayer::onCoins(const MapPoint& cell, int count) { showOpenJewelBox(cell, count); }

void GameLayer::onMoveFinished(bool /*enemiesMoved*/) {
  const int step = m_touchStep;
  const bool placed = step == GameState::TOUCH_NORMAL_CONFIRM || step == GameState::TOUCH_HAMMER_CONFIRM ||
                      step == GameState::TOUCH_STAFF_CONFIRM;
  GameState* state = GameState::sharedGameState();
  // Opening a jewel box uses up no piece, so only the three placing steps refresh the score and
  // bring a new hand.
  if (placed) {
    updateMapBlocks();
    startPopupTick();
    if (PVEInfoLayer* info = hud(); info != nullptr && state->getGameMode() == GAME_MODE_SINGLE_LEVEL) {
      info->updateScore();
      info->updateGold();
    }
    // Has to wait until the move is shown: makeScoreAnimation still reads the placed piece from
    // the hand.
    setNextSprite(state->getNewUnit());
  }
  syncWithRules();
  // The event goes out at once if touches are accepted already. Otherwise the flag stays up, and
  // touchBegan looks at it again after its tap.
  m_boardEventPending = true;
  if (acceptsTouches()) sendBoardEvent();
}

// --- merge slides and pop-ups ------------------------------------------------

void GameLayer::merge(const JudgeResult& move) {
  // Queues the pop-ups, then empties the merging cells at once and lets pooled sprites with the
  // same look slide to the merge point. The board's own sprites therefore show the result while
  // the slides are still running.
  makeScoreAnimation(move);
  for (const LevelUpUnit& record : move.levelUpUnits) {
    for (const auto& group : record.mergedGroups) {
      for (const MapPoint& from : group) {
        if (from == record.point) continue;
        if (!KOB_ASSERT(inBound(from.x, from.y))) continue;
        if (!KOB_ASSERT(m_mergeSpritesUsed < static_cast<int>(m_mergeSprites.size()))) return;
        engine::Sprite* cell = m_cells[from.x][from.y];
        engine::Sprite* slide = m_mergeSprites[static_cast<std::size_t>(m_mergeSpritesUsed++)];
        slide->stopAllActions();
        // The look must be copied before the cell is emptied below. A cell that is already empty
        // gets a hidden slide, which still takes and gives back its hold.
        setTargetSprite(slide, cell->getTag() != UNIT_EMPTY ? cell->getTag() : UNIT_END);
        slide->setPosition(modelToView(from.x, from.y));
        slide->setVisible(cell->getTag() != UNIT_EMPTY);
        // One hold per slide, given back in onSlideEnd.
        holdInput(Hold::MERGE);
        slide->runAction(engine::Sequence::create(
            {engine::DelayTime::create(kSlideWait),
             engine::MoveTo::create(kSlideSeconds, modelToView(record.point.x, record.point.y)), engine::Hide::create(),
             engine::CallFuncN::create(this, engine::memberCallback<&GameLayer::onSlideEnd>())}));
        setTargetSprite(cell, UNIT_EMPTY);
        // One sound per commit, however many pieces merge; onCommitted resets the flag.
        if (!m_levelUpPlayed) {
          Music::playLevelUpEffect();
          m_levelUpPlayed = true;
        }
      }
    }
  }
  startPopupTick();
}

void GameLayer::onSlideEnd(engine::Node* sprite) {
  sprite->setVisible(false);
  // The sprite goes back to the pool hidden and without children; it is not removed, since merge
  // uses it again.
  sprite->removeAllChildren();
  releaseInput(Hold::MERGE);
}

// Queues one pop-up for the placed piece and one for each level a record climbs, in that order, as
// far as the units have a score.
void GameLayer::makeScoreAnimation(const JudgeResult& move) {
  if (move.levelUpUnits.empty()) return;
  const MapPoint cell = move.levelUpUnits.front().point;
  engine::Sprite* sprite = spriteAt(cell);
  if (sprite == nullptr) return;
  // The hand still shows the placed piece, because its successor comes only in onMoveFinished. The
  // staff places nothing new, so it earns nothing here.
  if (m_touchStep != GameState::TOUCH_STAFF_CONFIRM) placeSprite(sprite, m_hand->getTag(), 1.0f);
  for (const LevelUpUnit& record : move.levelUpUnits) {
    // Ends the loop, so records after a jewel box get no pop-up either.
    if (record.result == UNIT_JEWEL_BOX) break;
    engine::Sprite* recordSprite = spriteAt(record.point);
    if (recordSprite == nullptr) continue;
    // A unit that leaves nothing behind shows its score and gold as a loss.
    if (record.result == UNIT_EMPTY) {
      makeSpriteWithScoreGold(record.unit, recordSprite->getPosition(), -1, 1.0f);
      continue;
    }
    // A record without a starting unit climbs from UNIT_STONE_1.
    int level = record.unit == UNIT_EMPTY ? UNIT_STONE_1 : record.unit;
    std::size_t step = 0;
    // The ladder always reaches the result within its own length; the bound
    // only keeps a bad record from looping.
    while (level != record.result && step < 16) {
      if (recordSprite->getTag() == UNIT_GENERAL) {
        setTargetSprite(recordSprite, GameInfo::getNextLevel(UNIT_GENERAL));
      }
      level = GameInfo::getNextLevel(static_cast<UnitType>(level));
      if (level == UNIT_EMPTY || level == UNIT_END) break;
      // Each step up has its own group, matched by index; if there is none, the plain size of
      // three is used.
      const std::size_t groupSize =
          step < record.mergedGroups.size() ? record.mergedGroups[step].size() : static_cast<std::size_t>(3);
      // Each piece beyond three adds a tenth: a group of 3 gives 1.0, a group of 5 gives 1.2. The
      // size is unsigned, so the test also keeps a group of 2 from wrapping round to a huge
      // number.
      const float factor = 1.0f + 0.1f * static_cast<float>(groupSize > 3 ? groupSize - 3 : 0);
      placeSprite(recordSprite, level, factor);
      ++step;
    }
  }
}

// Units without a score are drawn but get no pop-up.
void GameLayer::placeSprite(engine::Sprite* sprite, int unit, float factor) {
  setTargetSprite(sprite, unit);
  if (GameInfo::getScore(ruleUnit(unit)) != 0) makeSpriteWithScoreGold(unit, sprite->getPosition(), 1, factor);
}

void GameLayer::makeSpriteWithScoreGold(int shown, const engine::Point& position, int sign, float factor) {
  const UnitType unit = ruleUnit(shown);
  // The factor raises the score but not the gold, and the fraction is cut off: 25 at 1.1 gives 27.
  const int score = static_cast<int>(static_cast<float>(GameInfo::getScore(unit)) * factor);
  const int gold = GameInfo::getGold(unit);
  if (score == 0) return;
  engine::Node* popup = engine::Node::create();
  engine::Node* scorePart = numberPart("q05.png", score, sign < 0);
  // Without gold the score stands alone in the middle; with it the two parts sit 35 to either
  // side.
  engine::Node* goldPart = gold >= 1 ? numberPart("q01.png", gold, sign < 0) : nullptr;
  if (scorePart != nullptr && goldPart != nullptr) {
    scorePart->setPosition(engine::Point(-35.0f, 0.0f));
    goldPart->setPosition(engine::Point(35.0f, 0.0f));
    popup->addChild(scorePart);
    popup->addChild(goldPart);
  } else if (scorePart != nullptr) {
    popup->addChild(scorePart);
  }
  popup->setPosition(position);
  popup->setVisible(false);
  addChild(popup, kZPopup);
  // The queue keeps its own reference beside the parent's, so a waiting pop-up stays valid even if
  // it is removed from the layer. onPopupTick gives it back.
  popup->retain();
  m_popups.push_back(popup);
}

// Shows the first pop-up at once and the rest at intervals: three appear at 0, 0.5 and 1.0 s.
// While the timer runs, a further call changes nothing, so new pop-ups simply join the queue.
void GameLayer::startPopupTick() {
  if (m_popups.empty()) return;
  auto tick = engine::memberCallback<&GameLayer::onPopupTick>();
  if (isScheduled(tick)) return;
  onPopupTick(0.0f);
  if (!m_popups.empty()) schedule(tick, kPopupInterval);
}

void GameLayer::onPopupTick(float /*delta*/) {
  // The timer is dropped by the first tick that finds the queue empty, one interval after the last
  // pop-up.
  if (m_popups.empty()) {
    unschedule(engine::memberCallback<&GameLayer::onPopupTick>());
    return;
  }
  engine::Node* popup = m_popups.front();
  m_popups.pop_front();
  popup->setVisible(true);
  // Shrinks to half size, then rises 80 in three stages before onPopupEnd removes it.
  popup->runAction(engine::Sequence::create(
      {engine::ScaleTo::create(0.1f, 0.5f), engine::MoveBy::create(0.5f, engine::Point(0.0f, 40.0f)),
       engine::MoveBy::create(0.5f, engine::Point(0.0f, 10.0f)),
       engine::MoveBy::create(0.5f, engine::Point(0.0f, 30.0f)),
       engine::CallFuncN::create(this, engine::memberCallback<&GameLayer::onPopupEnd>())}));
  popup->release();
}

void GameLayer::onPopupEnd(engine::Node* popup) {
  popup->removeFromParentAndCleanup(true);
  if (GameState::sharedGameState()->getGameMode() != GAME_MODE_SINGLE_LEVEL) return;
  // While coins are in flight the gold shown is driven by onCoinArrived, so a pop-up ending then
  // must not overwrite it.
  if (PVEInfoLayer* info = hud(); info != nullptr && m_coinsInFlight == 0) info->updateGold();
}

// --- jewel boxes ---------------------------------------------------------------

void GameLayer::showOpenJewelBox(const MapPoint& cell, int coins) {
  // Returns before the hold is taken and the coins are counted, so nothing has to be undone.
  if (!inBound(cell.x, cell.y)) return;
  // One hold covers the whole opening. The last coin releases it, or the callback below if there
  // are no coins.
  holdInput(Hold::JEWEL_BOX);
  // Counted before the coins exist, so a pop-up ending during the burst already leaves the gold
  // alone.
  m_coinsInFlight += coins;
  const engine::Point centre = modelToView(cell.x, cell.y);
  FrameList* openBox = GameAnimation::ShareGameAnimation()->getOpenBoxAnimation();
  // Plays the opening once over the cell after an optional delay, runs the optional last step and
  // removes itself. Three overlapping ones start half a second apart.
  auto burst = [this, centre, openBox](float delay, engine::FiniteTimeAction* atEnd) {
    engine::Sprite* sprite = engine::Sprite::create();
    sprite->setPosition(centre);
    addChild(sprite, kZBurst);
    std::vector<engine::FiniteTimeAction*> steps;
    if (delay > 0.0f) steps.push_back(engine::DelayTime::create(delay));
    if (openBox != nullptr && !openBox->empty()) steps.push_back(openBox->animate(0.2f));
    if (atEnd != nullptr) steps.push_back(atEnd);
    steps.push_back(engine::RemoveSelf::create());
    sprite->runAction(engine::Sequence::create(steps));
  };
  burst(0.0f, nullptr);
  burst(0.5f, nullptr);
  setTargetSprite(m_cells[cell.x][cell.y], UNIT_EMPTY);
  // The coins start when the third burst has finished: with five frames, at 1.0 + 5 * 0.2 = 2.0 s.
  // By then this method has returned, so the centre and the count are captured by value.
  burst(1.0f, engine::CallFunc::create(this, [this, centre, coins] {
          for (int i = 0; i < coins; ++i) {
            engine::Sprite* coin = engine::Sprite::createWithSpriteFrameName("q01.png");
            // A coin without its picture still has to fly, since its arrival lowers the count and
            // may release the hold.
            if (coin == nullptr) coin = engine::Sprite::create();
            coin->setPosition(centre);
            if (i == coins - 1) coin->setTag(kLastCoinTag);
            addChild(coin, kZBurst);
            // Coins leave 0.08 s apart and fly 0.48 s, the last part a small bounce. Of ten, the
            // tagged one leaves at 0.72 s and lands at 1.20 s, after all the others.
            coin->runAction(engine::Sequence::create(
                {engine::DelayTime::create(0.08f * static_cast<float>(i)),
                 engine::MoveTo::create(0.4f, designPoint(kGoldTarget.x, kGoldTarget.y)),
                 engine::MoveTo::create(0.04f, designPoint(kGoldTarget.x, kGoldTarget.y + 11.0f)),
                 engine::MoveTo::create(0.04f, designPoint(kGoldTarget.x, kGoldTarget.y)),
                 engine::CallFuncN::create(this, engine::memberCallback<&GameLayer::onCoinArrived>())}));
          }
          if (coins <= 0) releaseInput(Hold::JEWEL_BOX);
        }));
}

void GameLayer::onCoinArrived(engine::Node* coin) {
  // Read before the coin is removed, since removal may free it.
  const bool last = coin->getTag() == kLastCoinTag;
  coin->removeFromParentAndCleanup(true);
  if (m_coinsInFlight > 0) --m_coinsInFlight;
  if (PVEInfoLayer* info = hud()) info->updateFlyGold(m_coinsInFlight);
  if (last) releaseInput(Hold::JEWEL_BOX);
}

// --- storage, undo, props --------------------------------------------------------

void GameLayer::onExchanged(UnitType /*stored*/, UnitType newHand) {
  // Has to be checked while the preview still holds the old hand.
  if (m_preview->getTag() == UNIT_HAMMER) stopHammerSwing();
  hideSelection();
  // Hiding the preview does not change its tag, so the look being stored can still be read here.
  const int storedLook = m_preview->getTag();
  engine::Sprite* storage = m_cells[0][kBoardCells - 1];
  setTargetSprite(storage, storedLook);
  storage->setVisible(storedLook != UNIT_EMPTY);
  // The look that went in comes back out, as long as it is the unit the
  // rules hand back.
  const bool lookComesBack = m_lastStoredUnit != UNIT_EMPTY && ruleUnit(m_lastStoredUnit) == newHand;
  // If a lady was stored and the rules return UNIT_GENERAL, the lady appears again; no new look is
  // rolled. Otherwise the plain unit is shown.
  lockerSetNextSprite(lookComesBack ? static_cast<UnitType>(m_lastStoredUnit) : newHand);
  // Only now may the remembered look be replaced, as the line above still needs the previous one.
  m_lastStoredUnit = storedLook;
  syncWithRules();
  sendBoardEvent();
}

// Redraws the board from the rules rather than playing the move backwards, so what the undone move
// had selected, judged or lifted is dropped first.
void GameLayer::onUndone() {
  unschedule(engine::memberCallback<&GameLayer::enemyAnimShow>());
  stopAllActions();
  hideSelection();
  m_staffMarker->setVisible(false);
  stopHammerSwing();
  m_selected = MapPoint(-1, -1);
  m_judgement = nullptr;
  m_liftedSprite = nullptr;
  // Finds the enemies through the two lists, so they are cleared only afterwards.
  stopEnemyAnimShow();
  m_idleEnemies.clear();
  m_actingEnemies.clear();
  drawBoardFromRules();
  updateMapBlocks();
  // The loops are chosen by the sprites' tags, so they start after the board has been redrawn.
  enemyAnimStandByShow();
  scheduleEnemyActions();
  if (PVEInfoLayer* info = hud()) info->updateScore();
  // The rules give the hand of before the move back too.
  setNextSprite(GameState::sharedGameState()->getNewUnit());
  sendBoardEvent();
}

// An undo is finished entirely by onUndone, which sets the hand and sends the event itself.
// Strength changes only the HUD and sends no board event. The remaining props show the rules'
// current hand again.
void GameLayer::onPropsApplied(PropsType props) {
  purchaseProps();
  if (props == PROPS_UNDO) {
    onUndone();
    return;
  }
  PVEInfoLayer* info = hud();
  if (props == PROPS_STRENGTH_100 || props == PROPS_STRENGTH_200) {
    if (info != nullptr) info->updateStrength();
    return;
  }
  setNextSprite(GameState::sharedGameState()->getNewUnit());
  sendBoardEvent();
}

void GameLayer::onTaskClaimed(int /*type*/, int /*reward*/) {
  if (PVEInfoLayer* info = hud()) info->updateGold();
}

// Updates the HUD if there is one; the board and its pending move are left as they are.
void GameLayer::onStrengthRegrown(int /*added*/) {
  if (PVEInfoLayer* info = hud()) info->updateStrength();
}
