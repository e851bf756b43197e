// The main menu, the level map, the store and the achievements in a real SDL
// window (the offscreen driver: no display needed): each screenshot shows the
// screen's parts where the layout puts them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>

#include "MenuShots.h"
#include "ScreenPicture.h"
#include "data/GameInfo.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/base/FileUtils.h"
#include "menus/AchievementLayer.h"
#include "menus/ComicLayer.h"
#include "menus/LoadingLayer.h"
#include "menus/LoginLayer.h"
#include "menus/MapLayer.h"
#include "menus/MenuLayer.h"
#include "menus/RanklistLayer.h"
#include "menus/RanklistSliderLayer.h"
#include "menus/SettingLayer.h"
#include "menus/SliderLayer.h"
#include "menus/StoreLayer.h"
#include "net/ServerSettings.h"
#include "persist/PlayerState.h"
#include "rules/GameState.h"
#include "rules/SingleLevelState.h"
#include "shell/GameScene.h"
#include "shell/MainScene.h"
#include "toolkit/DesignSpace.h"
#include "toolkit/NodeTags.h"

// Takes a picture of one menu screen at a time and checks regions of it against sheet frames
// placed by the layout files. shoot runs a builder and hands back the shot; entry gives a part's
// picture name and centre, frame its pixels, and around its window rectangle. Checks often come in
// pairs: an upper bound on the difference shows that a part is there, and a lower bound against
// the bare background or another picture shows that the comparison can tell them apart. Shared
// state such as GameState and SingleLevelState is filled in before the layers are created, and it
// outlives the window.
class SingleLevelStateTestAccess {
 public:
  // Returns a reference, so assigning to the call's result writes the field inside the shared
  // singleton itself.
  static int& finishedLevel() { return SingleLevelState::sharedSingleLevel()->m_finishedLevel; }
};

namespace {

using namespace menushots;

class MenusScreenshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The store's server calls go to a loopback port where nothing listens.
    kob::ServerSettings::setHost("127.0.0.1");
    kob::ServerSettings::setPort(1);
  }
  // The host and port are set through static calls and hold for the whole process, so they are put
  // back after each test.
  void TearDown() override { kob::ServerSettings::restoreDefaults(); }
};

// Rebuilds the whole expected screen from the background and ten frames, then compares it with the
// shot in one go. A missing, shifted or extra part raises the difference.
TEST_F(MenusScreenshotTest, TheMainMenuShowsItsButtonsWithTheirCaptions) {
  const ScreenPicture shot =
      shoot([] { return MainScene::sceneWithLayer(MenuLayer::create(), tags::kMainMenu); });
  // shoot reports a window that could not run as an empty picture, so the width is checked before
  // its pixels are used.
  ASSERT_EQ(shot.width, kWidth);
  ScreenPicture expected = resource("bg_01.jpg");
  ASSERT_EQ(expected.width, kWidth);
  // Nothing but the menu's own background outside the buttons.
  std::vector<PixelRect> parts;
  // Entry i of section 30 means the same button in both layout files: ui_02.ini has its plate and
  // ui_wz.ini its caption.
  for (int i = 0; i < 5; ++i) {
    const ScreenPicture button = frame("UI01", entry("ui_02.ini", "30", i).image);
    const ScreenPicture caption = frame("Font_En", entry("ui_wz.ini", "30", i).image);
    ASSERT_GT(button.width, 0);
    ASSERT_GT(caption.width, 0);
    const PixelRect at = around(entry("ui_02.ini", "30", i).pos, button.width, button.height);
    const PixelRect captionAt = around(entry("ui_wz.ini", "30", i).pos, caption.width, caption.height);
    // The plate goes down before the caption, because blending in the other order would cover the
    // text.
    expected.blend(button, at.x, at.y);
    expected.blend(caption, captionAt.x, captionAt.y);
    parts.push_back(at);
  }
  EXPECT_LT(meanDifference(shot, expected, PixelRect{0, 0, kWidth, kHeight}), 3.0);
  // The counter-check: were the start button missing, the shot would match the plain background
  // here and the difference would be near 0. The 4 pixel margin keeps the button's soft edges out
  // of the mean.
  EXPECT_GT(meanDifference(shot, resource("bg_01.jpg"), inner(parts[0], 4)), 20.0) << "the start button";
}

