// The tutorial's second step in a real SDL window (the offscreen driver):
// the scene is drawn once with the overlay and once without it in the same
// frame, and the overlay must add the pointing hand, the framed hint and the
// cell marker where its step puts them, and nothing anywhere else.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>

#include "ScreenPicture.h"
#include "SceneShots.h"
#include "data/GameInfo.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/LabelTTF.h"
#include "engine/RenderTexture.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TouchDispatcher.h"
#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/backend/sdl/SdlRunner.h"
#include "engine/base/FileUtils.h"
#include "engine/base/MemberCallback.h"
#include "game/GameSceneSetup.h"
#include "game/TutorialLayer.h"
#include "menus/ComicLayer.h"
#include "menus/LoadingLayer.h"
#include "rules/MoveSequence.h"
#include "shell/GameScene.h"
#include "shell/LogoLayer.h"
#include "shell/SceneMakers.h"
#include "toolkit/DesignSpace.h"
#include "toolkit/NodeTags.h"

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 480;

const std::string& shotFolder() { return gameshots::shotFolder("tutorial_shots"); }

/// Where the overlay's parts were when the pictures were drawn (design
/// points; the window is the design size).
struct Record {
  int shots = 0;
  int step = -1;
  std::string hint;
  float handX = 0.0f, handY = 0.0f;
  // A marker that is not found leaves -1 here, which the test's check against (290, 225) rejects.
  float markerX = -1.0f, markerY = -1.0f;
  float frameX = 0.0f, frameY = 0.0f, frameWidth = 0.0f, frameHeight = 0.0f;
  float textX = 0.0f, textY = 0.0f, textWidth = 0.0f, textHeight = 0.0f;
} g_record;

bool shoot(const std::string& name) {
  return gameshots::saveRunningScene(shotFolder() + "/" + name, kWidth, kHeight);
}

// Taps at a design point: the point is scaled to the window, converted to the coordinates the
// touch dispatcher takes, then pressed and released at the same place with the same touch id, so
// nothing moves in between.
void touch(const engine::Point& design) {
  engine::Director* director = engine::Director::sharedDirector();
  const engine::Point view = director->convertToUI(
      engine::Point(design.x * director->getDesignScaleX(), design.y * director->getDesignScaleY()));
  director->getTouchDispatcher()->touchBegan(0, view);
  director->getTouchDispatcher()->touchEnded(0, view);
}

/// Turns the comic's pages, takes the tutorial's first tap, then draws the
/// second step with and without the overlay.
class Script : public engine::Node {
 public:
  static Script* create(engine::Node* game) {
    auto* script = new Script(game);
    script->init();
    script->autorelease();
    return script;
  }
  // Each stage runs once, when the time since the first tick passes its mark. The stage moves on
  // even if the comic or the overlay was not found, so nothing is retried; a missing overlay
  // leaves the shot count at 0 and the test stops there.
  void tick(float delta) {
    m_elapsed += delta;
    if (m_stage == 0 && m_elapsed > 0.3f) {
      if (auto* comic = dynamic_cast<ComicLayer*>(findComic())) {
        comic->onNextClick(nullptr);
        comic->onNextClick(nullptr);
      }
      ++m_stage;
    } else if (m_stage == 1 && m_elapsed > 0.8f) {
      touch(engine::Point(300.0f, 300.0f));
      ++m_stage;
    } else if (m_stage == 2 && m_elapsed > 1.5f) {
      auto* tutorial = dynamic_cast<TutorialLayer*>(m_game->getChildByTag(tags::kTutorialOverlay));
      if (tutorial != nullptr) {
        // The positions are read in the same tick as both pictures. The hand is moving, so a
        // position taken in another frame would not match where it was drawn.
        record(tutorial);
        tutorial->setVisible(false);
        // A saved picture adds 1 and a failed one 0, so a total of 2 means both files were
        // written.
        g_record.shots += shoot("without.png");
        tutorial->setVisible(true);
        g_record.shots += shoot("with.png");
      }
      ++m_stage;
    }
  }

