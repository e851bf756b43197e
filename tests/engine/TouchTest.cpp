/*
 * Checks who receives a touch or a back key and in what order. Listener layers and menu buttons
 * write their calls into the fixture's journal, the headless runner plays the presses, and each
 * test compares the journal with the expected sequence. A touch is offered by priority when it
 * begins; the answer to that offer decides who gets its later moves and its end, and whether
 * others are asked at all. Several tests change the layers in the middle of a touch or a key
 * press, because the dispatchers must survive that.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/Director.h"
#include "engine/KeypadDispatcher.h"
#include "engine/LayerColor.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/Touch.h"
#include "engine/TouchDispatcher.h"

namespace {

using namespace engine;

using Journal = std::vector<std::string>;

/// A layer that claims touches (or not) and writes what it receives.
class Listener : public Layer {
 public:
  // The touch settings are made before the layer joins a scene, so they are in place when it
  // registers. The result is autoreleased and needs a parent or a retain to last.
  static Listener* make(const std::string& name, int priority, bool swallows, bool claims, Journal& journal) {
    Listener* listener = new Listener(name, claims, journal);
    listener->init();
    listener->setTouchPriority(priority);
    listener->setSwallowsTouches(swallows);
    listener->setTouchEnabled(true);
    listener->autorelease();
    return listener;
  }
  bool touchBegan(Touch*) override {
    m_journal.push_back(m_name + ".began");
    // This answer is the claim: false means no moves and no end for this touch.
    return m_claims;
  }
  void touchMoved(Touch*) override { m_journal.push_back(m_name + ".moved"); }
  void touchEnded(Touch*) override {
    m_journal.push_back(m_name + ".ended");
    // Takes the layer out of the tree while the dispatcher is still delivering to it.
    if (m_removeOnEnd) removeFromParent();
  }
  void keyBackClicked() override {
    m_journal.push_back(m_name + ".back");
    if (m_removeOnBack) m_removeOnBack->removeFromParent();
  }

  bool m_removeOnEnd = false;
  // Set to another layer to have it removed in the middle of the back key's round.
  Node* m_removeOnBack = nullptr;

 private:
  Listener(std::string name, bool claims, Journal& journal) : m_name(std::move(name)), m_claims(claims), m_journal(journal) {}
  std::string m_name;
  bool m_claims;
  Journal& m_journal;
};

class TouchTest : public EngineTest {
 protected:
  // Adding to the running scene registers the layer at once, so the order of these calls is the
  // order of registration.
  Listener* add(const std::string& name, int priority, bool swallows, bool claims, Node* parent = nullptr) {
    Listener* listener = Listener::make(name, priority, swallows, claims, m_journal);
    (parent ? parent : m_scene)->addChild(listener);
    return listener;
  }
  /// A 40 x 40 button at `position` in `menu`'s space that notes its presses.
  MenuItemSprite* button(Menu* menu, const std::string& name, const Point& position) {
    static const std::vector<std::uint8_t> pixels(40 * 40 * 4, 255);
    Texture2D* texture = Texture2D::createWithPixels("button", 40, 40, pixels.data());
    // The normal and the selected look need a sprite each, since a node can have only one parent.
    MenuItemSprite* item = MenuItemSprite::create(Sprite::createWithTexture(texture), Sprite::createWithTexture(texture),
                                                  nullptr, nullptr);
    // The name is copied into the callback, but the journal is reached through the fixture, which
    // must outlive the last press.
    item->setCallback([this, name](Ref*) { m_journal.push_back(name + ".pressed"); });
    item->setPosition(position);
    menu->addChild(item);
    return item;
  }

  Journal m_journal;
};

TEST_F(TouchTest, PrioritiesSwallowingAndClaimingDecideWhoSeesATouch) {
  struct Handler {
    const char* name;
    int priority;
    bool swallows;
    bool claims;
  };
  // Swallowing matters only together with a claim: the tutorial swallows but does not claim, so
  // the board is still asked. The list claims without swallowing, so both it and the menu receive
  // the end.
  struct Case {
    const char* what;
    std::vector<Handler> handlers;  // in registration order
    Journal expected;
  } cases[] = {
      {"lower numbers first; a swallowing claim stops the rest",
       {{"board", 0, true, true}, {"menu", -128, true, true}},
       {"menu.began", "menu.ended"}},
      {"equal priority: the later registration first",
       {{"dialog", -128, true, true}, {"button", -128, true, true}},
       {"button.began", "button.ended"}},
      {"a claim without swallowing passes the touch on",
       {{"list", -129, false, true}, {"menu", -128, true, true}},
       {"list.began", "menu.began", "list.ended", "menu.ended"}},
      {"a delegate that does not claim sees only the beginning",
       {{"tutorial", -126, true, false}, {"board", 0, true, true}},
       {"tutorial.began", "board.began", "board.ended"}},
      {"a modal blocker is ahead of every screen",
       {{"screen", -128, true, true}, {"spinner", -256, true, true}, {"board", 0, true, true}},
       {"spinner.began", "spinner.ended"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Listener*> added;
    for (const Handler& h : c.handlers) added.push_back(add(h.name, h.priority, h.swallows, h.claims));
    m_journal.clear();
    m_runner.tap(Point(100, 100));
    EXPECT_EQ(m_journal, c.expected);
    // Empties the dispatcher again; a blocker left over from one case would hide the handlers of
    // the next.
    for (Listener* listener : added) listener->removeFromParent();
  }
}

TEST_F(TouchTest, MovesAndEndsGoOnlyToTheClaimers) {
  add("board", 0, true, true);
  add("watcher", -200, false, false);
  m_runner.touchDown(Point(10, 10));
  m_runner.touchMove(Point(20, 10));
  m_runner.touchUp(Point(30, 10));
  // The watcher is asked first because of its -200, but having declined it hears neither the move
  // nor the end.
  EXPECT_EQ(m_journal, (Journal{"watcher.began", "board.began", "board.moved", "board.ended"}));
}

TEST_F(TouchTest, ADialogThatClaimsEveryTouchStillLetsItsOwnButtonsWork) {
  add("board", 0, true, true);
  Listener* dialog = add("dialog", -128, true, true);
  Menu* menu = Menu::create();
  menu->setPosition(Point(0, 0));
  button(menu, "ok", Point(400, 240));
  // The menu joins after the dialog is registered, so at equal priority it is asked first and its
  // button wins over the dialog that claims everything.
  dialog->addChild(menu);

  // The button covers 380 to 420 by 220 to 260, so this tap hits it away from its centre.
  m_runner.tap(Point(410, 250));
  EXPECT_EQ(m_journal, (Journal{"ok.pressed"}));
  m_journal.clear();
  m_runner.tap(Point(100, 100));
  EXPECT_EQ(m_journal, (Journal{"dialog.began", "dialog.ended"})) << "the board under the dialog sees nothing";
}

TEST_F(TouchTest, AButtonPressIsCancelledByMovingOffAndRefusedWhenDisabled) {
  Menu* menu = Menu::create();
  menu->setPosition(Point(0, 0));
  MenuItemSprite* item = button(menu, "ok", Point(100, 100));
  m_scene->addChild(menu);
  add("board", 0, true, true);

  m_runner.touchDown(Point(100, 100));
  EXPECT_TRUE(item->isSelected());
  // The button reaches from 80 to 120, so this point is outside and the highlight must go.
  m_runner.touchMove(Point(200, 200));
  EXPECT_FALSE(item->isSelected());
  m_runner.touchUp(Point(200, 200));
  // No press was noted, and the board saw nothing either, because the menu keeps the touch it
  // claimed.
  EXPECT_TRUE(m_journal.empty());

  item->setEnabled(false);
  m_runner.tap(Point(100, 100));
  EXPECT_EQ(m_journal, (Journal{"board.began", "board.ended"})) << "a disabled item is not claimed";
  m_journal.clear();
  item->setEnabled(true);
  // Turning off the whole menu has the same effect as turning off the item: the touch goes on to
  // the board.
  menu->setEnabled(false);
  m_runner.tap(Point(100, 100));
  EXPECT_EQ(m_journal, (Journal{"board.began", "board.ended"}));
  menu->setEnabled(true);
  item->setScale(2);
  // At scale 2 the button spans 60 to 140, so 135 is a hit; at scale 1 it would end at 120.
  m_runner.tap(Point(135, 100));
  EXPECT_EQ(m_journal.back(), "ok.pressed") << "the hit area scales with the item";
}

TEST_F(TouchTest, AHandlerThatRemovesItsLayerLeavesTheNextTouchToTheOthers) {
  add("board", 0, true, true);
  Listener* dialog = add("dialog", -128, true, true);
  dialog->m_removeOnEnd = true;
  m_runner.tap(Point(5, 5));
  m_runner.tap(Point(5, 5));
  // The second tap at the same place goes to the board, as the dialog left with the first.
  EXPECT_EQ(m_journal, (Journal{"dialog.began", "dialog.ended", "board.began", "board.ended"}));
  EXPECT_FALSE(Director::sharedDirector()->getTouchDispatcher()->isRegistered(dialog));
}

TEST_F(TouchTest, ALayerRegisteredDuringATouchFirstSeesTheNextOne) {
  Listener* first = add("first", 0, true, true);
  first->m_removeOnEnd = false;
  Listener* late = Listener::make("late", -300, true, true, m_journal);
  // The layer waits outside the tree while the touch goes down, so the test holds it until it has
  // a parent.
  late->retain();
  m_runner.touchDown(Point(1, 1));
  // Its priority of -300 would put it ahead of first, yet it gets no part of the touch already
  // under way.
  m_scene->addChild(late);
  m_runner.touchUp(Point(1, 1));
  EXPECT_EQ(m_journal, (Journal{"first.began", "first.ended"}));
  m_journal.clear();
  m_runner.tap(Point(1, 1));
  EXPECT_EQ(m_journal, (Journal{"late.began", "late.ended"}));
  late->release();
}

TEST_F(TouchTest, TheBackKeyReachesEveryListeningLayerInOrder) {
  Listener* map = add("map", -1, true, true);
  Listener* board = add("board", 0, true, true);
  Listener* hud = add("hud", 0, true, true);
  for (Listener* layer : {map, board, hud}) layer->setKeypadEnabled(true);
  map->m_removeOnBack = board;
  m_runner.backKey();
  // The map is called first and removes the board before its turn comes.
  EXPECT_EQ(m_journal, (Journal{"map.back", "hud.back"})) << "a layer removed during the press is skipped";
  m_journal.clear();
  hud->setKeypadEnabled(false);
  m_runner.backKey();
  EXPECT_EQ(m_journal, (Journal{"map.back"}));
}

TEST_F(TouchTest, TouchLocationsAreInGlSpaceAndConvertThroughAScaledScene) {
  // The height of 960 is what turns the GL y into the view's y below.
  Director::sharedDirector()->setFrameSize(Size(1600, 960));
  m_scene->setAnchorPoint(Point(0, 0));
  m_scene->setScale(2);
  struct Catcher : public Layer {
    bool touchBegan(Touch* touch) override {
      local = convertTouchToNodeSpace(touch);
      view = touch->getLocationInView();
      return true;
    }
    Point local, view;
  };
  auto* catcher = new Catcher();
  catcher->init();
  catcher->setTouchEnabled(true);
  m_scene->addChild(catcher);
  // The scene holds the layer now, so the reference from new can go while the pointer stays
  // usable.
  catcher->release();
  m_runner.tap(Point(800, 900));
  // The scene is scaled by 2 about its corner, so (800, 900) becomes (400, 450) in the layer. The
  // view counts y from the top: 960 - 900 = 60.
  EXPECT_FLOAT_EQ(catcher->local.x, 400);
  EXPECT_FLOAT_EQ(catcher->local.y, 450);
  EXPECT_FLOAT_EQ(catcher->view.y, 60);
}

}  // namespace
