#pragma once

#include <atomic>
#include <functional>
#include <initializer_list>
#include <string>

#include "social/IIPlatformsCallback.h"
#include "toolkit/BasicLayer.h"

class ErrorState;
class TextFieldTTFWithCursor;

/// The sign-in screen (tag 4 in the main scene, in the title screen's place):
/// an account and a password field, sign in, forgot password, close, and six
/// platform buttons that sign in through a social platform's account. Only a
/// sign-in that succeeded leaves it, for the loading screen; every failure
/// leaves the screen as it was, with a toast.
class LoginLayer : public BasicLayer, public IIPlatformsCallback {
 public:
  /// The screen's menu, which the recovery dialog disables while it shows.
  static constexpr int kMenuTag = 99;
  static constexpr int kWaitingTag = 100;
  static constexpr int kRecoveryTag = 2501;

  /// How the screen starts the platform's side of a sign-in. By default the
  /// app's Java side; a test puts a stand-in here to answer as a platform would.
  struct PlatformStarts {
    std::function<bool(int platform, IIPlatformsCallback* listener)> login;
    std::function<bool(const std::string& address, const std::string& path, IIPlatformsCallback* listener)>
        savePicture;
  };
  /// Empty members fall back to the Java side.
  static void setPlatformStarts(PlatformStarts starts);

  /// The platform index (row of the domain name table) of platform id
  /// `platform`; `current` for an id the table does not know.
  static int platformIndexOf(int platform, int current);
  /// The domain name the server knows the platform of row `index` by.
  static const char* domainNameOf(int index);

  /// Gives an input field of the account screens its look: dark text,
  /// centred in the box, readable on the pale field frames.
  static void styleField(TextFieldTTFWithCursor* field);

  static LoginLayer* create();
  bool init() override;
  void initSprites() override;
  void initMenu() override;
  void keyBackClicked() override;
  void registerWithTouchDispatcher() override;
  /// Opens the keyboard on the field touched (emptying it first) and closes it
  /// on the other; the touch is always claimed.
  bool touchBegan(engine::Touch* touch) override;
  engine::MenuItem* closeButton() override;

  void onLoginClick(engine::Ref* sender);
  /// Sign-in through the platform whose id is the button's tag.
  void onDomainLoginClick(engine::Ref* sender);
  void onRecoverPasswordClick(engine::Ref* sender);
  void onCloseClick(engine::Ref* sender);

  // The platform's answers, on the main thread.
  void kobLogin(int platform) override;
  void kobLoginError(int platform) override;
  void kobGetMe(int platform, const Person& me) override;
  void kobGetMeError(int platform, bool flag) override;
  void savePictureSucceed(const char* path) override;
  void savePictureFailed(int errorCode) override;

  // Server completions, on the calls' own threads: they only store the code.
  void onGameLoginCallback(ErrorState* state);
  void onGetUserInfoCallback(ErrorState* state);
  void onDomainLoginCallback(ErrorState* state);
  // Polls, on the main thread.
  void onGameLoginState(float dt);
  void onGetUserInfoState(float dt);
  void onLoginState(float dt);
  void onGetMeState(float dt);
  void onSavePictureState(float dt);
  void onDomainLoginState(float dt);

  TextFieldTTFWithCursor* accountField() const { return m_accountField; }
  TextFieldTTFWithCursor* passwordField() const { return m_passwordField; }
  /// The platform row the last "me" answer chose.
  int platformIndex() const { return m_platformIndex; }
  /// The file the platform user's avatar is saved to.
  std::string avatarPath() const;

 protected:
  ~LoginLayer() override;

 private:
  /// The code `state` holds when it is one of `kept`; any other code (or
  /// no state) folds into the failure 4.
  static int keptCode(const ErrorState* state, std::initializer_list<int> kept);
  TextFieldTTFWithCursor* makeField(float y);
  void showToast(engine::Node* on, int text);
  void removeWaiting();
  /// Starts the user-info call that ends both kinds of sign-in.
  void startUserInfo();
  /// Drops whatever platform sign-in is under way.
  void stopPlatformSignIn();

  TextFieldTTFWithCursor* m_accountField = nullptr;   // retained
  TextFieldTTFWithCursor* m_passwordField = nullptr;  // retained
  // 29: no result to handle.
  std::atomic<int> m_gameLoginState{29};
  std::atomic<int> m_getUserInfoState{29};
  std::atomic<int> m_domainLoginState{29};
  int m_platformLoginStep = 0;
  int m_getMeStep = 0;
  int m_savePictureStep = 0;
  std::string m_platformUserName;
  std::string m_platformUserId;
  std::string m_platformAvatar;
  int m_platformIndex = 0;
  /// The platform id the profile keeps after a platform sign-in.
  int m_platformId = 0;
  /// The sign-in the user-info call ends: the typed account, or a platform's
  /// (whose credentials the domain-login reply stored).
  bool m_platformSignIn = false;
  std::string m_typedAccount;
  std::string m_typedPassword;
};
