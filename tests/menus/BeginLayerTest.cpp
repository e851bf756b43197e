// The title screen's pictures, its drifting clouds and walking villagers,
// its sign-in button and the quit question its back key toggles.
#include <gtest/gtest.h>

#include <set>

#include "MenusFixture.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "menus/BeginLayer.h"
#include "menus/ExitLayer.h"
#include "menus/LoginLayer.h"
#include "toolkit/NodeTags.h"

namespace {

using shelltest::childWith;

// Puts a title screen on the running scene and watches it over simulated time and through its
// buttons and back key. SetUp adds the title under the title tag and runs one frame before each
// test body. The animation test advances the clock in steps and reads positions, while the others
// press a button or the back key, run a frame and look up the resulting screen by tag and z order.
// Screens replace one another under the scene, so m_title is of use only until sign-in removes it.
class BeginLayerTest : public menustest::MenusTest {
 protected:
  void SetUp() override {
    MenusTest::SetUp();
    m_title = BeginLayer::create();
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests use m_title
    // without checking it again.
    ASSERT_NE(m_title, nullptr);
    scene()->addChild(m_title, zorders::kMainScreen, tags::kTitleScreen);
    runner().frame();
  }
  static bool showsFrame(engine::Node* node, const char* name) {
    auto* sprite = dynamic_cast<engine::Sprite*>(node);
    engine::SpriteFrame* frame = engine::SpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name);
    // A frame name the cache doesn't know counts as not shown, and so does a node that isn't a
    // sprite.
    return sprite != nullptr && frame != nullptr && sprite->isFrameDisplayed(frame);
  }

  BeginLayer* m_title = nullptr;
};

TEST_F(BeginLayerTest, ItsButtonsStandWhereTheLayoutPutsThem) {
  const IniConf* entries = GameInfo::shareGameInfo()->getLayout("ui_02.ini", "21");
  ASSERT_NE(entries, nullptr);
  ASSERT_NE(m_title->menuButton(0), nullptr);
  ASSERT_NE(m_title->menuButton(1), nullptr);
  EXPECT_EQ(m_title->menuButton(0)->getPosition(), entries[0].pos) << "sign in";
  EXPECT_EQ(m_title->menuButton(1)->getPosition(), entries[1].pos) << "start";
}

TEST_F(BeginLayerTest, ThreeCloudsDriftAndFiveVillagersWalkTheirRows) {
  int clouds = 0;
  std::set<int> rows;
  for (engine::Node* child : m_title->getChildren()) {
    if (showsFrame(child, "login_07.png")) {
      ++clouds;
      EXPECT_EQ(child->getZOrder(), 2);
    }
    // A villager is recognised by z order 3 and a tag from 101 to 299. The tag is also its row's
    // height: the villager tagged 193 starts at (850, 193).
    if (child->getZOrder() == 3 && child->getTag() > 100 && child->getTag() < 300) {
      rows.insert(child->getTag());
      EXPECT_EQ(child->getPosition(), engine::Point(850.0f, static_cast<float>(child->getTag())));
    }
  }
  EXPECT_EQ(clouds, 3);
  EXPECT_EQ(rows, (std::set<int>{185, 193, 194, 195, 202}));

  // The first villager sets off at once: 5 s to the left edge, a rest, then back.
  engine::Node* first = m_title->getChildByTag(193);
  ASSERT_NE(first, nullptr);
  // The walk covers 950 units, from 850 to -100, in 5 s, so halfway through the time the villager
  // must be strictly between the two ends.
  runner().advance(2.5f);
  EXPECT_LT(first->getPositionX(), 850.0f);
  EXPECT_GT(first->getPositionX(), -100.0f);
  // 5.5 s have now passed: the 5 s walk is over and the rest has begun.
  runner().advance(3.0f);
  EXPECT_FLOAT_EQ(first->getPositionX(), -100.0f) << "resting at the far end";
  auto* walker = dynamic_cast<engine::Sprite*>(first);
  ASSERT_NE(walker, nullptr);
  // At 8 s in all the rest is over, and the flip shows that the way back has started.
  runner().advance(2.5f);
  EXPECT_TRUE(walker->isFlipX()) << "turned round to walk back";
  // The last one waits 2.1 s before it walks.
  engine::Node* last = m_title->getChildByTag(194);
  ASSERT_NE(last, nullptr);
  EXPECT_LT(last->getPositionX(), 850.0f);
}

TEST_F(BeginLayerTest, TheBackKeyOpensTheQuitQuestionAndASecondClosesIt) {
  runner().backKey();
  runner().frame();
  // The arguments of childWith are the tag, here 102, and then the z order, here 10.
  EXPECT_NE(dynamic_cast<ExitLayer*>(childWith(m_title, 102, 10)), nullptr);
  runner().backKey();
  runner().frame();
  EXPECT_EQ(m_title->getChildByTag(102), nullptr);
  EXPECT_NE(scene()->getChildByTag(tags::kTitleScreen), nullptr) << "the title stays";
}

TEST_F(BeginLayerTest, SignInOpensTheSignInScreenWhoseCloseBringsANewTitle) {
  engine::MenuItem* signInButton = m_title->menuButton(0);
  signInButton->retain();  // as the menu holds it while its handler runs
  signInButton->activate();
  signInButton->release();
  runner().frame();
  EXPECT_EQ(scene()->getChildByTag(tags::kTitleScreen), nullptr);
  auto* signIn = dynamic_cast<LoginLayer*>(childWith(scene(), tags::kSignInFromTitle, zorders::kMainScreen));
  ASSERT_NE(signIn, nullptr);
  engine::MenuItem* close = signIn->closeButton();
  close->retain();
  close->activate();
  close->release();
  runner().frame();
  // The title that comes back is a new one under a tag of its own, so looking for kTitleScreen
  // would not find it.
  EXPECT_NE(dynamic_cast<BeginLayer*>(childWith(scene(), tags::kTitleScreenAgain, zorders::kMainScreen)), nullptr);
}

}  // namespace
