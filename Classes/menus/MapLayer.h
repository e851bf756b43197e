#pragma once

#include "engine/Layer.h"
#include "engine/MenuItem.h"

/// The level map over the board of the game scene (z 100, tag 10007): one
/// button per level the player has opened along a trail, the highest one
/// pulsing; choosing a level starts it. It takes every touch the board would
/// get, and its back key returns to the main menu.
class MapLayer : public engine::Layer {
 public:
  /// Tags of the buttons that start no story level.
  static constexpr int kLockedAreaTag = 1;
  static constexpr int kEndlessTag = 2;
  /// Tag of the pulsing action on the highest open level's button.
  static constexpr int kPulseTag = 7;

  /// For the intro stage of the player's profile ("User" field 0).
  static MapLayer* create();
  /// For a given intro stage: 0, before the intro, leaves the map empty.
  static MapLayer* createWithStage(int introStage);
  /// The map a level opens on leaving it: a level is only played once the
  /// intro is behind the player, so the map always has its buttons.
  static MapLayer* createFromLevel();
  /// The highest level the player may play, at least the first story level.
  static int levelToPlay();
  bool initWithStage(int introStage);

  /// The level buttons and the trail, for the intro stage and the profile's
  /// finished level.
  void initButtons();
  /// Starts the level of the button's tag; the locked area only says so.
  virtual void onLevelChooseClick(engine::Ref* sender);

  /// The button that starts `level` (its tag), or null.
  engine::MenuItem* levelButton(int level) const;
  /// The sprite of trail stretch `entry` (27 to 50 of the map's layout), or null.
  engine::Node* trailPiece(int entry) const;

  bool touchBegan(engine::Touch* touch) override;
  void keyBackClicked() override;
  /// Tells a program driving the game that the map came up.
  void onEnter() override;

 protected:
  ~MapLayer() override = default;

 private:
  int m_introStage = 0;
};
