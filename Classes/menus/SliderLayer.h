#pragma once

#include <atomic>
#include <deque>
#include <string>

#include "social/IIPlatformsCallback.h"
#include "widgets/KobScrollView.h"

class ErrorState;
class TextFieldTTFWithCursor;

/// The account panel inside the settings frame (tag 1001): nickname (once),
/// account name and password saved together, the invite code, the bindings
/// of six social platforms with name and avatar, the head image, signing in
/// with another account and quitting. It scrolls; a player who is not
/// signed in is signed in first, as the title screen does.
///
/// Server calls and platform answers only store a code; the polling
/// functions on the main thread do the rest, each stopping itself once its
/// result is handled.
class SliderLayer : public KobScrollView, public IIPlatformsCallback {
 public:
  static constexpr int kHeadImageTag = 101;
  /// The head image dialog and the quit question, children of the panel.
  static constexpr int kDialogTag = 102;
  static constexpr int kHeadImageChoices = 6;
  /// Tries per avatar download of an existing binding before it is given up.
  static constexpr int kAvatarTries = 3;
  static constexpr int kRows = 6;
  /// Platform ids from the top row down.
  static constexpr int kRowPlatforms[kRows] = {0, 1, 5, 2, 6, 4};
  // Tags of a row's parts: base plus the platform id.
  static constexpr int kBindTag = 0;
  static constexpr int kUnbindTag = 10;
  static constexpr int kMarkTag = 20;
  static constexpr int kNameTag = 30;
  static constexpr int kAvatarTag = 40;

  static SliderLayer* create();
  bool init() override;
  void initLabel();
  void initSprites() override;
  void initMenu() override;

  void registerWithTouchDispatcher() override;
  bool touchBegan(engine::Touch* touch) override;
  void touchEnded(engine::Touch* touch) override;
  void update(float deltaSeconds) override;
  void onExit() override;

  /// Focus handling of the five fields and the head image, for a point in
  /// the panel's space at the end of a tap.
  void ifTouchTextField(const engine::Point& point);

  // Platform answers, on the main thread.
  void kobLogin(int platform) override;
  void kobLoginError(int platform) override;
  void kobGetMe(int platform, const Person& me) override;
  void kobGetMeError(int platform, bool flag) override;
  void savePictureSucceed(const char* path) override;
  void savePictureFailed(int errorCode) override;

  // Buttons.
  void onSaveClick(engine::Ref* sender);
  void onSureClick(engine::Ref* sender);
  void onBindClick(engine::Ref* sender);
  void onCancelBindSnsClick(engine::Ref* sender);
  void onExitClick(engine::Ref* sender);
  void onReloginClick(engine::Ref* sender);
  void headImageChoose();
  void onHeadImageChoose(engine::Ref* sender);

  // Completions, on the calls' own threads: they only store the code.
  void onGameInitCallback(ErrorState* state);
  void onLoginCallback(ErrorState* state);
  void onGetUserInfoCallback(ErrorState* state);
  void onGetUserSnsCallback(ErrorState* state);
  void onChangeAccountNameCallback(ErrorState* state);
  void onBindSnsCallback(ErrorState* state);
  void onCancelBindSnsCallback(ErrorState* state);
  void onChangePhotoCallback(ErrorState* state);
  void onSubmitInviteCodeCallback(ErrorState* state);

  // Polls, on the main thread.
  void onGameInitState(float dt);
  void onLoginState(float dt);
  void onGetUserInfoState(float dt);
  void onGetUserSnsState(float dt);
  void onChangeAccountNameState(float dt);
  void onSubmitInviteCodeState(float dt);
  void onChangePhotoState(float dt);
  void onLoginPlatformState(float dt);
  void onGetMeState(float dt);
  void onSavePictureState(float dt);
  void onBindSnsState(float dt);
  void onCancelBindSnsState(float dt);
  void onUpdateHeadImageState(float dt);

  /// Shows every binding the profile holds and starts loading their avatars.
  void setPlatformInformation();
  /// Downloads the avatar of the first binding in the queue.
  void updateHeadImage();