 private:
  explicit Script(engine::Node* game) : m_game(game) {}
  bool init() override {
    if (!engine::Node::init()) return false;
    schedule(engine::memberCallback<&Script::tick>());
    return true;
  }
  // Looks through the game's direct children by type; null when none of them is a comic.
  engine::Node* findComic() const {
    for (engine::Node* child : m_game->getChildren()) {
      if (dynamic_cast<ComicLayer*>(child) != nullptr) return child;
    }
    return nullptr;
  }
  // Copies the overlay's state into the global record, because the test reads it after the run has
  // ended. The marker, frame and text are looked up by tag, and one that is missing keeps its
  // defaults: a frame width of 0, for instance, fails the test's lower limit of 48.
  static void record(TutorialLayer* tutorial) {
    g_record.step = tutorial->step();
    g_record.handX = tutorial->hand()->getPosition().x;
    g_record.handY = tutorial->hand()->getPosition().y;
    if (engine::Node* marker = tutorial->getChildByTag(TutorialLayer::kMarkerTag)) {
      g_record.markerX = marker->getPosition().x;
      g_record.markerY = marker->getPosition().y;
    }
    if (engine::Node* frame = tutorial->getChildByTag(TutorialLayer::kFrameTag)) {
      g_record.frameX = frame->getPosition().x;
      g_record.frameY = frame->getPosition().y;
      g_record.frameWidth = frame->getContentSize().width;
      g_record.frameHeight = frame->getContentSize().height;
    }
    if (auto* text = dynamic_cast<engine::LabelTTF*>(tutorial->getChildByTag(TutorialLayer::kTextTag))) {
      g_record.hint = text->getString();
      g_record.textX = text->getPosition().x;
      g_record.textY = text->getPosition().y;
      g_record.textWidth = text->getContentSize().width;
      g_record.textHeight = text->getContentSize().height;
    }
  }

  // Not owned: the script is added as a child of this node.
  engine::Node* m_game;
  float m_elapsed = 0.0f;
  // 0 waits for the comic, 1 for the tap, 2 for the pictures; at 3 the script does nothing more.
  int m_stage = 0;
};

class TutorialApp : public engine::Application {
 public:
  bool applicationDidFinishLaunching() override {
    engine::Director* director = engine::Director::sharedDirector();
    director->setProjection(engine::Projection::TwoD);
    director->setAnimationInterval(1.0 / 60.0);
    installSceneMakers();
    GameInfo::shareGameInfo()->setLanguage(0);
    // Both groups of sheets, as the logo and the loading screen leave them.
    loadInterfaceSheets();
    loadGameSheets();
    // The seed is fixed before the game scene is made, so that what is drawn from it repeats from
    // run to run. The test clears it again afterwards.
    MoveSequence::setLevelSeed(7);
    engine::Scene* scene = createDesignScene();
    GameScene* game = GameScene::createWithStage(0);
    scene->addChild(game);
    game->addChild(Script::create(game));
    director->runWithScene(scene);
    return true;
  }
  void applicationDidEnterBackground() override {}
  void applicationWillEnterForeground() override {}
};

/// A frame of the interface sheet, cut out of its picture.
ScreenPicture interfaceFrame(const std::string& name) {
  engine::HeadlessRunner reader;  // the window's backend is gone
  engine::SpriteFrameCache* cache = engine::SpriteFrameCache::sharedSpriteFrameCache();
  cache->addSpriteFramesWithFile("UI01.plist");
  const ScreenPicture sheet = ScreenPicture::load(engine::FileUtils::fullPathForFilename("UI01.png"));
  engine::SpriteFrame* found = cache->spriteFrameByName(name);
  ScreenPicture part;
  // An unknown name gives an empty picture, which the callers catch by checking its width.
  if (found != nullptr) {
    const engine::Rect rect = found->getRect();
    part = sheet.crop(static_cast<int>(rect.origin.x), static_cast<int>(rect.origin.y),
                      static_cast<int>(rect.size.width), static_cast<int>(rect.size.height));
  }
  // Comes after the rectangle is read, since the found frame belongs to the cache, and while the
  // local runner still exists.
  cache->removeSpriteFrames();
  return part;
}

/// The design rectangle [x, x + w) x [y, y + h) as picture pixels.
PixelRect pixels(float x, float y, float w, float h) {
  const int left = static_cast<int>(std::floor(x));
  const int top = kHeight - static_cast<int>(std::ceil(y + h));
  return PixelRect{left, top, static_cast<int>(std::ceil(x + w)) - left, static_cast<int>(std::ceil(y + h)) -
                                                                         static_cast<int>(std::floor(y))};
}

// Counts the pixels whose first three channels are all below 70. The area is not clipped, so it
// must lie inside the picture.
int darkPixels(const ScreenPicture& shot, const PixelRect& area) {
  int dark = 0;
  for (int y = area.y; y < area.y + area.h; ++y) {
    for (int x = area.x; x < area.x + area.w; ++x) {
      const std::uint8_t* p = shot.at(x, y);
      dark += p[0] < 70 && p[1] < 70 && p[2] < 70;
    }
  }
  return dark;
}

