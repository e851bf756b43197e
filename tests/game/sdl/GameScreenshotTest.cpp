// The game screen in a real SDL window (the offscreen driver): a level's
// task screen, a board mid-level, a chain of merges in flight and the pass
// dialog, each drawn into a picture at the moment it shows and checked
// against the sheet frames it is made of.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "ScreenPicture.h"
#include "SceneShots.h"
#include "data/GameInfo.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/RenderTexture.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/backend/sdl/SdlRunner.h"
#include "engine/base/FileUtils.h"
#include "engine/base/MemberCallback.h"
#include "game/GameLayer.h"
#include "game/GameSceneSetup.h"
#include "persist/PlayerState.h"
#include "rules/GameState.h"
#include "rules/MoveSequence.h"
#include "rules/SingleLevelState.h"
#include "shell/GameScene.h"
#include "shell/LogoLayer.h"
#include "shell/SceneMakers.h"
#include "toolkit/DesignSpace.h"
#include "toolkit/NodeTags.h"

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 480;

const std::string& shotFolder() { return gameshots::shotFolder("game_shots"); }

/// A board cell's unit (its look) at the moment of a picture.
struct CellShown {
  int x, y, unit;
};
/// A merge sprite in flight at the moment of a picture.
struct SlideShown {
  float x, y;
  int unit;
};

struct Record {
  bool taskScreen = false;
  std::vector<CellShown> cells;
  std::vector<SlideShown> slides;
  bool passDialog = false;
  int shots = 0;
} g_record;

GameLayer* boardOf(engine::Node* game) { return dynamic_cast<GameLayer*>(game->getChildByTag(tags::kBoard)); }

void shoot(const std::string& name) {
  if (gameshots::saveRunningScene(shotFolder() + "/" + name, kWidth, kHeight)) ++g_record.shots;
}

/// An empty cell whose placement merges, or one that does not.
MapPoint cellWhere(bool merging) {
  GameState* state = GameState::sharedGameState();
  for (int x = 0; x < 6; ++x) {
    for (int y = 0; y < 6; ++y) {
      if (state->getMap()[x * 6 + y] != UNIT_EMPTY) continue;
      const JudgeResult* judged = state->judgeCurrentMove(x, y);
      const bool merges =
          judged != nullptr && !judged->levelUpUnits.empty() && !judged->levelUpUnits.front().mergedGroups.empty();
      state->resetGameTempMap();
      if (judged != nullptr && merges == merging) return MapPoint(x, y);
    }
  }
  return MapPoint(-1, -1);
}

/// Plays the level by the board's move sequence at set times and draws the
/// scene into a picture at the moments worth checking.
class Script : public engine::Node {
 public:
  static Script* create(engine::Node* game) {
    auto* script = new Script(game);
    script->init();
    script->autorelease();
    return script;
  }
  void tick(float delta) {
    m_elapsed += delta;
    GameLayer* board = boardOf(m_game);
    MoveSequence& sequence = board->moveSequence();
    if (m_step == 0 && m_elapsed > 0.6f) {
      g_record.taskScreen = m_game->getChildByTag(tags::kLevelTaskScreen) != nullptr;
      shoot("tasks.png");
      m_game->removeChildByTag(tags::kLevelTaskScreen);
      ++m_step;
    } else if (m_step >= 1 && m_step <= 6 && m_elapsed > 0.7f + 0.05f * static_cast<float>(m_step)) {
      // Placements that merge nothing, one a frame or so.
      const MapPoint cell = cellWhere(false);
      if (cell.x >= 0 && board->acceptsTouches()) {
        sequence.tap(cell);
        sequence.tap(cell);
      }
      ++m_step;
    } else if (m_step == 7 && m_elapsed > 3.0f) {
      for (int x = 0; x < 6; ++x) {
        for (int y = 0; y < 6; ++y) {
          engine::Sprite* sprite = board->cellSprite(x, y);
          if (sprite->isVisible() && !(x == 0 && y == 5)) g_record.cells.push_back({x, y, sprite->getTag()});
        }
      }
      shoot("board.png");
      ++m_step;
    } else if (m_step == 8 && m_elapsed > 3.2f) {
      const MapPoint cell = cellWhere(true);
      if (cell.x >= 0) {
        sequence.tap(cell);
        sequence.tap(cell);
        m_mergedAt = m_elapsed;
      }
      ++m_step;
    } else if (m_step == 9 && m_mergedAt > 0.0f && m_elapsed > m_mergedAt + 0.52f) {
      // Half-way through the slides (0.4 s wait, 0.25 s move).
      collectSlides(board);
      shoot("chain.png");
      ++m_step;
    } else if (m_step == 10 && m_elapsed > 5.5f) {
      GameState* state = GameState::sharedGameState();
      state->getPlayerState()->setScore(SingleLevelState::sharedSingleLevel()->getCurrentLevelPassScore() - 1);
      const MapPoint cell = cellWhere(false);
      if (cell.x >= 0) {
        sequence.tap(cell);
        sequence.tap(cell);
      }
      ++m_step;
    } else if (m_step == 11 && m_elapsed > 6.0f) {
      g_record.passDialog = m_game->getChildByTag(tags::kPassDialog) != nullptr;
      shoot("pass.png");
      ++m_step;
    }
  }

