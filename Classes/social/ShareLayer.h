#pragma once

#include <functional>
#include <string>

#include "social/IIPlatformsCallback.h"
#include "toolkit/BasicLayer.h"

/// The share screen over a level (z 10, tag 10021): a screenshot of the game,
/// then a choice of social platform, then the message with the player's
/// invite code posted there with the screenshot. The platform work happens
/// on the app's Java side; a platform that wants the player to sign in first
/// reports the sign-in, and the post is sent again.
class ShareLayer : public BasicLayer, public IIPlatformsCallback {
 public:
  static constexpr int kScreenshotTag = 1000;
  static constexpr int kShareButtonTag = 1001;
  static constexpr int kCancelButtonTag = 1002;
  static constexpr int kSendButtonTag = 1003;
  static constexpr int kMenuTag = 1006;
  static constexpr int kCaptionTag = 1007;
  static constexpr int kFirstPlatformButtonTag = 1008;  ///< to 1013
  static constexpr int kCancelCaptionTag = 1014;
  static constexpr int kShareCaptionTag = 1015;
  static constexpr int kSpinnerTag = 1016;
  static constexpr int kScreenshotFrameTag = 1017;
  static constexpr int kChoiceCaptionTag = 1018;
  static constexpr int kFirstPlatformNameTag = 1019;   ///< to 1024
  static constexpr int kFirstPlatformFrameTag = 1025;  ///< to 1030
  static constexpr int kPlatformCount = 6;
  /// The post's title.
  static constexpr const char* kTitle = "Lantern Valley";

  /// What a post hands to the platform.
  struct Post {
    int platform = 0;
    std::string text;  ///< empty: the message carries the words
    std::string title;
    std::string message;
    std::string address;  ///< the store page
    std::string picture;  ///< the screenshot's file
  };
  /// Starts a post; true when it was handed to the platform.
  using Publisher = std::function<bool(const Post& post, IIPlatformsCallback* listener)>;
  /// Replaces the Java side's publishing (CPlatfromsJNI::publish); an empty
  /// function puts it back. For tests, which stand in for the platform.
  static void setPublisher(Publisher publisher);

  static ShareLayer* create(const std::string& message);
  using BasicLayer::init;
  bool init(const std::string& message);
  void initSprites() override;
  void initMenu() override;

  /// What a share button does: saves the screenshot, then opens the share
  /// screen with `message` over `parent`'s other screens. Nothing when one
  /// is open already.
  static void open(engine::Node* parent, const std::string& message);
  /// Draws the running scene into a window-sized picture saved as
  /// "share.png" under the writable folder; false (logged) when it cannot.
  static bool saveScreenshot();
  /// The screenshot's file.
  static std::string picturePath();

  void onShareClick(engine::Ref* sender);
  void onPlatformClick(engine::Ref* sender);
  void onSendClick(engine::Ref* sender);
  void onCancelClick(engine::Ref* sender);
  /// Every 0.5 s once share was pressed: the platform's answers.
  void onPlatformState(float dt);
  engine::MenuItem* closeButton() override;

  // The platform's answers, on the main thread.
  void kobLogin(int platform) override;
  void kobLoginError(int platform) override;
  void kobPublish(int platform) override;
  void kobPublishError(int platform, bool flag) override;

  const std::string& message() const { return m_message; }
  int platform() const { return m_platform; }
  /// Button `tag` of the screen's menu, or null.
  engine::MenuItem* button(int tag) const;

 protected:
  ~ShareLayer() override;

 private:
  void publish();
  void showResult(int text);
  void addCaption(const IniConf* captions, int index, int tag);

  std::string m_message;
  int m_loginState = 29;
  int m_publishState = 29;
  int m_platform = 0;
  engine::MenuItem* m_closeButton = nullptr;  ///< in the menu
};
