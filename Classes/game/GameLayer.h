#pragma once

#include <deque>
#include <map>
#include <vector>

#include "data/BoardTypes.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "rules/MoveListener.h"
#include "rules/MoveSequence.h"

class PVEInfoLayer;

namespace engine {
class LabelAtlas;
class LabelTTF;
class SpriteFrame;
}  // namespace engine

/// The cell size in design units, taken once from the unit picture the
/// preview shows when the first board view is built; the tutorial reads it.
inline int SpriteWidth = 70;
inline int SpriteHeight = 70;

/// The playing field of the game scene (z 2, tag 10002): the 6 x 6 board, its
/// ground tiles, the unit in hand and the recipe hint. Every tap goes through
/// the one move sequence of the rules; this view only animates what the
/// sequence reports, so its 36 cell sprites (tag = unit shown) always hold
/// the rules' board once a move has settled.
class GameLayer : public engine::Layer, public MoveListener {
 public:
  static GameLayer* create();
  bool init() override;

  static constexpr int kBoardCells = 6;
  static constexpr float kBoardOriginX = 80.0f;
  static constexpr float kBoardOriginY = 15.0f;

  /// The design centre of cell (x, y).
  static engine::Point modelToView(int x, int y);
  /// The cell under a design point; x or y is negative left of or below the board.
  static MapPoint viewToModel(float px, float py);
  static bool inBound(int x, int y);

  /// Starts or restarts the current level (`SingleLevelState`) through the
  /// move sequence.
  void reset();
  /// Shows a newly drawn unit in hand (a General or Taoist may take its
  /// bought look).
  void setNextSprite(UnitType unit);
  /// Shows the unit taken from storage, look included.
  void lockerSetNextSprite(UnitType unit);
  /// Clears the selection after the store sold a prop.
  void purchaseProps();
  /// The store's undo item: the last move taken back through the sequence.
  void unDo();
  /// The store's prop `props` (`PropsType`) applied through the sequence.
  void useProps(int props);
  /// Ground tiles of block style `style`.
  void changeMapBlock(int style);
  void updateMapBlocks();
  /// The hint area for `unit`: its recipe, or a text for enemies and tools.
  void updateHintLabel(int unit);
  void mergeHint();
  void stopMergeHint();

  /// The sequence every screen of the level plays through (HUD strength,
  /// task claims, props).
  MoveSequence& moveSequence() { return m_sequence; }

  engine::Sprite* cellSprite(int x, int y) const { return m_cells[x][y]; }
  engine::Sprite* groundSprite(int x, int y) const { return m_grounds[x][y]; }
  engine::Sprite* handSprite() const { return m_hand; }
  engine::Sprite* previewSprite() const { return m_preview; }
  engine::Sprite* selectionMarker() const { return m_marker; }
  /// True when no slide, walk, flight or burst holds the board.
  bool acceptsTouches() const;
  /// The unit a shown look stands for (the Lady look is a General).
  static UnitType ruleUnit(int shown);

  void registerWithTouchDispatcher() override;
  bool touchBegan(engine::Touch* touch) override;
  void touchEnded(engine::Touch* touch) override;
  void keyBackClicked() override;
  void onEnter() override;
  void onExit() override;

  // What the move sequence reports.
  void onLevelStarted(const LevelBegin& begin) override;
  void onTap(const MapPoint& cell, int code) override;
  void onJudged(const MapPoint& cell, const JudgeResult* result, const MoveGains& gains, bool confirming) override;
  void onCommitted(const MapPoint& cell, const JudgeResult* move, UnitType newHand, int gameOver) override;
  void onAchievement(UnitType unit, int count) override;
  void onEnemyTurn(EnemyKind kind, const EnemyMoveList* moves) override;
  void onCoins(const MapPoint& cell, int count) override;
  void onMoveFinished(bool enemiesMoved) override;
  void onExchanged(UnitType stored, UnitType newHand) override;
  void onUndone() override;
  void onPropsApplied(PropsType props) override;
  void onTaskClaimed(int type, int reward) override;
  void onStrengthRegrown(int added) override;
  void onLevelEnded(int gameOver) override;
  void onRefused(MoveRefusal refusal) override;

  // Scheduled and action-end callbacks.
  void onPopupTick(float delta);
  void enemyAnimShow(float delta);

  GameLayer();

 protected:
  ~GameLayer() override;

 private:
  enum class Hold { MERGE, GENERAL, TAOIST, JEWEL_BOX };

