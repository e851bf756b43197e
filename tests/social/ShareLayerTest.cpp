// The share screen over a level, headless: the screenshot it saves, the
// platform choice, and the post handed to a stand-in for the platform, whose
// answers come back through the platform bridge as the Java side sends them.
#include "social/ShareLayer.h"

#include <gtest/gtest.h>
#include <png.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ShellFixture.h"
#include "data/GameInfo.h"
#include "engine/LabelTTF.h"
#include "engine/MenuItem.h"
#include "engine/Sprite.h"
#include "engine/base/FileUtils.h"
#include "persist/PlayerState.h"
#include "rules/GameState.h"
#include "shell/LogoLayer.h"
#include "social/CPlatformsCallback.h"
#include "social/StorePage.h"
#include "toolkit/NodeTags.h"
#include "toolkit/TipsDialogLayer.h"

namespace {

// After handing over an answer the tests advance the clock by this and 0.1 s more before they look
// at what the screen made of it.
constexpr float kPoll = 0.5f;

/// A PNG file read whole; width 0 when it is none.
struct Decoded {
  int width = 0;
  int height = 0;
  // Four bytes for each pixel.
  std::vector<unsigned char> rgba;
};

// The result is filled in after the last step that can fail, so a missing or damaged file leaves
// the width at 0. libpng frees its own state on both early returns.
Decoded decodePng(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  Decoded out;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return out;
  // Reading the header sets the format to the file's own, so the wanted one is set after it. It
  // must also come before the buffer is sized, because `PNG_IMAGE_SIZE` counts channels by the
  // format.
  image.format = PNG_FORMAT_RGBA;
  std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return out;
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.rgba = std::move(pixels);
  return out;
}

std::string labelText(engine::Node* node) {
  auto* label = dynamic_cast<engine::LabelTTF*>(node);
  return label == nullptr ? "<none>" : label->getString();
}

/// Stands in for the platform: records each post and answers that it was
/// handed over, or not.
struct Platform {
  std::vector<ShareLayer::Post> posts;
  // This is what the publisher returns to the screen. False means the post was not handed over, so
  // no answer will follow.
  bool accepts = true;
};

/// A window other than the design size, so that the screenshot's size and
/// the scale it is shown at tell window and design apart.
class ShareLayerTest : public shelltest::ShellTest {
 protected:
  // Against the 800 by 480 used in the size checks, the width differs by 1.2 and the height by
  // 1.25, so mixing up the two axes shows as well.
  ShareLayerTest() : ShellTest(engine::Size(960.0f, 600.0f)) {}

  void SetUp() override {
    ShellTest::SetUp();
    // `mkdtemp` writes the final name over the X's, so the pattern has to be a writable array and
    // not a string literal.
    char pattern[] = "/tmp/share_test_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    m_folder = pattern;
    // The screenshot is saved below this folder, so it has to be set before a screen opens.
    engine::FileUtils::setWritablePath(m_folder);
    GameInfo::shareGameInfo()->setLanguage(0);
    loadInterfaceSheets();
    m_scene = runDesignScene();
    // Without a code the screen refuses to post, so the tests that send rely on this one.
    player()->setInviteCode("K7Q2ZP");
    // As the Java bridge does, the post's listener becomes the current one.
    ShareLayer::setPublisher([this](const ShareLayer::Post& post, IIPlatformsCallback* listener) {
      bridge().setListener(listener);
      m_platform.posts.push_back(post);
      return m_platform.accepts;
    });
  }
  void TearDown() override {
    // The publisher holds a pointer to this fixture and is kept statically, so it must go before
    // the fixture does.
    ShareLayer::setPublisher(nullptr);
    player()->setInviteCode("");
    ShellTest::TearDown();
    engine::FileUtils::setWritablePath("");
    std::filesystem::remove_all(m_folder);
  }

  static PlayerState* player() { return GameState::sharedGameState()->getPlayerState(); }
  static CPlatformsCallback& bridge() { return *CPlatformsCallback::sharedPlatformsCallback(); }
  static const std::string& text(int index) { return GameInfo::shareGameInfo()->getText(index); }