TEST_F(MenusScreenshotTest, TheComicShowsEachPageWholeUnderItsPulsingNextButton) {
  // Both pages go through the same checks; the second is reached by pressing the next button once
  // while the scene is being built.
  for (const bool second : {false, true}) {
    SCOPED_TRACE(second ? "the second page" : "the first page");
    const ScreenPicture shot = shoot([second]() -> engine::Scene* {
      engine::Scene* scene = createDesignScene();
      GameScene* game = GameScene::createWithStage(0);
      scene->addChild(game);
      if (second) {
        // The comic is found by its type among the game scene's children, and the click is made
        // directly, so the page has already changed when the window starts drawing.
        for (engine::Node* child : game->getChildren()) {
          if (auto* comic = dynamic_cast<ComicLayer*>(child)) comic->onNextClick(nullptr);
        }
      }
      return scene;
    });
    ASSERT_EQ(shot.width, kWidth);
    const ScreenPicture page = resource(second ? "xs02.jpg" : "xs01.jpg");
    ASSERT_EQ(page.width, kWidth);
    const ScreenPicture next = frame("Font_En", "wf07.png");
    ASSERT_GT(next.width, 0);
    // The button grows to 1.5 times its size as it pulses.
    const PixelRect button =
        around(engine::Point(750, 450), static_cast<int>(next.width * 1.5f) + 4, static_cast<int>(next.height * 1.5f) + 4);
    // The button's place is left out of the comparison at its largest extent, because the moment
    // of the pulse at which the shot is taken is not fixed. A frame 100 pixels wide gives a
    // rectangle of 100 * 1.5 + 4 = 154.
    EXPECT_LT(meanDifference(shot, page, PixelRect{0, 0, kWidth, kHeight}, {button}), 3.0) << "the page, whole";
    // Uses the button's resting size less 6 pixels, an area the button covers however far it has
    // grown, so the check does not depend on the pulse.
    EXPECT_GT(meanDifference(shot, page, inner(around(engine::Point(750, 450), next.width, next.height), 6)), 20.0)
        << "the next button over it";
  }
}

TEST_F(MenusScreenshotTest, TheMapShowsTheOpenLevelsOnly) {
  // Has to be set before the map layer is built inside shoot. With 10 finished, levels 3 to 7 are
  // expected to be open and 11, 20 and 27 locked.
  SingleLevelStateTestAccess::finishedLevel() = 10;
  const ScreenPicture shot = shoot([] {
    engine::Scene* scene = createDesignScene();
    engine::Layer* game = engine::Layer::create();
    scene->addChild(game);
    game->addChild(MapLayer::createWithStage(GameScene::kTutorialDone), zorders::kLevelMap, tags::kLevelMap);
    return scene;
  });
  ASSERT_EQ(shot.width, kWidth);
  const ScreenPicture map = resource("map01.jpg");
  for (int level : {3, 4, 5, 6, 7}) {  // not drawn mirrored
    SCOPED_TRACE(level);
    // The layout section starts at level 3, so a level's entry is its number less 3: level 3 is
    // entry 0 and level 7 is entry 4.
    const ScreenPicture button = frame("map01", entry("map01.ini", "map01", level - 3).image);
    ASSERT_GT(button.width, 0);
    ScreenPicture expected = map;
    const PixelRect at = around(entry("map01.ini", "map01", level - 3).pos, button.width, button.height);
    expected.blend(button, at.x, at.y);
    // The button is blended over a copy of the map first, so its transparent corners compare
    // against the map that shows through them.
    EXPECT_LT(meanDifference(shot, expected, inner(at, 2)), 8.0);
    // Looks at the middle of the button only, 12 pixels in from the edges, where it should hide
    // the map.
    EXPECT_GT(meanDifference(shot, map, inner(at, 12)), 20.0) << "a button shows there";
  }
  for (int level : {11, 20, 27}) {
    // No button is drawn for a locked level, so a fixed square of 40 by 40 around its place is
    // compared with the bare map.
    const PixelRect at = around(entry("map01.ini", "map01", level - 3).pos, 40, 40);
    EXPECT_LT(meanDifference(shot, map, at), 2.0) << "level " << level << " is still locked";
  }
}

