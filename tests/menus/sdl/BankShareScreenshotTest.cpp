// The store's bank and the share screen in a real SDL window (the offscreen
// driver: no display needed): each screenshot shows the screen's parts where
// the layout puts them. The bank's packs come from the reference server.
#include <gtest/gtest.h>


#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "ReferenceServer.h"
#include "MenuShots.h"
#include "ScreenPicture.h"
#include "data/GameInfo.h"
#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "engine/base/FileUtils.h"
#include "menus/LoadingLayer.h"
#include "menus/StoreLayer.h"
#include "net/ServerSettings.h"
#include "social/ShareLayer.h"
#include "toolkit/DesignSpace.h"
#include "toolkit/LayoutManager.h"
#include "toolkit/NodeTags.h"

namespace {

using namespace menushots;

// Given to both the reference server and the client's settings, which have to hold the same key.
constexpr const char* kGameKey = "TestGameKey";

// The grid has two columns, 306 units apart, and rows 112 units apart going down, which is a
// smaller y in the engine. Pack 3 is moved by (306, -112) and pack 4 by (0, -224).
engine::Point moved(const engine::Point& p, int pack) {
  return engine::Point(p.x + 306.0f * static_cast<float>(pack % 2), p.y - 112.0f * static_cast<float>(pack / 2));
}

class BankShareScreenshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kob::ServerSettings::setHost("127.0.0.1");
    // Port 1 is a placeholder for tests that need no server; the bank test replaces it with its
    // server's port. The settings are static, so TearDown puts the defaults back for later tests.
    kob::ServerSettings::setPort(1);
  }
  void TearDown() override { kob::ServerSettings::restoreDefaults(); }
};

TEST_F(BankShareScreenshotTest, TheBankShowsItsPacksWhereTheLayoutPutsThem) {
  // The server has to outlive shoot(), as the bank asks for its packs while the window runs. Its
  // port is known only once it is up, so the settings follow.
  nettest::ReferenceServer server(kGameKey);
  ASSERT_TRUE(server.running()) << server.errorOutput();
  ASSERT_TRUE(kob::ServerSettings::setGameKey(kGameKey));
  ASSERT_TRUE(kob::ServerSettings::setPort(server.port()));
  const ScreenPicture shot = shoot([] {
    engine::Scene* scene = createDesignScene();
    engine::Layer* game = engine::Layer::create();
    scene->addChild(game);
    StoreLayer* store = StoreLayer::create();
    game->addChild(store, zorders::kStore, tags::kStore);
    store->onBankClick(nullptr);
    return scene;
  });
  ASSERT_EQ(shot.width, kWidth);
  const ScreenPicture dollar = frame("UI01", "q10.png");
  const ScreenPicture buy = frame("Font_En", entry("ui_wz.ini", "81", 4).image);
  // frame() gives an empty picture for a name it cannot find; the width checks stop the test
  // before such a picture is compared.
  ASSERT_GT(dollar.width, 0);
  ASSERT_GT(buy.width, 0);
  for (int pack = 0; pack < 5; ++pack) {
    SCOPED_TRACE(pack);
    // Each pack's picture has its own layout entry, 46 to 50, while the dollar sign and the
    // caption have one entry each, moved along the grid.
    const IniConf& gems = entry("ui_02.ini", "81", 46 + pack);
    const ScreenPicture picture = frame("UI02", gems.image);
    ASSERT_GT(picture.width, 0);
    EXPECT_LT(shownAt(shot, picture, gems.pos), 12.0) << "the pack's picture";
    const ScreenPicture other = frame("UI02", "store_item_00.png");
    // The opposite check: a different picture at the same place must exceed the limit, or a low
    // difference would say little about which one is shown.
    EXPECT_GT(shownAt(shot, other, gems.pos), 12.0) << "and no other";
    EXPECT_LT(shownAt(shot, dollar, moved(entry("ui_02.ini", "81", 10).pos, pack)), 12.0) << "the dollar sign";
    EXPECT_LT(shownAt(shot, buy, moved(entry("ui_wz.ini", "81", 4).pos, pack)), 12.0) << "the buy caption";
  }
  // The sixth place of the grid stays empty: no buy caption there.
  EXPECT_GT(shownAt(shot, buy, moved(entry("ui_wz.ini", "81", 4).pos, 5)), 12.0);
}