  // The scene owns the screen returned here. It is null when none is in the scene.
  ShareLayer* open(const std::string& message = "Come and play! K7Q2ZP") {
    ShareLayer::open(m_scene, message);
    runner().frame();
    return screen();
  }
  ShareLayer* screen() const { return dynamic_cast<ShareLayer*>(m_scene->getChildByTag(tags::kShareScreen)); }
  // A failed assertion leaves this function but not the test that called it, which then carries on
  // with the button not pressed.
  static void press(engine::MenuItem* button) {
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isVisible());
    button->activate();
  }
  /// Opens the screen and goes to the platform with button tag `tag`.
  ShareLayer* chosen(int tag = ShareLayer::kFirstPlatformButtonTag) {
    ShareLayer* share = open();
    // Fatal assertions cannot be used in a function that returns a value, so a null is passed on
    // and the callers assert on it.
    if (share == nullptr) return nullptr;
    press(share->button(ShareLayer::kShareButtonTag));
    press(share->button(tag));
    return share;
  }
  /// The toast's text on the screen, or "".
  static std::string toast(ShareLayer* share) {
    // A dialog without a label is passed over, so the result is the text of the first one that has
    // a label.
    for (engine::Node* child : share->getChildren()) {
      if (dynamic_cast<TipsDialogLayer*>(child) == nullptr) continue;
      if (auto* label = shelltest::findNode<engine::LabelTTF>(child)) return label->getString();
    }
    return "";
  }
  static bool spinning(ShareLayer* share) { return share->getChildByTag(ShareLayer::kSpinnerTag) != nullptr; }

  std::string m_folder;
  engine::Scene* m_scene = nullptr;
  Platform m_platform;
};

TEST_F(ShareLayerTest, OpeningSavesAWindowSizedPngAndShowsItAtTheLayoutsPlace) {
  ShareLayer* share = open();
  ASSERT_NE(share, nullptr);
  const std::string path = ShareLayer::picturePath();
  EXPECT_EQ(path, m_folder + "/share.png");
  const Decoded picture = decodePng(path);
  EXPECT_EQ(picture.width, 960);
  EXPECT_EQ(picture.height, 600);
  // The pixel count confirms the RGBA conversion: 960 * 600 * 4 = 2304000 bytes.
  EXPECT_EQ(picture.rgba.size(), 960u * 600u * 4u);

  auto* shot = dynamic_cast<engine::Sprite*>(share->getChildByTag(ShareLayer::kScreenshotTag));
  ASSERT_NE(shot, nullptr);
  const IniConf& place = GameInfo::shareGameInfo()->getLayout("ui_02.ini", "160")[4];
  EXPECT_EQ(shot->getPosition(), place.pos);
  // Half the design size, whatever the window.
  EXPECT_FLOAT_EQ(shot->getContentSize().width * shot->getScaleX(), 800.0f * place.scaleX);
  // The window's height must cancel out: for a sprite 600 high the scale has to be 0.8 times the
  // layout's, since 600 * 0.8 = 480.
  EXPECT_FLOAT_EQ(shot->getContentSize().height * shot->getScaleY(), 480.0f * place.scaleY);
  EXPECT_EQ(labelText(share->getChildByTag(ShareLayer::kCaptionTag)), text(114));

  // A second share button press while it shows opens nothing more.
  ShareLayer::open(m_scene, "again");
  // The same pointer and the first message show that the open screen was neither replaced nor
  // given the new text.
  EXPECT_EQ(screen(), share);
  EXPECT_EQ(screen()->message(), "Come and play! K7Q2ZP");
}