TEST(TutorialScreenshotTest, TheSecondStepShowsItsHandHintAndMarker) {
  engine::SdlRunOptions options;
  options.width = kWidth;
  options.height = kHeight;
  options.hidden = true;
  // Leaves 0.3 s after the script's last mark at 1.5 s.
  options.seconds = 1.8;
  options.renderer = engine::RendererKind::Gl;
  {
    // The app's scope ends before the interface frames are read, which sets up a runner of its
    // own.
    TutorialApp app;
    ASSERT_EQ(engine::runSdlApplication(app, options), 0);
  }
  MoveSequence::setLevelSeed(std::nullopt);
  ASSERT_EQ(g_record.shots, 2);
  // Steps count from 0, so the second one is 1.
  EXPECT_EQ(g_record.step, 1);
  EXPECT_EQ(g_record.hint, GameInfo::shareGameInfo()->getText(60));
  const ScreenPicture without = ScreenPicture::load(shotFolder() + "/without.png");
  const ScreenPicture with = ScreenPicture::load(shotFolder() + "/with.png");
  ASSERT_EQ(with.width, kWidth);
  ASSERT_EQ(without.width, kWidth);

  // The marker on cell (3, 3): its lower-left corner at (290, 225).
  EXPECT_FLOAT_EQ(g_record.markerX, 290.0f);
  EXPECT_FLOAT_EQ(g_record.markerY, 225.0f);
  const ScreenPicture marker = interfaceFrame("a10_02.png");
  ASSERT_EQ(marker.width, 70);
  const PixelRect markerArea = pixels(290.0f, 225.0f, 70.0f, 70.0f);
  // The expected picture is built by blending the marker's frame over the scene without the
  // overlay, so the cell showing through its transparent parts is compared too.
  ScreenPicture markedCell = without;
  markedCell.blend(marker, markerArea.x, markerArea.y);
  EXPECT_LT(meanDifference(with, markedCell, markerArea), 4.0);
  // The check above alone could pass with no marker drawn if its frame were mostly transparent;
  // this one demands a visible change.
  EXPECT_GT(meanDifference(with, without, markerArea), 8.0) << "the marker shows";

  // The hand bobs down from (325, 320) to (325, 310).
  EXPECT_FLOAT_EQ(g_record.handX, 325.0f);
  // The hand may be anywhere on its way, so its height is checked as a range, with 0.01 to spare
  // for float rounding.
  EXPECT_GE(g_record.handY, 309.99f);
  EXPECT_LE(g_record.handY, 320.01f);
  const ScreenPicture hand = interfaceFrame("h02.png");
  ASSERT_GT(hand.width, 0);
  // The hand's position is its centre, so half its size leads to the upper left corner. At height
  // 320 a hand 60 tall would start at row 480 - 350 = 130. Rounding to whole pixels can put it up
  // to half a pixel off.
  const int handLeft = static_cast<int>(std::lround(g_record.handX - hand.width / 2.0f));
  const int handTop = kHeight - static_cast<int>(std::lround(g_record.handY + hand.height / 2.0f));
  ScreenPicture pointed = without;
  pointed.blend(hand, handLeft, handTop);
  const PixelRect handArea{handLeft, handTop, hand.width, hand.height};
  EXPECT_LT(meanDifference(with, pointed, handArea), 10.0);
  EXPECT_GT(meanDifference(with, without, handArea), 8.0) << "the hand shows";

  // The hint's frame from (365, 295), its text dark inside it.
  EXPECT_FLOAT_EQ(g_record.frameX, 365.0f);
  EXPECT_FLOAT_EQ(g_record.frameY, 295.0f);
  ASSERT_GT(g_record.frameWidth, 48.0f);
  const PixelRect frameArea = pixels(g_record.frameX, g_record.frameY, g_record.frameWidth, g_record.frameHeight);
  EXPECT_GT(meanDifference(with, without, frameArea), 20.0) << "the frame shows";
  const PixelRect textArea = pixels(g_record.textX, g_record.textY, g_record.textWidth, g_record.textHeight);
  // Both areas are in picture pixels, where y is the top row: the four checks keep the text within
  // the frame's left, right, top and bottom edges in turn.
  EXPECT_GE(textArea.x, frameArea.x);
  EXPECT_LE(textArea.x + textArea.w, frameArea.x + frameArea.w);
  EXPECT_GE(textArea.y, frameArea.y);
  EXPECT_LE(textArea.y + textArea.h, frameArea.y + frameArea.h);
  EXPECT_GT(darkPixels(with, textArea), 200) << "the hint's letters";

  // Nothing else changes: the rest of the window is the scene without it.
  const PixelRect window{0, 0, kWidth, kHeight};
  // The areas left out of the comparison are slightly larger than the parts, for soft edges: the
  // marker's starts 2 points earlier and is 2 + 70 + 2 = 74 wide, and the frame's has 3 pixels on
  // each side.
  const std::vector<PixelRect> parts = {pixels(290.0f - 2.0f, 225.0f - 2.0f, 74.0f, 74.0f),
                                        PixelRect{handLeft - 2, handTop - 2, hand.width + 4, hand.height + 4},
                                        PixelRect{frameArea.x - 3, frameArea.y - 3, frameArea.w + 6, frameArea.h + 6}};
  // The mean runs over nearly the whole window, where a small stray change is spread thin, so the
  // limit is far below those for the single parts.
  EXPECT_LT(meanDifference(with, without, window, parts), 0.05);
  // A failed ASSERT returns before this and leaves the pictures on disk; a failed EXPECT does not.
  gameshots::removeShotFolder(shotFolder());
}

}  // namespace