  void initFrameCache();
  void initHintArea();
  void initSprites();
  void loadBlockFrames(int style);
  engine::SpriteFrame* frame(int key) const;
  /// Shows `unit` on `sprite`: 99 changes nothing, 0 hides it (tag 0).
  void setTargetSprite(engine::Sprite* sprite, int unit);
  /// As `setTargetSprite`, a main unit taking its alternative picture half the time.
  void setMegreUnitSprite(engine::Sprite* sprite, int unit);
  void setTargetSprites(const std::vector<MapPoint>& cells, int unit);
  PVEInfoLayer* hud() const;
  engine::Sprite* spriteAt(const MapPoint& cell) const;

  // Input guards: each kind counts the animations still holding the board.
  bool holdsInput() const;
  void holdInput(Hold kind);
  void releaseInput(Hold kind);
  void releaseAll();

  void initMap();
  void drawBoardFromRules();
  void syncWithRules();
  void sendBoardEvent();

  void onNormalChoose(const MapPoint& cell);
  void onHammerChooseUnit(const MapPoint& cell);
  void onStaffChooseNullPosition(const MapPoint& cell);
  void onNormalConfirm(const MapPoint& cell, const JudgeResult& move);
  void onHammerConfirm(const MapPoint& cell, const JudgeResult& move);
  void onStaffConfirmPosition(const MapPoint& cell, const JudgeResult& move);
  void onJewelBoxConfirm(const MapPoint& cell);
  void showGraves(const JudgeResult& move);
  void hideSelection();
  void stopHammerSwing();

  // Merge slides and pop-ups.
  void merge(const JudgeResult& move);
  void makeScoreAnimation(const JudgeResult& move);
  void placeSprite(engine::Sprite* sprite, int unit, float factor);
  /// A pop-up of the score (and gold) of `shown` at `position`, queued to rise.
  void makeSpriteWithScoreGold(int shown, const engine::Point& position, int sign, float factor);
  void onSlideEnd(engine::Node* sprite);
  void onPopupEnd(engine::Node* popup);
  void startPopupTick();

  // Jewel boxes.
  void showOpenJewelBox(const MapPoint& cell, int coins);
  void onCoinArrived(engine::Node* coin);

  // Enemies.
  void enemyGeneralMove(const EnemyMoveList& moves);
  void enemyTaoistMove(const EnemyMoveList& moves);
  void playStandby(engine::Sprite* sprite, float secondsPerCycle);
  void enemyAnimStandByShow();
  void stopEnemyAnimShow();
  void restartIdleEnemies();
  void scheduleEnemyActions();
  void onEnemyActionEnd(engine::Node* sprite);
  void onWalkEnd(engine::Node* sprite);
  void onFlightEnd(engine::Node* sprite);

  // Screens on the game scene.
  /// The play-again dialog or the level task screen a level start opens.
  void currentLevelScreens(const LevelBegin& begin);
  engine::Node* overlay(int tag) const;
  void judgeAchievement(UnitType unit);
  void showStrengthTip();

  MoveSequence m_sequence;
  engine::Sprite* m_cells[kBoardCells][kBoardCells] = {};    ///< in the cell batch
  engine::Sprite* m_grounds[kBoardCells][kBoardCells] = {};  ///< children
  std::vector<engine::Sprite*> m_mergeSprites;               ///< in the merge batch
  std::map<int, engine::SpriteFrame*> m_frames;              ///< retained
  std::map<int, engine::SpriteFrame*> m_alternativeFrames;   ///< retained
  engine::Sprite* m_marker = nullptr;                        ///< child
  engine::Sprite* m_staffMarker = nullptr;                   ///< child
  engine::Sprite* m_hand = nullptr;                          ///< child
  engine::Sprite* m_preview = nullptr;                       ///< child
  engine::Sprite* m_hintUnit = nullptr;                      ///< child
  engine::Sprite* m_hintNext = nullptr;                      ///< child
  engine::LabelAtlas* m_recipe = nullptr;                    ///< child
  engine::LabelTTF* m_hintText = nullptr;                    ///< child
  engine::Sprite* m_liftedSprite = nullptr;

  MapPoint m_selected{-1, -1};
  int m_touchStep = 0;
  const JudgeResult* m_judgement = nullptr;  ///< the rules' latest judgement
  std::map<Hold, int> m_holds;
  bool m_touchInProgress = false;
  bool m_strengthTipShown = false;
  std::vector<MapPoint> m_idleEnemies;
  std::vector<MapPoint> m_actingEnemies;
  std::deque<engine::Node*> m_popups;  ///< retained, waiting to rise
  int m_lastStoredUnit = UNIT_EMPTY;   ///< the look last put into storage
  int m_mergeSpritesUsed = 0;
  bool m_levelUpPlayed = false;
  int m_coinsInFlight = 0;
  bool m_boardEventPending = false;
};