 private:
  explicit Script(engine::Node* game) : m_game(game) {}
  bool init() override {
    if (!engine::Node::init()) return false;
    schedule(engine::memberCallback<&Script::tick>());
    return true;
  }
  void collectSlides(GameLayer* board) {
    // The merge batch is the board's batch whose sprites are not the cells.
    for (engine::Node* child : board->getChildren()) {
      for (engine::Node* sprite : child->getChildren()) {
        if (!sprite->isVisible() || sprite->getZOrder() != 4) continue;
        const engine::Point at = sprite->convertToWorldSpace(sprite->getAnchorPointInPoints());
        g_record.slides.push_back({at.x, at.y, sprite->getTag()});
      }
    }
  }

  engine::Node* m_game;
  float m_elapsed = 0.0f;
  float m_mergedAt = 0.0f;
  int m_step = 0;
};

class LevelApp : public engine::Application {
 public:
  bool applicationDidFinishLaunching() override {
    engine::Director* director = engine::Director::sharedDirector();
    director->setProjection(engine::Projection::TwoD);
    director->setAnimationInterval(1.0 / 60.0);
    installSceneMakers();
    GameInfo::shareGameInfo()->setLanguage(0);
    loadInterfaceSheets();
    GameState::sharedGameState()->getPlayerState()->setStrength(1000);
    engine::Scene* scene = createDesignScene();
    GameScene* game = GameScene::createWithStage(GameScene::kTutorialDone);
    scene->addChild(game);
    MoveSequence::setLevelSeed(17);
    GameState::sharedGameState()->setSaveState(true);
    startLevel(game, 3);
    game->removeChildByTag(tags::kLevelMap);
    game->addChild(Script::create(game));
    director->runWithScene(scene);
    return true;
  }
  void applicationDidEnterBackground() override {}
  void applicationWillEnterForeground() override {}
};

ScreenPicture resource(const std::string& name) {
  return ScreenPicture::load(engine::FileUtils::fullPathForFilename(name));
}

/// The frames of the sheets, cut out of their pictures.
class Frames {
 public:
  Frames() {
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::sharedSpriteFrameCache();
    for (const char* sheet : {"unit01", "UI01", "UI02"}) {
      cache->addSpriteFramesWithFile(std::string(sheet) + ".plist");
      m_pictures[sheet] = resource(std::string(sheet) + ".png");
    }
  }
  ~Frames() { engine::SpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFrames(); }
  ScreenPicture frame(const char* sheet, const std::string& name) {
    engine::SpriteFrame* found = engine::SpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name);
    if (found == nullptr) return {};
    const engine::Rect rect = found->getRect();
    return m_pictures[sheet].crop(static_cast<int>(rect.origin.x), static_cast<int>(rect.origin.y),
                                  static_cast<int>(rect.size.width), static_cast<int>(rect.size.height));
  }

 private:
  engine::HeadlessRunner m_reader;  // the window's backend is gone
  std::map<std::string, ScreenPicture> m_pictures;
};

/// The mean difference between the shot's square of side `side` centred on
/// design (x, y) and the same square at the centre of `picture`.
double centreDifference(const ScreenPicture& shot, float x, float y, const ScreenPicture& picture, int side) {
  if (picture.width < side || picture.height < side) return 1e9;
  const int left = static_cast<int>(std::lround(x)) - side / 2;
  const int top = kHeight - static_cast<int>(std::lround(y)) - side / 2;
  const ScreenPicture part = shot.crop(left, top, side, side);
  const ScreenPicture expected = picture.crop((picture.width - side) / 2, (picture.height - side) / 2, side, side);
  return meanDifference(part, expected, PixelRect{0, 0, side, side});
}

