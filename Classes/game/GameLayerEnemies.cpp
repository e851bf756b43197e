// The board view's enemies: Generals walking, Taoists flying, their standby
// loops and the random actions they play while the player thinks.
#include <algorithm>

#include "engine/ActionInstant.h"
#include "engine/ActionMove.h"
#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/Repeat.h"
#include "engine/Sequence.h"
#include "engine/Spawn.h"
#include "engine/base/MemberCallback.h"
#include "engine/base/Random.h"
#include "game/FrameList.h"
#include "game/GameAnimation.h"
#include "game/GameLayer.h"

namespace {

// A General's step takes this long; four pictures at kWalkFrameSeconds fill it.
constexpr float kWalkSeconds = 0.4f;
constexpr float kWalkFrameSeconds = 0.1f;
// Used twice in a flight, before and after the jump, so the Taoist changes cell at 0.3 s and the
// wait ends at 0.6 s, the length of ten pictures at kFlyFrameSeconds.
constexpr float kFlightWait = 0.3f;
constexpr float kFlyFrameSeconds = 0.06f;
constexpr float kSmokeFrameSeconds = 0.2f;
constexpr float kStandbyCycle = 1.0f;
// Each round is stretched to kStandbyCycle, so one random action lasts about four seconds.
constexpr int kRandomActionRounds = 4;
constexpr float kActionTickSeconds = 1.0f;
constexpr float kFirstActionDelay = 3.0f;
constexpr int kZSmoke = 10;

// Picks the loop by the look on the sprite's tag, not by the rules' unit. A tag that is no enemy
// gives null, which playStandby takes as nothing to play.
FrameList* standbyFrames(int unit) {
  GameAnimation* animation = GameAnimation::ShareGameAnimation();
  switch (unit) {
    case UNIT_GENERAL:
      return animation->getGeneralStandbyAnimation();
    case UNIT_GENERAL_LADY:
      return animation->getLadyStandbyAnimation();
    case UNIT_TAOIST:
      return animation->getTaoistStandbyAnimation();
    case UNIT_TAOIST_MAN:
      return animation->getManStandbyAnimation();
    default:
      return nullptr;
  }
}

// Same choice for the random action. A null here makes enemyAnimShow leave the cell on the idle
// list.
FrameList* randomFrames(int unit) {
  GameAnimation* animation = GameAnimation::ShareGameAnimation();
  switch (unit) {
    case UNIT_GENERAL:
      return animation->getGeneralRandomAnimation();
    case UNIT_GENERAL_LADY:
      return animation->getLadyRandomAnimation();
    case UNIT_TAOIST:
      return animation->getTaoistRandomAnimation();
    case UNIT_TAOIST_MAN:
      return animation->getManRandomAnimation();
    default:
      return nullptr;
  }
}

// Used to ask whether a cell being left is also some enemy's destination in the same move list.
bool contains(const std::vector<MapPoint>& cells, const MapPoint& cell) {
  return std::find(cells.begin(), cells.end(), cell) != cells.end();
}

}  // namespace

// Reads the tag to choose the frames, so the sprite's look must be set before this is called. The
// cycle is shared among the frames: 8 frames in 1 s give 0.125 s each. It does not stop a loop
// that is already running; callers that may hit one stop the sprite's actions first.
void GameLayer::playStandby(engine::Sprite* sprite, float secondsPerCycle) {
  FrameList* frames = standbyFrames(sprite->getTag());
  // Also keeps the division below from meeting a zero frame count.
  if (frames == nullptr || frames->empty()) return;
  const float perFrame = secondsPerCycle / static_cast<float>(frames->size());
  sprite->runAction(engine::RepeatForever::create(frames->animate(perFrame)));
}

// The Generals' list has to come before the Taoists' within a turn: enemyGeneralMove clears the
// idle list and enemyTaoistMove appends to it, so the reverse order would drop the Taoists from
// the standby loops. A null list changes nothing.
void GameLayer::onEnemyTurn(EnemyKind kind, const EnemyMoveList* moves) {
  if (moves == nullptr) return;
  if (kind == EnemyKind::GENERALS) {
    enemyGeneralMove(*moves);
  } else {
    enemyTaoistMove(*moves);
  }
}