TEST_F(MenusScreenshotTest, TheStoreShowsItsItemsWhereTheLayoutPutsThem) {
  const ScreenPicture shot = shoot([] {
    engine::Scene* scene = createDesignScene();
    engine::Layer* game = engine::Layer::create();
    scene->addChild(game);
    game->addChild(StoreLayer::create(), zorders::kStore, tags::kStore);
    return scene;
  });
  ASSERT_EQ(shot.width, kWidth);
  // The place of item 0; the other places are worked out from it, not read from the layout.
  const engine::Point plate = entry("ui_02.ini", "81", 8).pos;
  auto iconOf = [](int item) { return frame("UI02", GameInfo::shareGameInfo()->getStoreItem(item).uiId); };
  for (int item : {0, 1, 2, 3, 4, 5}) {
    SCOPED_TRACE(item);
    const ScreenPicture icon = iconOf(item);
    ASSERT_GT(icon.width, 0);
    // Two items to a row, 306 apart, with rows 112 apart. Design y grows upwards, so lower rows
    // subtract: item 5 is in column 1 of row 2, at plate.x + 306 and plate.y - 224.
    const engine::Point at(plate.x + 306.0f * static_cast<float>(item % 2),
                           plate.y - 112.0f * static_cast<float>(item / 2));
    const PixelRect rect = around(at, icon.width, icon.height);
    EXPECT_LT(differenceFrom(shot, icon, rect, icon.width / 4), 12.0) << "the item's picture";
    // Items 6 to 11 come later in the list. Drawing the icon of item + 6 at the same place must
    // not match, which shows that the limit of 12 separates one icon from another.
    EXPECT_GT(differenceFrom(shot, iconOf(item + 6), rect, icon.width / 4), 12.0) << "and no other";
  }
  const ScreenPicture close = frame("UI02", entry("ui_02.ini", "81", 1).image);
  ASSERT_GT(close.width, 0);
  EXPECT_LT(differenceFrom(shot, close, around(entry("ui_02.ini", "81", 1).pos, close.width, close.height),
                           close.width / 4),
            12.0)
      << "the close button";
}

TEST_F(MenusScreenshotTest, TheAchievementsShowEachUnitsIconOnItsLine) {
  const ScreenPicture shot = shoot([] {
    engine::Scene* scene = MainScene::sceneWithLayer(MenuLayer::create(), tags::kMainMenu);
    scene->addChild(AchievementLayer::create(), zorders::kMainOverlay, tags::kAchievementScreen);
    return scene;
  });
  ASSERT_EQ(shot.width, kWidth);
  const char* icons[4] = {"unit1_02.png", "unit1_03.png", "unit1_04.png", "unit1_05.png"};
  for (int line = 0; line < 4; ++line) {
    SCOPED_TRACE(line);
    const ScreenPicture icon = frame("unit01", icons[line]);
    ASSERT_GT(icon.width, 0);
    // Each line takes five layout entries and its icon is the third of them, which gives entries
    // 2, 7, 12 and 17.
    const PixelRect rect = around(entry("ui_02.ini", "90", 2 + 5 * line).pos, icon.width, icon.height);
    EXPECT_LT(differenceFrom(shot, icon, rect, icon.width / 4), 12.0);
    // An icon that belongs to none of the four lines must fail the same limit.
    EXPECT_GT(differenceFrom(shot, frame("unit01", "unit3_02.png"), rect, icon.width / 4), 12.0);
  }
}

