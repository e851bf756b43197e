#pragma once

#include <atomic>

#include "toolkit/BasicLayer.h"

class ErrorState;
class TextFieldTTFWithCursor;

/// The password recovery dialog over the sign-in screen: an e-mail field and
/// confirm, which asks the server to mail a reset; the answer is a toast and
/// the dialog stays until closed. While it shows, the sign-in screen's
/// buttons are off.
class FindPasswordLayer : public BasicLayer {
 public:
  static FindPasswordLayer* create();
  bool init() override;
  void initSprites() override;
  void initMenu() override;
  void keyBackClicked() override;
  void registerWithTouchDispatcher() override;
  /// Opens the keyboard on the field when touched (emptying it first), closes
  /// it otherwise; the touch is always claimed.
  bool touchBegan(engine::Touch* touch) override;
  engine::MenuItem* closeButton() override { return menuButton(1); }

  void onConfirmClick(engine::Ref* sender);
  void onCloseClick(engine::Ref* sender);

  /// Completion on the call's own thread: it only stores the code.
  void onRecoverPasswordCallback(ErrorState* state);
  /// Poll on the main thread.
  void onRecoverPasswordState(float dt);

  TextFieldTTFWithCursor* emailField() const { return m_emailField; }

 protected:
  ~FindPasswordLayer() override;

 private:
  TextFieldTTFWithCursor* m_emailField = nullptr;  // retained
  std::atomic<int> m_recoverPasswordState{29};  ///< 29: no result to handle
};