// Works in three passes: read the looks, empty the cells left behind, then start the walks. Pairs
// are matched by index, and a longer list's surplus is ignored.
void GameLayer::enemyGeneralMove(const EnemyMoveList& moves) {
  m_idleEnemies.clear();
  m_actingEnemies.clear();
  const std::size_t count = std::min(moves.from.size(), moves.to.size());
  // Every look is read before any cell is cleared: one General may walk into
  // the cell another has just left.
  std::vector<int> looks(count, UNIT_GENERAL);
  for (std::size_t i = 0; i < count; ++i) {
    if (!inBound(moves.from[i].x, moves.from[i].y) || !inBound(moves.to[i].x, moves.to[i].y)) continue;
    const int shown = m_cells[moves.from[i].x][moves.from[i].y]->getTag();
    // The moves carry only cells, so which of the two Generals is drawn has to come from the tag
    // on the board.
    looks[i] = shown == UNIT_GENERAL_LADY ? UNIT_GENERAL_LADY : UNIT_GENERAL;
  }
  for (std::size_t i = 0; i < count; ++i) {
    if (!inBound(moves.to[i].x, moves.to[i].y)) continue;
    // A General that stays put is listed too, so it keeps its standby loop and its random actions.
    m_idleEnemies.push_back(moves.to[i]);
    if (moves.from[i] == moves.to[i] || !inBound(moves.from[i].x, moves.from[i].y)) continue;
    engine::Sprite* from = m_cells[moves.from[i].x][moves.from[i].y];
    from->stopAllActions();
    // A cell that another General enters is not emptied, since the next pass redraws it. With
    // (1,1) to (1,2) and (1,2) to (1,3), only (1,1) is emptied here.
    if (!contains(moves.to, moves.from[i])) setTargetSprite(from, UNIT_EMPTY);
  }
  GameAnimation* animation = GameAnimation::ShareGameAnimation();
  for (std::size_t i = 0; i < count; ++i) {
    const MapPoint& fromCell = moves.from[i];
    const MapPoint& toCell = moves.to[i];
    if (fromCell == toCell || !inBound(fromCell.x, fromCell.y) || !inBound(toCell.x, toCell.y)) continue;
    engine::Sprite* to = m_cells[toCell.x][toCell.y];
    setTargetSprite(to, looks[i]);
    to->setVisible(true);
    // Sprites belong to cells, so it is the destination's sprite that walks: it is put back on the
    // starting cell and slides home. While it is away from home, the standby methods take it as
    // still moving.
    to->setPosition(modelToView(fromCell.x, fromCell.y));
    FrameList* walk =
        looks[i] == UNIT_GENERAL_LADY ? animation->getLadyWalkAnimation() : animation->getGeneralWalkAnimation();
    std::vector<engine::FiniteTimeAction*> together{
        engine::MoveTo::create(kWalkSeconds, modelToView(toCell.x, toCell.y))};
    // Without walk pictures the slide still runs, so onWalkEnd is still reached.
    if (walk != nullptr && !walk->empty()) together.push_back(walk->animate(kWalkFrameSeconds));
    // One hold per walker, given back by its onWalkEnd. Stopping the walk before that callback
    // would leave the hold behind.
    holdInput(Hold::GENERAL);
    to->runAction(
        engine::Sequence::create({engine::Spawn::create(together),
                                  engine::CallFuncN::create(this, engine::memberCallback<&GameLayer::onWalkEnd>())}));
  }
}

// Runs as the walk's last step, with the sprite home again, and starts the loop that
// enemyAnimStandByShow skipped while it was away.
void GameLayer::onWalkEnd(engine::Node* node) {
  auto* sprite = static_cast<engine::Sprite*>(node);
  sprite->setVisible(true);
  playStandby(sprite, kStandbyCycle);
  releaseInput(Hold::GENERAL);
}

// Follows the same passes as enemyGeneralMove but keeps the idle list and adds to it. A Taoist
// whose two cells are equal still plays its flight, where a General would stand still.
void GameLayer::enemyTaoistMove(const EnemyMoveList& moves) {
  const std::size_t count = std::min(moves.from.size(), moves.to.size());
  std::vector<int> looks(count, UNIT_TAOIST);
  for (std::size_t i = 0; i < count; ++i) {
    if (!inBound(moves.from[i].x, moves.from[i].y)) continue;
    const int shown = m_cells[moves.from[i].x][moves.from[i].y]->getTag();
    looks[i] = shown == UNIT_TAOIST_MAN ? UNIT_TAOIST_MAN : UNIT_TAOIST;
  }
  for (std::size_t i = 0; i < count; ++i) {
    if (!inBound(moves.from[i].x, moves.from[i].y)) continue;
    engine::Sprite* from = m_cells[moves.from[i].x][moves.from[i].y];
    from->stopAllActions();
    if (!contains(moves.to, moves.from[i])) setTargetSprite(from, UNIT_EMPTY);
  }
  GameAnimation* animation = GameAnimation::ShareGameAnimation();
  FrameList* smoke = animation->getTaoistSmogAnimation();
  for (std::size_t i = 0; i < count; ++i) {
    const MapPoint& fromCell = moves.from[i];
    const MapPoint& toCell = moves.to[i];
    if (!inBound(fromCell.x, fromCell.y) || !inBound(toCell.x, toCell.y)) continue;
    m_idleEnemies.push_back(toCell);
    engine::Sprite* to = m_cells[toCell.x][toCell.y];
    setTargetSprite(to, looks[i]);
    to->setVisible(true);
    to->setPosition(modelToView(fromCell.x, fromCell.y));
    holdInput(Hold::TAOIST);
    // The sprite waits over the old cell, jumps to the new one in a single step and waits again;
    // there is no slide between the cells.
    std::vector<engine::FiniteTimeAction*> together{engine::Sequence::create(
        {engine::DelayTime::create(kFlightWait), engine::Place::create(modelToView(toCell.x, toCell.y)),
         engine::DelayTime::create(kFlightWait)})};
    FrameList* fly = looks[i] == UNIT_TAOIST_MAN ? animation->getManFlyAnimation() : animation->getTaoistFlyAnimation();
    if (fly != nullptr && !fly->empty()) together.push_back(fly->animate(kFlyFrameSeconds));
    to->runAction(
        engine::Sequence::create({engine::Spawn::create(together),
                                  engine::CallFuncN::create(this, engine::memberCallback<&GameLayer::onFlightEnd>())}));
    // The smoke plays over the landing cell from the start of the flight. It is a separate child
    // that removes itself and holds no input.
    if (smoke != nullptr && !smoke->empty()) {
      engine::Sprite* puff = engine::Sprite::create();
      puff->setPosition(modelToView(toCell.x, toCell.y));
      addChild(puff, kZSmoke);
      puff->runAction(engine::Sequence::create({smoke->animate(kSmokeFrameSeconds), engine::RemoveSelf::create()}));
    }
  }
}