// Fills the rank data by hand, since no server answers, and builds the list layer over the screen
// before the shot is taken.
TEST_F(MenusScreenshotTest, TheRankListShowsItsTabsMedalsAndRowsInsideItsClip) {
  const ScreenPicture shot = shoot([] {
    GameState* state = GameState::sharedGameState();
    state->getPlayerState()->setPlayerId("1");
    state->resetRank();
    // Makes six rows: first arguments 1 to 6, names player0 to player5, and scores falling from
    // 900 to 895. They must be in place before initItem builds the list from them.
    for (int i = 0; i < 6; ++i) state->setRankState(1 + i % 6, "player" + std::to_string(i), std::to_string(900 - i));
    engine::Scene* scene = MainScene::sceneWithLayer(MenuLayer::create(), tags::kMainMenu);
    RanklistLayer* ranks = RanklistLayer::create();
    scene->addChild(ranks, zorders::kMainOverlay, tags::kRankList);
    // The upload finds no server here; the list is built as its reply would.
    RanklistSliderLayer* list = RanklistSliderLayer::create(RanklistLayer::kTodayTab);
    ranks->addChild(list, 1, RanklistLayer::kTodayTab);
    list->initItem();
    return scene;
  });
  // GameState outlives the window, so the ranks and the player id are cleared here. This comes
  // before the width check, because a failing ASSERT leaves the test at once and would skip it.
  GameState::sharedGameState()->resetRank();
  GameState::sharedGameState()->getPlayerState()->setPlayerId("");
  ASSERT_EQ(shot.width, kWidth);
  for (int medal = 0; medal < 3; ++medal) {
    SCOPED_TRACE(medal);
    const ScreenPicture picture = frame("UI02", entry("ui_02.ini", "70", 9 + medal).image);
    ASSERT_GT(picture.width, 0);
    const engine::Point at = entry("ui_02.ini", "70", 9).pos;
    // Entries 9 to 11 supply the three pictures, but the place is always counted from entry 9: row
    // 1's medal lies 70 below it, row 2's 140 and row 3's 210.
    const PixelRect rect = around(engine::Point(at.x, at.y - 70.0f * static_cast<float>(medal + 1)), picture.width,
                                  picture.height);
    EXPECT_LT(differenceFrom(shot, picture, rect, picture.width / 4), 12.0) << "row " << medal + 1 << "'s medal";
    // Takes the next medal in a circle: entry 10 for the first row, 11 for the second and 9 for
    // the third.
    const ScreenPicture other = frame("UI02", entry("ui_02.ini", "70", 9 + (medal + 1) % 3).image);
    EXPECT_GT(differenceFrom(shot, other, rect, picture.width / 4), 12.0) << "and no other";
  }
  for (int part : {13, 16, 17, 18, 19}) {
    SCOPED_TRACE(part);
    const ScreenPicture button = frame("UI02", entry("ui_02.ini", "70", part).image);
    ASSERT_GT(button.width, 0);
    const PixelRect rect = around(entry("ui_02.ini", "70", part).pos, button.width, button.height);
    // The tabs carry their captions: only their edges are compared.
    const ScreenPicture strip = button.crop(0, 0, button.width, 4);
    // The strip is the top 4 pixel rows of the picture and the margin takes one off each side, so
    // two rows are really compared.
    EXPECT_LT(differenceFrom(shot, strip, PixelRect{rect.x, rect.y, strip.width, strip.height}, 1), 12.0);
  }
  // Row 5 lies mostly below the list's clip (design y 40): its lower part is not drawn.
  const ScreenPicture row = frame("UI02", entry("ui_02.ini", "70", 1).image);
  const engine::Point rowAt = entry("ui_02.ini", "70", 1).pos;
  const PixelRect fifth = around(engine::Point(rowAt.x, rowAt.y - 70.0f * 5), row.width, row.height);
  // Design y 0 to 36 is window rows 444 to 480, all of them inside the row's picture.
  const int clipTop = kHeight - 36;
  // The tested area is 20 pixels in from the row's left and right ends. It starts at window row
  // 480 - 36 = 444 and stops at the row's bottom or the window's, whichever comes first.
  const PixelRect belowClip{fifth.x + 20, clipTop, fifth.w - 40, std::min(kHeight, fifth.y + fifth.h) - clipTop};
  // These two checks guard the geometry: the area must be high enough to mean something, and the
  // row must begin at or above it. Otherwise the comparison below would prove nothing about
  // clipping.
  ASSERT_GT(belowClip.h, 4);
  ASSERT_LE(fifth.y, clipTop);
  // Works the other way round from the checks above: the row is drawn over the shot, and a clear
  // change shows that it was not there before.
  ScreenPicture drawn = shot;
  drawn.blend(row, fifth.x, fifth.y);
  EXPECT_GT(meanDifference(shot, drawn, belowClip), 5.0) << "the row is clipped there";
}

