#pragma once

#include <atomic>
#include <string>

#include "widgets/KobScrollView.h"

class ErrorState;
class StoreLayer;

namespace engine {
class MenuItem;
}  // namespace engine

/// The bag tab of the store: the 18 store items in two scrolling columns,
/// each with its gold and money prices and buttons, the counted items' counts
/// for the level, and a use button on the scenes the player owns.
class StoreSliderLayer : public KobScrollView {
 public:
  static constexpr int kItemCount = 18;
  static constexpr float kUpperLimit = 672.0f;
  /// Tags of item i's parts: the tag base plus i.
  static constexpr int kMoneyIconTag = 40;
  static constexpr int kMoneyPlateTag = 60;
  static constexpr int kMoneyPriceTag = 80;
  static constexpr int kGoldButtonTag = 100;
  static constexpr int kMoneyButtonTag = 120;
  static constexpr int kItemMenuTag = 141;
  static constexpr int kNameTag = 160;
  static constexpr int kUseButtonTag = 180;
  static constexpr int kOwnedMarkTag = 200;
  static constexpr int kBackgroundTag = 240;
  static constexpr int kCountTag = 260;

  static StoreSliderLayer* create();
  bool init() override;
  void initItem();

  void onCheckPropsInfoCallback(ErrorState* state);
  void onCheckPropsInfoState(float dt);
  void onCoinClick(engine::Ref* sender);
  void onGoldClick(engine::Ref* sender);
  void onPurchasePropsCallback(ErrorState* state);
  void onPurchasePropsState(float dt);
  void onUseClick(engine::Ref* sender);
  /// The tutorial's restriction: only item 2 can be bought, with gold.
  void tutorial();

  /// Item of a point in the list's own coordinates, -1 for none.
  static int itemAt(const engine::Point& local);
  /// Selects the item under the touch, then scrolls as a list does.
  bool touchBegan(engine::Touch* touch) override;

  /// A money purchase is waiting for the server.
  bool isPurchasing() const { return m_purchaseSpinner != nullptr; }
  int selectedItem() const { return m_selectedItem; }
  /// Hands over prop `item` once the server took the money for it: the rules
  /// get it, the board and the HUD show it, and the store closes. The
  /// purchase's completion calls it on the main thread.
  void deliverProps(int item);
  /// Button `tagBase + item` of item `item`'s menu, or null.
  engine::MenuItem* itemButton(int tagBase, int item) const;
  /// The count an item shows ("5" in the tutorial), "" for items not counted.
  static std::string countText(int item);

 protected:
  ~StoreSliderLayer() override = default;

 private:
  void addItem(int item, const IniConf* ui, const IniConf* captions);
  StoreLayer* store() const;
  engine::Node* gameScene() const;
  void showMessage(int text);
  /// What an item bought with money does once the server took the money.
  void deliverOwned(int item);

  std::atomic<int> m_checkPropsInfoState{29};
  std::atomic<int> m_purchasePropsState{29};
  int m_selectedItem = -1;
  int m_purchasingItem = 0;
  engine::Node* m_purchaseSpinner = nullptr;  ///< child while a purchase runs
};