TEST_F(ShareLayerTest, EachPlatformButtonChoosesItsPlatformAndShowsTheMessage) {
  // Buttons in the order of their tags, the platform ids they stand for.
  const int platforms[ShareLayer::kPlatformCount] = {0, 1, 5, 2, 6, 4};
  for (int k = 0; k < ShareLayer::kPlatformCount; ++k) {
    ShareLayer* share = open();
    ASSERT_NE(share, nullptr);
    press(share->button(ShareLayer::kShareButtonTag));
    // The picture, its frame and its caption are taken out of the screen, while buttons stay as
    // children and are hidden. That is why the former are checked for null and the latter for
    // visibility.
    for (int tag : {ShareLayer::kScreenshotTag, ShareLayer::kCaptionTag, ShareLayer::kScreenshotFrameTag}) {
      EXPECT_EQ(share->getChildByTag(tag), nullptr) << tag;
    }
    EXPECT_FALSE(share->button(ShareLayer::kShareButtonTag)->isVisible());
    EXPECT_FALSE(share->button(ShareLayer::kCancelButtonTag)->isVisible());
    ASSERT_NE(share->closeButton(), nullptr);
    EXPECT_TRUE(share->closeButton()->isVisible()) << "a way out while choosing";
    for (int i = 0; i < ShareLayer::kPlatformCount; ++i) {
      EXPECT_TRUE(share->button(ShareLayer::kFirstPlatformButtonTag + i)->isVisible());
      EXPECT_NE(share->getChildByTag(ShareLayer::kFirstPlatformNameTag + i), nullptr);
      EXPECT_NE(share->getChildByTag(ShareLayer::kFirstPlatformFrameTag + i), nullptr);
    }
    EXPECT_EQ(labelText(share->getChildByTag(ShareLayer::kChoiceCaptionTag)), text(131));

    press(share->button(ShareLayer::kFirstPlatformButtonTag + k));
    // The button's place is not the platform's id: button 2, for instance, stands for platform 5.
    EXPECT_EQ(share->platform(), platforms[k]) << "button " << k;
    // The caption that asked for a platform is now used to show the message to be posted.
    EXPECT_EQ(labelText(share->getChildByTag(ShareLayer::kChoiceCaptionTag)), share->message());
    EXPECT_TRUE(share->button(ShareLayer::kSendButtonTag)->isVisible());
    EXPECT_TRUE(share->button(ShareLayer::kCancelButtonTag)->isVisible());
    for (int i = 0; i < ShareLayer::kPlatformCount; ++i) {
      EXPECT_FALSE(share->button(ShareLayer::kFirstPlatformButtonTag + i)->isVisible());
      EXPECT_EQ(share->getChildByTag(ShareLayer::kFirstPlatformNameTag + i), nullptr);
    }
    press(share->button(ShareLayer::kCancelButtonTag));
    // The screen has to be gone before the next round, as opening another while one shows does
    // nothing.
    runner().frame();
    EXPECT_EQ(screen(), nullptr);
  }
  EXPECT_TRUE(m_platform.posts.empty()) << "choosing alone posts nothing";
}

TEST_F(ShareLayerTest, ASignedInPlatformGetsOnePostWithTheScreenshotAndSaysShared) {
  ShareLayer* share = chosen(ShareLayer::kFirstPlatformButtonTag + 2);  // Kaixin
  ASSERT_NE(share, nullptr);
  press(share->button(ShareLayer::kSendButtonTag));
  // The spinner starts with the press, before any answer from the platform.
  EXPECT_TRUE(spinning(share));
  ASSERT_EQ(m_platform.posts.size(), 1u);
  const ShareLayer::Post& post = m_platform.posts[0];
  EXPECT_EQ(post.platform, 5);
  EXPECT_EQ(post.text, "");
  EXPECT_EQ(post.title, "Lantern Valley");
  EXPECT_EQ(post.message, "Come and play! K7Q2ZP");
  EXPECT_EQ(post.address, StorePage::address());
  // Two empty addresses would also be equal, so the comparison above needs this one beside it.
  EXPECT_FALSE(post.address.empty());
  EXPECT_EQ(post.picture, ShareLayer::picturePath());

  // The answer enters through the bridge, which passes it to the listener that the publisher set
  // when the post was made.
  bridge().kobPublish(5);
  runner().advance(kPoll + 0.1f);
  EXPECT_EQ(toast(share), text(117));
  EXPECT_FALSE(spinning(share));
  // A success must not send the post a second time.
  EXPECT_EQ(m_platform.posts.size(), 1u);
}

