// The help pages and the button that plays the tutorial again.
#include <gtest/gtest.h>

#include <string>

#include "MenusFixture.h"
#include "engine/LabelTTF.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "menus/AssistLayer.h"
#include "shell/GameScene.h"

namespace {

// Checks the help screen by calling its handlers and reading the outcome from its tagged children.
// Each test builds a fresh AssistLayer with show(), which hangs it on the fixture's running scene.
// The paging test walks one screen back and forth and compares picture, text and arrows after each
// step, using `shows` to match a sprite against a frame in the shared cache. The other tests press
// the tutorial and close buttons and look at the scene, the save state or the parent afterwards.
bool shows(engine::Node* node, const std::string& frame) {
  auto* sprite = dynamic_cast<engine::Sprite*>(node);
  return sprite != nullptr &&
         sprite->isFrameDisplayed(engine::SpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frame));
}

class AssistLayerTest : public menustest::MenusTest {
 protected:
  AssistLayer* show() {
    AssistLayer* screen = AssistLayer::create();
    scene()->addChild(screen);
    return screen;
  }
  static bool shown(AssistLayer* screen, int tag) {
    return screen->getChildByTag(AssistLayer::kMenuTag)->getChildByTag(tag)->isVisible();
  }
};

TEST_F(AssistLayerTest, PagesShowTheirPictureAndTextAndTheArrowsFollow) {
  AssistLayer* screen = show();
  const IniConf* e = GameInfo::shareGameInfo()->getLayout("ui_02.ini", "120");
  EXPECT_EQ(screen->getChildByTag(AssistLayer::kPictureTag)->getPosition(), e[4].pos);
  EXPECT_EQ(screen->getChildByTag(AssistLayer::kTextTag)->getPosition(),
            engine::Point(e[4].pos.x, e[4].pos.y - 180.0f));
  // The rows run in order on one screen, so each starts from the page the row before it left. The
  // first row has no click and checks the opening state. A previous click on page 0 and a next
  // click on page 2 must stay put. Each row shows one of the two up arrows and one of the two down
  // arrows.
  const struct {
    void (AssistLayer::*click)(engine::Ref*);
    int page;
    bool upFirst, up, down, downLast;
  } steps[] = {{nullptr, 0, true, false, true, false},
               {&AssistLayer::onPreClick, 0, true, false, true, false},
               {&AssistLayer::onNextClick, 1, false, true, true, false},
               {&AssistLayer::onNextClick, 2, false, true, false, true},
               {&AssistLayer::onNextClick, 2, false, true, false, true},
               {&AssistLayer::onPreClick, 1, false, true, true, false},
               {&AssistLayer::onPreClick, 0, true, false, true, false}};
  int index = 0;
  for (const auto& step : steps) {
    SCOPED_TRACE(index++);
    if (step.click != nullptr) (screen->*step.click)(nullptr);
    EXPECT_EQ(screen->getPage(), step.page);
    // Pages count from 0 but picture names from 1: page 2 shows Assist03.png and text 14.
    EXPECT_TRUE(shows(screen->getChildByTag(AssistLayer::kPictureTag), "Assist0" + std::to_string(step.page + 1) + ".png"));
    auto* text = dynamic_cast<engine::LabelTTF*>(screen->getChildByTag(AssistLayer::kTextTag));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), GameInfo::shareGameInfo()->getText(12 + step.page));
    EXPECT_EQ(shown(screen, AssistLayer::kPageUpFirst), step.upFirst);
    EXPECT_EQ(shown(screen, AssistLayer::kPageUp), step.up);
    EXPECT_EQ(shown(screen, AssistLayer::kPageDown), step.down);
    EXPECT_EQ(shown(screen, AssistLayer::kPageDownLast), step.downLast);
  }
}

TEST_F(AssistLayerTest, TheTutorialButtonLeavesForANewGameSceneWithoutSaving) {
  AssistLayer* screen = show();
  // Starts as true, so the false read later can only come from leaving through the button.
  GameState::sharedGameState()->setSaveState(true);
  engine::Scene* before = runningScene();
  screen->onTutorialClick(nullptr);
  runner().frame();
  EXPECT_FALSE(GameState::sharedGameState()->getSaveState());
  ASSERT_NE(runningScene(), before);
  EXPECT_NE(shelltest::findNode<GameScene>(runningScene()), nullptr);
}

TEST_F(AssistLayerTest, CloseRemovesTheScreen) {
  AssistLayer* screen = show();
  ASSERT_NE(screen->closeButton(), nullptr);
  screen->closeButton()->activate();
  // No frame runs after the press, so the removal has to happen inside the close handler.
  EXPECT_EQ(screen->getParent(), nullptr);
}

}  // namespace