TEST_F(MenusScreenshotTest, TheSignInScreenShowsItsButtonsCaptionsAndFieldsWhereTheLayoutPutsThem) {
  const ScreenPicture shot =
      shoot([] { return MainScene::sceneWithLayer(LoginLayer::create(), tags::kSignInFromSceneBuilder); });
  ASSERT_EQ(shot.width, kWidth);
  struct Part {
    const char* file;
    const char* sheet;
    int index;
    float scale;
  };
  // The captions stand for the buttons they are drawn on.
  const Part parts[] = {{"ui_wz.ini", "Font_En", 0, 1.0f},  {"ui_wz.ini", "Font_En", 1, 1.0f},
                        {"ui_wz.ini", "Font_En", 2, 1.0f},  {"ui_wz.ini", "Font_En", 9, 1.0f},
                        {"ui_02.ini", "UI01", 9, 1.0f},     {"ui_02.ini", "UI01", 10, 1.0f},
                        {"ui_02.ini", "UI01", 13, 1.0f},    {"ui_02.ini", "UI01", 19, 1.0f},
                        {"ui_02.ini", "UI01", 20, 1.0f},    {"ui_02.ini", "UI01", 3, 0.7f},
                        {"ui_02.ini", "UI01", 8, 0.7f},     {"ui_wz.ini", "Font_En", 3, 1.0f},
                        {"ui_wz.ini", "Font_En", 8, 1.0f}};
  // One loop serves both layout files: file, sheet and index name the part in section 23, and
  // scale says how large the screen draws it.
  for (const Part& part : parts) {
    SCOPED_TRACE(std::string(part.file) + " 23#" + std::to_string(part.index));
    ScreenPicture picture = frame(part.sheet, entry(part.file, "23", part.index).image);
    ASSERT_GT(picture.width, 0);
    // Parts drawn at 0.7 have to be shrunk first, since the sheet holds them at full size: 100
    // pixels become 70.
    if (part.scale != 1.0f) {
      picture = picture.scaled(static_cast<int>(std::lround(picture.width * part.scale)),
                               static_cast<int>(std::lround(picture.height * part.scale)));
    }
    // A scaled button's edges may land half a pixel off.
    const PixelRect rect = around(entry(part.file, "23", part.index).pos, picture.width, picture.height);
    // The margin is an eighth of the height but at least 2: a height of 40 gives 5, and a height
    // of 12 gives 2.
    double best = differenceFrom(shot, picture, rect, std::max(2, picture.height / 8));
    // The scale test in the loop condition keeps unscaled parts to the one exact comparison.
    // Scaled parts are tried at nine offsets of up to a pixel each way, and the best match counts.
    for (int dx = -1; part.scale != 1.0f && dx <= 1; ++dx) {
      for (int dy = -1; dy <= 1; ++dy) {
        const PixelRect moved{rect.x + dx, rect.y + dy, rect.w, rect.h};
        best = std::min(best, differenceFrom(shot, picture, moved, std::max(2, picture.height / 8)));
      }
    }
    EXPECT_LT(best, 12.0);
  }
  // The hints show inside the two field frames: the frame's middle piece
  // alone does not look like that.
  const ScreenPicture piece = frame("UI01", entry("ui_02.ini", "23", 12).image);
  ASSERT_GT(piece.width, 0);
  for (float y : {269.0f, 194.0f}) {
    SCOPED_TRACE(y);
    // Paints an empty field over a copy of the shot: eleven middle pieces, 16 apart, with centres
    // from x 348 to 508. That spans the text area, which runs from 350 to 450.
    ScreenPicture bare = shot;
    for (int i = 0; i < 11; ++i) {
      const PixelRect at = around(engine::Point(348.0f + 16.0f * static_cast<float>(i), y), piece.width, piece.height);
      bare.blend(piece, at.x, at.y);
    }
    const PixelRect textArea = around(engine::Point(400.0f, y), 100, 30);
    // Here a large difference is the wanted result, since it means something other than the bare
    // frame shows in the field.
    EXPECT_GT(meanDifference(shot, bare, textArea), 5.0) << "a hint shows in the frame";
  }
}

/// The settings frame from the main menu, its panel scrolled up by `scrolled`.
engine::Scene* settingsScrolled(float scrolled) {
  // Bindings read: the panel opens without a server.
  GameState::sharedGameState()->getPlayerState()->setIsReadSnsState(true);
  engine::Scene* scene = MainScene::sceneWithLayer(MenuLayer::create(), tags::kMainMenu);
  SettingLayer* settings = SettingLayer::create();
  scene->addChild(settings, zorders::kMainOverlay, tags::kSettingsScreen);
  // The panel is moved before the window runs, so no scrolling has to be played. Positive values
  // move it up.
  settings->getChildByTag(SettingLayer::kAccountPanelTag)->setPositionY(scrolled);
  return scene;
}