void GameLayer::onFlightEnd(engine::Node* node) {
  auto* sprite = static_cast<engine::Sprite*>(node);
  sprite->setVisible(true);
  playStandby(sprite, kStandbyCycle);
  releaseInput(Hold::TAOIST);
}

// Looks only at the idle list, so enemies in a random action must first be moved back there by
// stopEnemyAnimShow. Old actions are stopped before the loop starts, or two loops would run on one
// sprite.
void GameLayer::enemyAnimStandByShow() {
  for (const MapPoint& cell : m_idleEnemies) {
    engine::Sprite* sprite = m_cells[cell.x][cell.y];
    if (!sprite->isVisible()) continue;
    // A walker or flier still on its way starts its loop when it lands.
    if (sprite->getPosition() != modelToView(cell.x, cell.y)) continue;
    sprite->stopAllActions();
    playStandby(sprite, kStandbyCycle);
  }
}

void GameLayer::stopEnemyAnimShow() {
  for (const std::vector<MapPoint>* list : {&m_idleEnemies, &m_actingEnemies}) {
    for (const MapPoint& cell : *list) {
      engine::Sprite* sprite = m_cells[cell.x][cell.y];
      // A sprite away from its cell is walking or flying; stopping it would also cancel the
      // callback that releases the input hold.
      if (sprite->getPosition() == modelToView(cell.x, cell.y)) sprite->stopAllActions();
    }
  }
  // Stopping an acting enemy cancels its onEnemyActionEnd, so this is what returns it to the idle
  // list.
  m_idleEnemies.insert(m_idleEnemies.end(), m_actingEnemies.begin(), m_actingEnemies.end());
  m_actingEnemies.clear();
}

// The order matters: stopping gathers the acting enemies into the idle list, the loops then start
// for that whole list, and rescheduling pushes the next random action back by kFirstActionDelay.
void GameLayer::restartIdleEnemies() {
  stopEnemyAnimShow();
  enemyAnimStandByShow();
  scheduleEnemyActions();
}

void GameLayer::scheduleEnemyActions() {
  auto tick = engine::memberCallback<&GameLayer::enemyAnimShow>();
  // Dropping the running timer first makes the first delay count from now.
  unschedule(tick);
  schedule(tick, kActionTickSeconds, engine::kRepeatForever, kFirstActionDelay);
}

// Once a second each idle enemy has one chance in five to act. Those that stay idle are collected
// in a new list, since removing from m_idleEnemies inside the loop would upset the iteration.
void GameLayer::enemyAnimShow(float /*delta*/) {
  std::vector<MapPoint> stillIdle;
  for (const MapPoint& cell : m_idleEnemies) {
    engine::Sprite* sprite = m_cells[cell.x][cell.y];
    FrameList* frames = randomFrames(sprite->getTag());
    // Rolled before the other checks, so each idle cell uses one draw per tick whether or not it
    // can act.
    const bool acts = engine::nextCosmeticRandom() % 5 == 0;
    if (!acts || frames == nullptr || frames->empty() || !sprite->isVisible() ||
        sprite->getPosition() != modelToView(cell.x, cell.y)) {
      stillIdle.push_back(cell);
      continue;
    }
    sprite->stopAllActions();
    const float perFrame = kStandbyCycle / static_cast<float>(frames->size());
    sprite->runAction(engine::Sequence::create(
        {engine::Repeat::create(frames->animate(perFrame), kRandomActionRounds),
         engine::CallFuncN::create(this, engine::memberCallback<&GameLayer::onEnemyActionEnd>())}));
    m_actingEnemies.push_back(cell);
  }
  m_idleEnemies = stillIdle;
}

// The callback hands over only the node, so the cell is found by comparing sprites. The erase
// invalidates the iterator, hence the return right after it. A sprite no longer listed as acting
// is left alone.
void GameLayer::onEnemyActionEnd(engine::Node* node) {
  for (auto acting = m_actingEnemies.begin(); acting != m_actingEnemies.end(); ++acting) {
    if (m_cells[acting->x][acting->y] != node) continue;
    m_idleEnemies.push_back(*acting);
    m_actingEnemies.erase(acting);
    playStandby(static_cast<engine::Sprite*>(node), kStandbyCycle);
    return;
  }
}
