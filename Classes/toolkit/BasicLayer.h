#pragma once

#include "data/GameInfo.h"
#include "engine/LayerColor.h"
#include "engine/MenuItem.h"
#include "engine/Sprite.h"

/// The base of every menu screen and dialog: a full-screen transparent layer
/// that claims every touch at the screens' priority, so nothing beneath it
/// reacts while it shows, and builds its pictures and buttons from layout
/// entries. Its own buttons still work: their menu registers after the layer
/// at the same priority and so sees touches first.
///
/// Children it manages: the background holder (z 1, tag 0), the menu of
/// `addMenuItem` (z 2, tag 1, by which screens disable and enable their
/// buttons) and the sprites of `addSprites` and `addTextFieldBackground` (z 3).
class BasicLayer : public engine::LayerColor {
 public:
  /// Builds the screen's buttons.
  virtual void initMenu() = 0;
  /// Builds the screen's pictures.
  virtual void initSprites() = 0;

  /// The transparent colour layer, the background holder, then `initSprites`
  /// and `initMenu`, then touches and the hardware keys. False when the colour
  /// layer cannot initialise. Screens that need more call it first.
  bool init() override;

  /// A sprite button of `frameName` at the design `position` calling `handler`
  /// on this screen; pressed it shows the same frame tinted. Not yet in a
  /// menu. Null when the frame is missing.
  engine::MenuItemSprite* createMenuItem(const char* frameName, const engine::Point& position,
                                         engine::MenuCallback handler, bool flipX, float scaleX, float scaleY);
  /// Gives `button` (a sprite button) the look of `frameName`: that frame,
  /// pressed the same frame tinted as every screen's buttons are. Nothing
  /// changes when it is no sprite button or the frame is missing.
  static void setButtonFrame(engine::Node* button, const char* frameName);
  /// The button of entry `index`, not flipped.
  engine::MenuItemSprite* createMenuItem(const IniConf* entries, int index, engine::MenuCallback handler);
  /// A sprite of entry `index` at its position and scales, not added. Null
  /// when the frame is missing.
  engine::Sprite* createSprite(const IniConf* entries, int index);
  /// One sprite per index, at z 3.
  void addSprites(const IniConf* entries, const int* indexes, int count);
  /// One menu (z 2, tag 1) holding a button per (index, handler) pair.
  void addMenuItem(const IniConf* entries, const int* indexes, const engine::MenuCallback* handlers, int count);
  /// An input box frame: indexes[0] the left cap, indexes[1] the right cap
  /// (the same picture flipped), indexes[2] the middle piece, repeated
  /// `count` times 16 units apart from the middle entry's whole-unit position.
  void addTextFieldBackground(const IniConf* entries, const int* indexes, int count);
  /// Shows `frameName` in the background holder at the design `position`; a
  /// missing frame is a failed check.
  void setBackground(const char* frameName, const engine::Point& position);
  /// Puts `layer` in this screen's place (its parent, z 1, `tag`) and removes
  /// this screen with its actions and schedules.
  void replaceLayer(engine::Node* layer, int tag);

  void registerWithTouchDispatcher() override;
  /// Claims every touch.
  bool touchBegan(engine::Touch* touch) override;
  /// Tells a program driving the game which screen came up (a "screen" event).
  void onEnter() override;

  /// The button that closes this screen, if it has one (a dialog's close or
  /// confirm button); a driving program's "close" presses it, or sends the
  /// back key to a screen without one.
  virtual engine::MenuItem* closeButton() { return nullptr; }
  /// Button `index` of the menu that `addMenuItem` made, or null.
  engine::MenuItem* menuButton(int index);

 protected:
  ~BasicLayer() override = default;
};
