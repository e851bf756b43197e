#pragma once

#include <atomic>

#include "toolkit/BasicLayer.h"

class ErrorState;
class StoreSliderLayer;

namespace engine {
class LabelTTF;
}  // namespace engine

/// The store over a level (z 100, tag 10011): the player's money and gold,
/// the bag of items (`StoreSliderLayer`) or the bank, a description line for
/// the touched item, paging, the two tabs and close.
class StoreLayer : public BasicLayer {
 public:
  static constexpr int kListTag = 220;
  static constexpr int kBankTag = 280;
  static constexpr int kMenuTag = 140;
  static constexpr int kPageUpTag = 6;
  static constexpr int kPageDownTag = 8;
  static constexpr int kBagTabTag = 283;
  static constexpr int kBankTabTag = 284;
  static constexpr int kMoneyTag = 80;
  static constexpr int kDescriptionTag = 11111;

  static StoreLayer* create();
  bool init() override;

  void initSprites() override;
  void initMenu() override;

  /// Asks the server for the money balance; the label follows on success.
  void updateUserMoney();
  void onGetUserMoneyCallback(ErrorState* state);
  void onGetUserMoneyState(float dt);
  void setMenuEnabled(bool enabled);

  void onPreClick(engine::Ref* sender);
  void onNextClick(engine::Ref* sender);
  void onBagClick(engine::Ref* sender);
  void onBankClick(engine::Ref* sender);
  void onCloseClick(engine::Ref* sender);
  /// Closes like the close button, except while a money purchase is under
  /// way: closing then would spend the money and never hand over the item.
  void keyBackClicked() override;
  engine::MenuItem* closeButton() override;

  /// The bag, or null while the bank shows.
  StoreSliderLayer* list() const;
  /// Shows `text` in the description line.
  void setDescription(const std::string& text);
  std::string description() const;
  engine::LabelTTF* moneyLabel() const { return m_money; }
  engine::LabelTTF* goldLabel() const { return m_gold; }

 protected:
  ~StoreLayer() override = default;

 private:
  engine::Node* menuChild(int tag) const;
  void showTab(bool bag);

  std::atomic<int> m_getUserMoneyState{29};
  engine::LabelTTF* m_money = nullptr;  ///< child
  engine::LabelTTF* m_gold = nullptr;   ///< child
};