/// A level's backdrop with the share screen opened over it, `choose` pressing
/// its share button.
engine::Scene* shareOverBackdrop(bool choose) {
  engine::Scene* scene = createDesignScene();
  engine::Layer* game = engine::Layer::create();
  scene->addChild(game);
  if (engine::Sprite* backdrop = engine::Sprite::create("bg_01.jpg")) {
    backdrop->setPosition(LayoutManager::sharedLayoutManager()->toRealPosition(400.0f, 240.0f));
    game->addChild(backdrop);
  }
  // The share button is pressed once the level shows.
  game->runAction(engine::Sequence::createWithTwoActions(engine::DelayTime::create(0.1f), engine::CallFunc::create([game, choose] {
    // Opened from a delayed action, not while the scene is built, because the screen displays a
    // screenshot of the level, which must have been drawn by then.
    ShareLayer::open(game, "Come and play!");
    if (!choose) return;
    if (auto* share = dynamic_cast<ShareLayer*>(game->getChildByTag(tags::kShareScreen))) share->onShareClick(nullptr);
  })));
  return scene;
}

TEST_F(BankShareScreenshotTest, TheShareScreenShowsTheSavedScreenshotInItsFrame) {
  const ScreenPicture shot = shoot([] { return shareOverBackdrop(false); });
  ASSERT_EQ(shot.width, kWidth);
  const IniConf& place = entry("ui_02.ini", "160", 4);
  // The layout's scale is applied to the window's size, since the screenshot covers the whole
  // window.
  const int w = static_cast<int>(std::lround(kWidth * place.scaleX));
  const int h = static_cast<int>(std::lround(kHeight * place.scaleY));
  // The backdrop, shrunk as the screenshot is, under the screen's shade.
  ScreenPicture backdrop = resource("bg_01.jpg").scaled(w, h);
  ASSERT_EQ(backdrop.width, w);
  const PixelRect rect = around(place.pos, w, h);
  // Starting from the shot itself means that only the pasted area can differ.
  ScreenPicture expected = shot;
  expected.blend(backdrop, rect.x, rect.y);
  // Eight pixels are cut from each side so that the frame's edge does not count.
  EXPECT_LT(meanDifference(shot, expected, inner(rect, 8)), 10.0) << "the screenshot of the level";
  // At full size this area would match the unscaled backdrop; a clear difference shows that the
  // level was shrunk into the frame.
  EXPECT_GT(meanDifference(shot, resource("bg_01.jpg"), inner(rect, 8)), 10.0) << "shown smaller than the window";
  const ScreenPicture share = frame("Font_En", entry("ui_wz.ini", "160", 1).image);
  const ScreenPicture cancel = frame("Font_En", entry("ui_wz.ini", "160", 0).image);
  EXPECT_LT(shownAt(shot, share, entry("ui_wz.ini", "160", 1).pos), 12.0) << "share";
  EXPECT_LT(shownAt(shot, cancel, entry("ui_wz.ini", "160", 0).pos), 12.0) << "cancel";
}

TEST_F(BankShareScreenshotTest, ThePlatformChoiceShowsEachPlatformWithItsName) {
  const ScreenPicture shot = shoot([] { return shareOverBackdrop(true); });
  ASSERT_EQ(shot.width, kWidth);
  for (int k = 0; k < ShareLayer::kPlatformCount; ++k) {
    SCOPED_TRACE(k);
    // Buttons start at entry 5 of one layout file and names at entry 2 of the other, both in
    // platform order.
    const IniConf& button = entry("ui_02.ini", "160", 5 + k);
    const ScreenPicture logo = frame("UI01", button.image);
    ASSERT_GT(logo.width, 0);
    EXPECT_LT(shownAt(shot, logo, button.pos), 12.0) << "the platform's button";
    // The next platform's logo serves as the wrong one; for k = 5 the index wraps back to entry 5.
    const ScreenPicture other = frame("UI01", entry("ui_02.ini", "160", 5 + (k + 1) % 6).image);
    EXPECT_GT(shownAt(shot, other, button.pos), 12.0) << "and no other";
    const IniConf& name = entry("ui_wz.ini", "160", 2 + k);
    EXPECT_LT(shownAt(shot, frame("Font_En", name.image), name.pos), 12.0) << "its name";
  }
}

}  // namespace
