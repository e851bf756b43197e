#pragma once

#include "toolkit/BasicLayer.h"

class GameLayer;

namespace engine {
class LabelAtlas;
class Menu;
class ProgressTimer;
}  // namespace engine

/// The level HUD of the game scene (z 1, tag 10001): level, score towards the
/// pass score, gold, strength towards its next point, and the map, level
/// task, pause, store and share buttons. It takes no touch itself, so that
/// taps beside its buttons reach the board. Strength grows back on its 1 s
/// tick through the board's move sequence.
class PVEInfoLayer : public BasicLayer {
 public:
  static PVEInfoLayer* create();
  bool init() override;
  void initSprites() override;
  void initMenu() override;

  void updateScore();
  void updateGold();
  /// A jewel box's coin arrived: the rules paid them all at once, so the
  /// label shows the gold less the coins still flying.
  void updateFlyGold(int coinsStillFlying);
  void updateStrength();
  void updateLevel();
  /// The strength tick: strength regrown on the clock, and the bar.
  void addStrength(float delta);

  void forbidMenu();
  void enableMenu();
  void setStoreMenuEnable(bool enabled);
  void setMapMenuEnable(bool enabled);
  /// Leaves the level for the level map (saving it), as the map button does
  /// without its sound.
  void backToMap();

  void onMapClick(engine::Ref* sender);
  void onPassTipClick(engine::Ref* sender);
  void onPauseClick(engine::Ref* sender);
  void onStoreClick(engine::Ref* sender);
  void onShareClick(engine::Ref* sender);

  engine::MenuItem* mapButton() const { return m_mapButton; }
  engine::MenuItem* passTipButton() const { return m_passTipButton; }
  engine::MenuItem* pauseButton() const { return m_pauseButton; }
  engine::MenuItem* storeButton() const { return m_storeButton; }
  engine::MenuItem* shareButton() const { return m_shareButton; }
  engine::LabelAtlas* levelLabel() const { return m_levelLabel; }
  engine::LabelAtlas* scoreLabel() const { return m_scoreLabel; }
  engine::LabelAtlas* strengthLabel() const { return m_strengthLabel; }
  engine::LabelAtlas* goldLabel() const { return m_goldLabel; }
  engine::ProgressTimer* scoreBar() const { return m_scoreBar; }
  engine::ProgressTimer* strengthBar() const { return m_strengthBar; }

  /// The HUD's scene animation (z -1, tag 10014), whose weather goes into the
  /// game scene above the HUD.
  static void addSceneAnimation(engine::Node* hud);

 protected:
  ~PVEInfoLayer() override;

 private:
  GameLayer* board() const;
  void initScores();
  engine::MenuItemSprite* addButton(const IniConf* entries, int index, engine::MenuCallback handler);
  void setButtonsEnabled(bool enabled);

  engine::MenuItemSprite* m_mapButton = nullptr;      ///< retained
  engine::MenuItemSprite* m_passTipButton = nullptr;  ///< retained
  engine::MenuItemSprite* m_pauseButton = nullptr;    ///< retained
  engine::MenuItemSprite* m_storeButton = nullptr;    ///< retained
  engine::MenuItemSprite* m_shareButton = nullptr;    ///< retained
  engine::LabelAtlas* m_levelLabel = nullptr;         ///< child
  engine::LabelAtlas* m_scoreLabel = nullptr;         ///< child
  engine::LabelAtlas* m_strengthLabel = nullptr;      ///< child
  engine::LabelAtlas* m_goldLabel = nullptr;          ///< child
  engine::ProgressTimer* m_scoreBar = nullptr;        ///< retained
  engine::ProgressTimer* m_strengthBar = nullptr;     ///< retained
};