TEST_F(ShareLayerTest, APlatformThatSignsInFirstGetsThePostAgain) {
  ShareLayer* share = chosen(ShareLayer::kFirstPlatformButtonTag + 1);  // Sina Weibo
  ASSERT_NE(share, nullptr);
  press(share->button(ShareLayer::kSendButtonTag));
  ASSERT_EQ(m_platform.posts.size(), 1u);
  // The Java side signs the player in to the platform before it posts.
  bridge().kobLogin(1);
  runner().advance(kPoll + 0.1f);
  // A sign-in answer means that the player is now known to the platform but nothing was posted
  // yet, so the screen hands over the same post once more.
  ASSERT_EQ(m_platform.posts.size(), 2u);
  EXPECT_EQ(m_platform.posts[1].platform, 1);
  EXPECT_EQ(m_platform.posts[1].message, m_platform.posts[0].message);
  EXPECT_EQ(m_platform.posts[1].picture, m_platform.posts[0].picture);
  // One spinner covers both posts, and the toast waits for the answer to the second.
  EXPECT_TRUE(spinning(share)) << "still waiting for the post";
  bridge().kobPublish(1);
  runner().advance(kPoll + 0.1f);
  EXPECT_EQ(toast(share), text(117));
  EXPECT_FALSE(spinning(share));
  EXPECT_EQ(m_platform.posts.size(), 2u);
}

TEST_F(ShareLayerTest, FailuresEndTheSpinnerWithTheirText) {
  struct Case {
    const char* what;
    bool accepted;
    // A plain function pointer takes lambdas without captures, which suffices because the bridge
    // is reached through a static method.
    void (*answer)();
    int text;
  };
  // A failed sign-in has a text of its own, 116. Failed posts share 118, whatever the error code
  // and whether or not the platform ever took the post.
  const Case cases[] = {
      {"the platform sign-in failed", true, [] { bridge().kobLoginError(0); }, 116},
      {"the post failed", true, [] { bridge().kobPublishError(0, 1); }, 118},
      {"the post failed with another code", true, [] { bridge().kobPublishError(0, 7); }, 118},
      {"the post never reached the platform", false, [] {}, 118},
  };
  for (const Case& c : cases) {
    m_platform = Platform();
    m_platform.accepts = c.accepted;
    ShareLayer* share = chosen();
    ASSERT_NE(share, nullptr);
    press(share->button(ShareLayer::kSendButtonTag));
    EXPECT_EQ(m_platform.posts.size(), 1u) << c.what;
    c.answer();
    runner().advance(kPoll + 0.1f);
    EXPECT_EQ(toast(share), text(c.text)) << c.what;
    EXPECT_FALSE(spinning(share)) << c.what;
    // Unlike a sign-in, a failure does not make the screen post again.
    EXPECT_EQ(m_platform.posts.size(), 1u) << c.what;
    // Closing the screen lets the next row open a new one.
    share->onCancelClick(nullptr);
    runner().frame();
  }
}

TEST_F(ShareLayerTest, WithoutAnInviteCodeNothingIsPostedAndTheSpinnerEnds) {
  player()->setInviteCode("");
  // The message passed on opening still contains a code, so it is the player's current code that
  // the screen goes by.
  ShareLayer* share = chosen();
  ASSERT_NE(share, nullptr);
  press(share->button(ShareLayer::kSendButtonTag));
  EXPECT_TRUE(m_platform.posts.empty());
  // No time is advanced first: the refusal shows at once, since there is no answer to wait for.
  EXPECT_EQ(toast(share), text(101));
  EXPECT_FALSE(spinning(share));
}

TEST_F(ShareLayerTest, AnswersAfterCancelReachNoScreen) {
  ShareLayer* share = chosen();
  ASSERT_NE(share, nullptr);
  press(share->button(ShareLayer::kSendButtonTag));
  // The screen itself is the listener, held by the bridge as a plain pointer.
  EXPECT_EQ(bridge().getListener(), share);
  press(share->button(ShareLayer::kCancelButtonTag));
  runner().frames(2);
  EXPECT_EQ(screen(), nullptr);
  // A closed screen has to take itself off the bridge, or the answers below would be sent to a
  // deleted object.
  EXPECT_EQ(bridge().getListener(), nullptr) << "the closed screen stopped listening";
  // For an open screen this answer would trigger a second post, so the count staying at 1 shows
  // that nobody acted on it.
  bridge().kobLogin(0);
  bridge().kobPublish(0);
  runner().advance(kPoll + 0.1f);
  EXPECT_EQ(m_platform.posts.size(), 1u);
}

}  // namespace
