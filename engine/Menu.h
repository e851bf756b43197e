#pragma once

#include <vector>

#include "engine/Layer.h"
#include "engine/MenuItem.h"

namespace engine {

/// Holds menu items and turns touches into presses. Registers at priority
/// -128 and swallows; it claims only touches that begin on an enabled,
/// visible item (the first child, in drawing order, that holds the point).
/// Like a layer it is placed by its corner, at the window's centre unless
/// moved.
class Menu : public Layer {
 public:
  static Menu* create();
  static Menu* createWithItem(MenuItem* item);
  static Menu* createWithArray(const std::vector<MenuItem*>& items);
  bool init() override;
  bool initWithArray(const std::vector<MenuItem*>& items);

  /// Only menu items; others are refused (logged).
  void addChild(Node* child, int zOrder, int tag) override;
  using Layer::addChild;

  /// A disabled menu claims no touch.
  void setEnabled(bool enabled) { m_enabled = enabled; }
  bool isEnabled() const { return m_enabled; }

  void alignItemsVerticallyWithPadding(float padding);
  void alignItemsHorizontallyWithPadding(float padding);

  bool touchBegan(Touch* touch) override;
  void touchMoved(Touch* touch) override;
  void touchEnded(Touch* touch) override;
  void touchCancelled(Touch* touch) override;
  void onExit() override;

  /// The item under a touch, as the menu sees it.
  MenuItem* itemForTouch(const Touch* touch) const;

 protected:
  ~Menu() override;

 private:
  void setSelectedItem(MenuItem* item);

  bool m_enabled = true;
  MenuItem* m_selectedItem = nullptr;  ///< retained while pressed
};

}  // namespace engine