// Takes two shots, because the panel is taller than the window: one at rest for the account fields
// and one scrolled for the platform rows.
TEST_F(MenusScreenshotTest, TheAccountPanelShowsItsPartsWhereTheLayoutPutsThemAsItScrolls) {
  const ScreenPicture top = shoot([] { return settingsScrolled(0.0f); });
  ASSERT_EQ(top.width, kWidth);
  auto part = [](int index) { return frame("UI02", entry("ui_02.ini", "100", index).image); };
  // Hides the shared shownAt inside this test, so that the caller chooses the margin: thin frames
  // and text need 2 pixels where icons can spare a quarter.
  auto shownAt = [](const ScreenPicture& shot, const ScreenPicture& picture, engine::Point at, int margin) {
    return differenceFrom(shot, picture, around(at, picture.width, picture.height), margin);
  };
  const ScreenPicture head = frame("head01", "t01.png");
  ASSERT_GT(head.width, 0);
  EXPECT_LT(shownAt(top, head, entry("ui_02.ini", "100", 4).pos, head.width / 4), 12.0) << "the head image";
  EXPECT_GT(shownAt(top, frame("head01", "t02.png"), entry("ui_02.ini", "100", 4).pos, head.width / 4), 12.0);
  for (int button : {5, 6, 7}) {
    SCOPED_TRACE(button);
    const ScreenPicture picture = part(button);
    ASSERT_GT(picture.width, 0);
    // Their captions cover the middle: the top edge is compared.
    const PixelRect rect = around(entry("ui_02.ini", "100", button).pos, picture.width, picture.height);
    const ScreenPicture strip = picture.crop(0, 0, picture.width, 4);
    EXPECT_LT(differenceFrom(top, strip, PixelRect{rect.x, rect.y, strip.width, strip.height}, 1), 12.0);
  }
  for (int cap : {8, 11, 14, 17}) {
    SCOPED_TRACE(cap);
    EXPECT_LT(shownAt(top, part(cap), entry("ui_02.ini", "100", cap).pos, 2), 12.0) << "a field's frame";
  }
  const ScreenPicture caption = frame("Font_En", entry("ui_wz.ini", "100", 2).image);
  ASSERT_GT(caption.width, 0);
  EXPECT_LT(shownAt(top, caption, entry("ui_wz.ini", "100", 2).pos, 2), 12.0) << "the nickname caption";

  // Scrolled up by 700: the platform rows' icons, link buttons and avatar frames.
  const ScreenPicture rows = shoot([] { return settingsScrolled(700.0f); });
  ASSERT_EQ(rows.width, kWidth);
  for (int row = 0; row < 5; ++row) {
    SCOPED_TRACE(row);
    // Each platform row has seven layout entries. Row 0 uses 27, 31 and 32, and row 4 uses 55, 59
    // and 60.
    for (int index : {27 + 7 * row, 31 + 7 * row, 32 + 7 * row}) {
      const ScreenPicture picture = part(index);
      ASSERT_GT(picture.width, 0);
      // Layout places are for the unscrolled panel, so the same 700 is added to each one before
      // comparing.
      const engine::Point at = entry("ui_02.ini", "100", index).pos + engine::Point(0.0f, 700.0f);
      EXPECT_LT(shownAt(rows, picture, at, picture.width / 4), 12.0) << "entry " << index;
    }
    const engine::Point iconAt = entry("ui_02.ini", "100", 27 + 7 * row).pos + engine::Point(0.0f, 700.0f);
    // The icon of the next row, with row 4 wrapping round to row 0's entry 27.
    const ScreenPicture otherIcon = part(27 + 7 * ((row + 1) % 5));
    EXPECT_GT(shownAt(rows, otherIcon, iconAt, otherIcon.width / 4), 12.0) << "the row's own icon";
    // The marks are every second caption entry from 12 on: 12, 14, 16, 18 and 20.
    const ScreenPicture mark = frame("Font_En", entry("ui_wz.ini", "100", 12 + 2 * row).image);
    EXPECT_LT(shownAt(rows, mark, entry("ui_wz.ini", "100", 12 + 2 * row).pos + engine::Point(0.0f, 700.0f), 2),
              12.0)
        << "the row's mark";
  }
  // Undoes what settingsScrolled set on the shared player state, once both shots are taken.
  GameState::sharedGameState()->getPlayerState()->setIsReadSnsState(false);
}

}  // namespace
