// Touch claiming of the toolkit: a screen blocks what lies beneath it, a modal
// dialog blocks the screen and its buttons, and a dialog's own button still
// works.
#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "engine/Director.h"
#include "engine/TouchDispatcher.h"
#include "engine/base/Create.h"
#include "toolkit/BasicLayer.h"
#include "toolkit/NodeTags.h"
#include "toolkit/TipsDialogLayer.h"
#include "toolkit/TipsLayer.h"
#include "toolkit/WaittingLayer.h"

namespace {

using engine::Point;
using shelltest::ShellTest;

/// A screen with one button at (150, 400) that counts its presses.
class CountingScreen : public BasicLayer {
 public:
  // Reaches the button only through the two overrides below, so the presses counted show that a
  // tap went all the way to a menu handler.
  static CountingScreen* create() { return engine::create<CountingScreen>(); }
  void initSprites() override {}
  void initMenu() override {
    IniConf button;
    button.set("a01.png", Point(150, 400), 0.6f, 0.6f);
    const int indexes[] = {0};
    const engine::MenuCallback handlers[] = {engine::memberCallback<&CountingScreen::onPressClick>()};
    addMenuItem(&button, indexes, handlers, 1);
  }
  void onPressClick(engine::Ref* /*sender*/) { ++presses; }
  int presses = 0;
};

/// Stands for the board: the lowest priority, takes every touch offered.
class BoardLike : public engine::Layer {
 public:
  static BoardLike* create() { return engine::create<BoardLike>(); }
  bool init() override {
    if (!engine::Layer::init()) return false;
    setTouchEnabled(true);
    return true;
  }
  bool touchBegan(engine::Touch* /*touch*/) override {
    // A touch counted here got past everything that was offered it earlier; a count of zero means
    // the nodes above claimed each one.
    ++touches;
    return true;
  }
  int touches = 0;
};

// Must equal the position given in initMenu, or screenButtonWorks taps beside the button.
const Point kScreenButton(150, 400);
// Where a message box shows its own button; a tap here closes the box once nothing blocks it.
const Point kConfirmButton(400, 132);
const Point kEmptySpot(700, 60);

class ToolkitTouchTest : public ShellTest {
 protected:
  // Puts the board at order 0 and the screen above it at 1, so each test starts with a working
  // button over a layer that takes whatever the screen lets through.
  void SetUp() override {
    ShellTest::SetUp();
    loadSheets();
    m_scene = runDesignScene();
    m_board = BoardLike::create();
    m_scene->addChild(m_board, 0);
    m_screen = CountingScreen::create();
    m_scene->addChild(m_screen, 1);
  }

  /// Taps the screen's button and reports whether it was pressed.
  bool screenButtonWorks() {
    // Counting from the presses so far lets a test call this repeatedly. Exactly one more is
    // wanted, so a tap that ran the handler twice fails too.
    const int before = m_screen->presses;
    tapDesign(kScreenButton);
    return m_screen->presses == before + 1;
  }

  engine::Scene* m_scene = nullptr;
  BoardLike* m_board = nullptr;
  CountingScreen* m_screen = nullptr;
};

TEST_F(ToolkitTouchTest, AScreenClaimsEveryTouchButItsButtonsStillWork) {
  EXPECT_TRUE(screenButtonWorks());
  tapDesign(kEmptySpot);
  // The count runs from SetUp, so zero also covers the tap on the button before.
  EXPECT_EQ(m_board->touches, 0) << "a touch away from the buttons still belongs to the screen";

  m_scene->removeChild(m_screen);
  tapDesign(kEmptySpot);
  EXPECT_EQ(m_board->touches, 1) << "without the screen the board gets the touch";
}

TEST_F(ToolkitTouchTest, AMessageBoxBlocksTheScreenUntilConfirmed) {
  TipsLayer* box = TipsLayer::create("Not enough gold.");
  ASSERT_NE(box, nullptr);
  m_scene->addChild(box, zorders::kToast);
  EXPECT_FALSE(screenButtonWorks()) << "the box lies over the screen and claims the touch";

  tapDesign(kConfirmButton);
  runner().frame();
  EXPECT_EQ(shelltest::findNode<TipsLayer>(m_scene), nullptr) << "its own button closes it";
  EXPECT_TRUE(screenButtonWorks());
  // None of the three taps fell through to the board, neither while the box was open nor after it
  // closed.
  EXPECT_EQ(m_board->touches, 0);
}

TEST_F(ToolkitTouchTest, SpinnersBlockEvenADialogsButton) {
  WaittingLayer* first = WaittingLayer::create();
  WaittingLayer* second = WaittingLayer::create();
  ASSERT_NE(first, nullptr);
  // Separate tags let the test take away the second spinner and leave the first in place.
  m_scene->addChild(first, 4, tags::kWaitingOnPanels);
  m_scene->addChild(second, 10, tags::kWaitingOnTitle);
  // A message box that opens while the spinners show, its button registered last.
  m_scene->addChild(TipsLayer::create("Signing in"), zorders::kToast);

  // Searches the scene each time instead of keeping a pointer to a box that closes during the
  // test.
  auto boxShown = [this] { return shelltest::findNode<TipsLayer>(m_scene) != nullptr; };
  tapDesign(kConfirmButton);
  EXPECT_TRUE(boxShown()) << "the spinners come before every button";
  m_scene->removeChildByTag(tags::kWaitingOnTitle);
  tapDesign(kConfirmButton);
  EXPECT_TRUE(boxShown()) << "the other spinner still blocks";
  m_scene->removeChild(first);
  tapDesign(kConfirmButton);
  EXPECT_FALSE(boxShown());
  EXPECT_TRUE(screenButtonWorks());
}

TEST_F(ToolkitTouchTest, AToastFreezesTheScreenWhileItShows) {
  const float hold = 1.0f;
  TipsDialogLayer* toast =
      TipsDialogLayer::create("Saved", hold, 30.0f, engine::Color3B::white(), engine::Color4B(0, 0, 0, 128));
  ASSERT_NE(toast, nullptr);
  m_scene->addChild(toast, zorders::kToast);
  // A screen opened after the toast, its button registered last.
  m_scene->removeChild(m_screen);
  // m_screen must point to the new screen, or screenButtonWorks would read the counter of the
  // removed one.
  m_screen = CountingScreen::create();
  m_scene->addChild(m_screen, 1);
  // Stops 0.1 s before the 2.5 s are up; the further 0.2 s reach 2.6 s, just past the end.
  runner().advance(2.4f);
  EXPECT_NE(toast->getParent(), nullptr) << "1 s in, the hold, 0.5 s out: 2.5 s in all";
  EXPECT_FALSE(screenButtonWorks());

  runner().advance(0.2f);
  EXPECT_EQ(shelltest::findNode<TipsDialogLayer>(m_scene), nullptr) << "the toast removes itself";
  EXPECT_TRUE(screenButtonWorks());
}

}  // namespace
