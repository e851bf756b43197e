#pragma once

#include <atomic>
#include <functional>
#include <string>

#include "toolkit/BasicLayer.h"

class ErrorState;
class StoreLayer;

/// The bank tab of the store (z 1, tag 280): five packs of gems for real
/// money, in the store's two-column grid. The packs and their prices come
/// from the server; the payment itself happens on the app's Java side, which
/// raises the game's purchase flag once the money is credited, and the bank
/// then has the store ask the server for the new balance. A player who was
/// never signed in gets a guest account first.
class BankLayer : public BasicLayer {
 public:
  static constexpr int kPackCount = 5;
  /// Tags of pack i's parts: the tag base plus i.
  static constexpr int kCurrencyTag = 40;
  static constexpr int kPricePlateTag = 60;
  static constexpr int kPriceTag = 80;
  static constexpr int kBuyButtonTag = 120;
  static constexpr int kPackMenuTag = 141;
  static constexpr int kBackgroundTag = 240;
  static constexpr int kAmountTag = 260;
  static constexpr int kSpinnerTag = 281;
  /// The retry view, shown in place of the packs when they could not be read.
  static constexpr int kRetryPictureTag = 40;
  static constexpr int kRetryTextTag = 80;
  static constexpr int kRetryButtonTag = 120;
  static constexpr int kRetryMenuTag = 140;
  static constexpr int kRetryCaptionTag = 160;
  /// The spinner of the sign-in before a purchase, on the store.
  static constexpr int kSignInSpinnerTag = 104;

  /// Hands an order to the payment; true when it was handed over.
  using PaymentStart = std::function<bool(const std::string& order, int playerId)>;
  /// Replaces the Java side's payment (CPlatfromsJNI::purchase); an empty
  /// function puts it back. For tests, which stand in for the store's billing.
  static void setPaymentStart(PaymentStart start);

  static BankLayer* create();
  bool init() override;
  void initSprites() override {}
  void initMenu() override {}

  void onCheckItemInfoCallback(ErrorState* state);
  void onCheckItemInfoState(float dt);
  /// The five packs, with empty amounts and prices.
  void initItem();
  /// The five packs with the amounts and prices the server gave.
  void showPacks();
  void initRetryItem();
  void onRetryClick(engine::Ref* sender);
  void onPurchaseClick(engine::Ref* sender);
  /// Hands the order for pack `id` to the payment.
  void purchase(int id);

  // The sign-in before a purchase: completions store the outcome, polls act.
  void onGameInitCallback(ErrorState* state);
  void onLoginCallback(ErrorState* state);
  void onGetUserInfoCallback(ErrorState* state);
  void onGameInitState(float dt);
  void onLoginState(float dt);
  void onGetUserInfoState(float dt);
  /// Every frame once a payment started: a raised purchase flag becomes one
  /// balance refresh, however many payments raised it since the last frame.
  void onPurchaseState(float dt);

  /// The server's id of pack `index` (0 to 4) in the player's language:
  /// 1 to 5 in Chinese, 11 to 15 in any other.
  static int packId(int index);
  /// The pack under a point in the bank's own coordinates: -1 for none,
  /// above 4 for a place under the grid.
  static int packAt(const engine::Point& local);
  /// Pack `id`'s name: its amount and the word for the gems.
  static std::string packName(int id);
  /// The order text the payment receives for pack `id`.
  static std::string orderText(int id);

  void registerWithTouchDispatcher() override;
  /// Selects the pack under the touch and shows its name in the store's
  /// description line.
  bool touchBegan(engine::Touch* touch) override;
  int selectedPack() const { return m_selectedPack; }
  /// The packs show (the item request succeeded).
  bool showsPacks() const { return getChildByTag(kBackgroundTag) != nullptr; }
  bool showsRetry() const;

 protected:
  ~BankLayer() override = default;

 private:
  void requestPacks();
  void addPack(int index, const IniConf* ui, const IniConf* captions);
  void startSignIn();
  void startLogin();
  void signInFailed();
  void toast(int text);
  StoreLayer* store() const;

  int m_selectedPack = -1;
  int m_waitingPack = 0;
  std::atomic<int> m_checkItemInfoState{29};
  std::atomic<int> m_gameInitState{29};
  std::atomic<int> m_loginState{29};
  std::atomic<int> m_getUserInfoState{29};
};
