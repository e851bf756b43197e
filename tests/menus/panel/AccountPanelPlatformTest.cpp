// The account panel binding a platform through the real platform calls: the
// Java host's simulated platform answers on threads of its own and writes the
// avatar picture the panel shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "AccountPanelFixture.h"
#include "SimulatedHost.h"
#include "engine/Sprite.h"
#include "engine/base/FileUtils.h"
#include "menus/SliderLayer.h"
#include "persist/PlayerState.h"
#include "rules/GameState.h"
#include "social/CPlatformsCallback.h"
#include "social/CPlatfromsJNI.h"

namespace {

// The platform's number: it is added to the panel's tag bases, keys the player's bindings and
// appears in the name "sns5.png".
constexpr int kKaixin = 5;
// The row differs from the platform number. A row's avatar is layout entry 32 + 7 * row, so row 2
// uses entry 46.
constexpr int kKaixinRow = 2;

/// The first bytes of `path`, "" when it cannot be read.
std::string leadingBytes(const std::string& path, std::size_t count) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes(count, '\0');
  // A file shorter than `count` fails the read and gives "", not a partial result.
  if (!in.read(bytes.data(), static_cast<std::streamsize>(count))) return "";
  return bytes;
}

class AccountPanelPlatformTest : public paneltest::AccountPanelScreenTest {
 protected:
  void SetUp() override {
    AccountPanelScreenTest::SetUp();
    // The avatars go to this test's own folder.
    engine::FileUtils::setWritablePath(prefsFolder());
    // Undoes a behaviour that an earlier test may have set in the simulated host.
    ASSERT_TRUE(socialtest::SimulatedHost::setBehaviour("reset"));
  }

  void TearDown() override {
    // Platform sign-ins could outlast a test, so numbers 0 to 7 are signed out before the next
    // one.
    for (int platform = 0; platform < 8; ++platform) CPlatfromsJNI::logoutPlatforms(platform);
    socialtest::SimulatedHost::setBehaviour("reset");
    AccountPanelScreenTest::TearDown();
    engine::FileUtils::setWritablePath("");
    // The shared callback object goes last, after the base teardown has run.
    CPlatformsCallback::releasePlatformsCallback();
  }

  static std::string avatarFile() { return engine::FileUtils::getWritablePath() + "sns5.png"; }

  /// The bindings the server has for the player, read into the profile.
  void readBindingsFromServer() {
    GameState* game = GameState::sharedGameState();
    const std::string id = player()->getPlayerId();
    ASSERT_EQ(waitFor([&](engine::Ref* t, GameState::ServerCallback cb) { return game->doGetUserSns(id, t, cb); }), 0);
  }
};

TEST_F(AccountPanelPlatformTest, BindingShowsTheAvatarTheJavaSideWroteAndStoresTheBinding) {
  startServer();
  signInGuest();
  SliderLayer* panel = openPanel();
  ASSERT_NE(panel, nullptr);
  // Toasts from opening the panel must not be taken for the binding's answer.
  clearToasts();
  press(rowPart(panel, SliderLayer::kBindTag + kKaixin));
  // The answers arrive on other threads, so frames have to run until the avatar appears.
  ASSERT_TRUE(framesUntil([&] { return panel->getChildByTag(SliderLayer::kAvatarTag + kKaixin) != nullptr; }));
  ASSERT_TRUE(toastComes(36));

  // The eight bytes are the PNG signature, which shows that a picture file was really written.
  EXPECT_EQ(leadingBytes(avatarFile(), 8), std::string("\x89PNG\r\n\x1a\n", 8)) << avatarFile();
  auto* avatar = dynamic_cast<engine::Sprite*>(panel->getChildByTag(SliderLayer::kAvatarTag + kKaixin));
  ASSERT_NE(avatar, nullptr);
  EXPECT_FLOAT_EQ(avatar->getContentSize().width, 96.0f) << "the simulated platform's picture, decoded";
  // The picture is scaled to 65 units wide: from 96 that is a factor of about 0.68.
  EXPECT_FLOAT_EQ(avatar->getContentSize().width * avatar->getScaleX(), 65.0f);
  EXPECT_EQ(avatar->getPosition(), layoutPoint(32 + 7 * kKaixinRow)) << "row 2";
  EXPECT_EQ(menustest::labelText(panel->getChildByTag(SliderLayer::kNameTag + kKaixin)), "Zhao Yun(kaixin-10001)");
  EXPECT_TRUE(rowPart(panel, SliderLayer::kUnbindTag + kKaixin)->isVisible());

  // A copy, because the player's own entry is blanked below.
  const SnsState stored = player()->getSnsState()[kKaixin];
  EXPECT_EQ(stored.uid, "kaixin-10001");
  EXPECT_EQ(stored.name, "Zhao Yun");
  EXPECT_EQ(stored.headUrl, "sim://kaixin/kaixin-10001.png");
  // With the local entry blanked, the uid found afterwards can only come from the server's reply.
  player()->setSnsState(kKaixin, "", "", "");
  readBindingsFromServer();
  EXPECT_EQ(player()->getSnsState()[kKaixin].uid, "kaixin-10001") << "the server has it";
}

TEST_F(AccountPanelPlatformTest, ACancelledSignInFailsTheBindingAndStoresNothing) {
  // Set after SetUp's reset and before the button is pressed, so the sign-in meets it.
  ASSERT_TRUE(socialtest::SimulatedHost::setBehaviour("login=cancel"));
  startServer();
  signInGuest();
  SliderLayer* panel = openPanel();
  ASSERT_NE(panel, nullptr);
  clearToasts();
  press(rowPart(panel, SliderLayer::kBindTag + kKaixin));
  // Toast 35 reports a failed binding, where 36 reported success above.
  ASSERT_TRUE(toastComes(35));

  EXPECT_TRUE(rowPart(panel, SliderLayer::kBindTag + kKaixin)->isVisible());
  EXPECT_EQ(panel->getChildByTag(SliderLayer::kAvatarTag + kKaixin), nullptr);
  EXPECT_EQ(menustest::labelText(panel->getChildByTag(SliderLayer::kNameTag + kKaixin)), "");
  EXPECT_FALSE(std::filesystem::exists(avatarFile()));
  // count is used because [] on a map would add the entry it looks for.
  EXPECT_EQ(player()->getSnsState().count(kKaixin), 0u);
  readBindingsFromServer();
  // The guest is new, so a single binding sent to the server would show up here.
  EXPECT_TRUE(player()->getSnsState().empty()) << "the server was never told";
}

}  // namespace