std::string unitFrame(int unit, bool alternative) {
  char name[32];
  if (unit >= 11 && unit <= 19) {
    std::snprintf(name, sizeof name, alternative ? "unit1_%02dg.png" : "unit1_%02d.png", unit - 10);
  } else if (unit >= 21 && unit <= 25) {
    std::snprintf(name, sizeof name, "unit3_%02d.png", unit - 20);
  } else if (unit == 31 || unit == 32) {
    std::snprintf(name, sizeof name, "unit4_%02d.png", unit - 30);
  } else {
    return "";
  }
  return name;
}

TEST(GameScreenshotTest, TheLevelAsDrawnInTheWindow) {
  engine::SdlRunOptions options;
  options.width = kWidth;
  options.height = kHeight;
  options.hidden = true;
  options.seconds = 6.5;
  // The pictures are compared with the frames' pixels as OpenGL samples
  // them; SDL's software renderer rounds a sliding unit to other pixels.
  options.renderer = engine::RendererKind::Gl;
  {
    LevelApp app;
    ASSERT_EQ(engine::runSdlApplication(app, options), 0);
  }
  MoveSequence::setLevelSeed(std::nullopt);
  ASSERT_EQ(g_record.shots, 4);
  Frames frames;

  // The task screen: its panel shows where the screen puts it.
  EXPECT_TRUE(g_record.taskScreen);
  const ScreenPicture tasks = ScreenPicture::load(shotFolder() + "/tasks.png");
  const ScreenPicture panel = frames.frame("UI01", "k03.png");
  ASSERT_GT(panel.width, 0);
  const ScreenPicture panelPart = panel.crop(20, panel.height - 80, 100, 50);  // its lower left, nothing over it
  EXPECT_LT(meanDifference(tasks.crop(120, kHeight - 30 - 80, 100, 50), panelPart, PixelRect{0, 0, 100, 50}), 12.0);

  // The board mid-level: each unit's cell shows that unit's picture.
  const ScreenPicture board = ScreenPicture::load(shotFolder() + "/board.png");
  int units = 0;
  int matching = 0;
  for (const CellShown& cell : g_record.cells) {
    if (unitFrame(cell.unit, false).empty()) continue;
    ++units;
    const engine::Point centre = GameLayer::modelToView(cell.x, cell.y);
    double best = 1e9;
    for (bool alternative : {false, true}) {
      const ScreenPicture picture = frames.frame("unit01", unitFrame(cell.unit, alternative));
      // Left of the level badge in the lower right corner.
      best = std::min(best, centreDifference(board, centre.x - 8, centre.y + 8, picture.crop(0, 0, 54, 54), 30));
    }
    matching += best < 20.0;
  }
  EXPECT_GE(units, 6);
  EXPECT_GE(matching, units - 1) << "a pop-up may still cover one";

  // The chain in flight: the sliding units are drawn between the cells.
  const ScreenPicture chain = ScreenPicture::load(shotFolder() + "/chain.png");
  ASSERT_FALSE(g_record.slides.empty());
  for (const SlideShown& slide : g_record.slides) {
    const ScreenPicture picture = frames.frame("unit01", unitFrame(slide.unit, false));
    const ScreenPicture other = frames.frame("unit01", unitFrame(slide.unit, true));
    const double difference =
        std::min(centreDifference(chain, slide.x - 8, slide.y + 8, picture.crop(0, 0, 54, 54), 24),
                 centreDifference(chain, slide.x - 8, slide.y + 8, other.crop(0, 0, 54, 54), 24));
    // Two slides into one cell may cross, one over the other.
    EXPECT_LT(difference, 40.0) << "slide of " << slide.unit << " at " << slide.x << "," << slide.y;
    const bool betweenCells = std::fmod(slide.x - 80.0f, 70.0f) > 5.0f || std::fmod(slide.y - 15.0f, 70.0f) > 5.0f;
    EXPECT_TRUE(betweenCells);
  }

  // The pass dialog: its panel where section "55" puts it.
  EXPECT_TRUE(g_record.passDialog);
  const ScreenPicture pass = ScreenPicture::load(shotFolder() + "/pass.png");
  const ScreenPicture passPanel = frames.frame("UI02", "ui02_55_0.png");
  ASSERT_EQ(passPanel.width, 540);
  // Its left part between the title and the icons: design x 140..190, y 290..380.
  const ScreenPicture expected = passPanel.crop(10, 420 - (380 - 30), 50, 90);
  EXPECT_LT(meanDifference(pass.crop(140, kHeight - 380, 50, 90), expected, PixelRect{0, 0, 50, 90}), 12.0);
  gameshots::removeShotFolder(shotFolder());
}

}  // namespace