  /// The row of platform `id` (0 for an unknown id).
  static int convertPlatformToPosition(int id);
  /// The server's name of the platform on row `row`.
  static const char* domainNameOfRow(int row);
  /// Where the avatar of platform `id` is saved.
  static std::string avatarPath(int id);
  /// The nickname as the panel shows it: "nick (id)".
  static std::string nickNameDisplay(const std::string& nickName, const std::string& playerId);
  /// The first failing check of a save as the text number of its toast, or 0.
  static int saveCheck(const std::string& nickField, const std::string& shownNick, const std::string& playerId,
                       const std::string& account, const std::string& password, const std::string& confirmation,
                       const std::string& accountHint, const std::string& passwordHint);

  void setMenuEnabled(bool enabled);
  TextFieldTTFWithCursor* nickNameField() const { return m_nickNameField; }
  TextFieldTTFWithCursor* accountField() const { return m_accountField; }
  TextFieldTTFWithCursor* passwordField() const { return m_passwordField; }
  TextFieldTTFWithCursor* confirmationField() const { return m_confirmationField; }
  TextFieldTTFWithCursor* inviteCodeField() const { return m_inviteCodeField; }
  bool isNickNameFixed() const { return m_isNickNameFixed; }
  const std::deque<int>& avatarQueue() const { return m_avatarQueue; }

 protected:
  ~SliderLayer() override;

 private:
  TextFieldTTFWithCursor* addField(float width, float fontSize, const engine::Point& at);
  void initFieldTexts();
  void addRuleTexts();
  /// The sign-in chain of a player who opens the panel signed out.
  void signIn();
  void startLogin();
  /// A toast on the settings screen, so that it shows wherever the panel is scrolled.
  void toast(int text);
  void showSpinner();
  void removeSpinner();
  /// Stops the binding flow that failed: its polls, the spinner, the l_35 toast.
  void bindingFailed();
  /// The binding flow is over, however it ended.
  void endBinding();
  /// One more failed download of the queue's first avatar; after the last
  /// try that binding is shown without it.
  void avatarFailed();
  engine::Node* rowButton(int tag) const;
  void showBound(int id, const std::string& name, const std::string& uid);
  void showUnbound(int id);
  void showAvatar(int id);
  /// The dialog (tag 102) opens: the panel takes no touches and its buttons
  /// are off until the dialog is gone, however it goes.
  void openDialog(engine::Node* dialog);
  void lockPanel(bool locked);
  engine::Node* menu() const;

  TextFieldTTFWithCursor* m_nickNameField = nullptr;      ///< retained
  TextFieldTTFWithCursor* m_accountField = nullptr;       ///< retained
  TextFieldTTFWithCursor* m_passwordField = nullptr;      ///< retained
  TextFieldTTFWithCursor* m_confirmationField = nullptr;  ///< retained
  TextFieldTTFWithCursor* m_inviteCodeField = nullptr;    ///< retained
  std::string m_platformName;
  std::string m_platformUid;
  std::string m_platformFace;
  int m_platform = 0;
  int m_unbindingPlatform = 0;
  std::deque<int> m_avatarQueue;
  int m_avatarTries = 0;  ///< failed downloads of the queue's first avatar
  int m_chosenHeadImage = 1;
  bool m_isNickNameFixed = false;
  std::string m_sentNickName;  ///< of the save under way
  std::string m_savedAccount;  ///< of the save under way
  std::string m_savedPassword;  ///< of the save under way
  int m_bindingPlatform = -1;  ///< the platform being bound, -1 for none
  bool m_locked = false;       ///< a dialog of the panel is open
  int m_platformLoginStep = 0;
  int m_getMeStep = 0;
  int m_savePictureStep = 0;
  std::atomic<int> m_gameInitState{29};
  std::atomic<int> m_loginState{29};
  std::atomic<int> m_getUserInfoState{29};
  std::atomic<int> m_getUserSnsState{29};
  std::atomic<int> m_changeAccountNameState{29};
  std::atomic<int> m_bindSnsState{29};
  std::atomic<int> m_cancelBindSnsState{29};
  std::atomic<int> m_changePhotoState{29};
  std::atomic<int> m_submitInviteCodeState{29};
};
