#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "AnimationFixture.h"
#include "game/GameAnimation.h"
#include "rules/ScriptedRandom.h"

namespace {

// Writes one name per number, in the order given and with repeats kept: "login_02_%d.png" with {1,
// 2, 1} gives login_02_1.png, login_02_2.png, login_02_1.png. A name longer than 63 characters
// would be cut off.
std::vector<std::string> named(const char* format, std::initializer_list<int> numbers) {
  std::vector<std::string> names;
  for (int number : numbers) {
    char name[64];
    std::snprintf(name, sizeof name, format, number);
    names.push_back(name);
  }
  return names;
}

std::vector<std::string> namesIn(const FrameList* list) {
  // A null list becomes a one-entry vector, so it shows up as a readable mismatch instead of a
  // crash, and it can't be mistaken for a list that exists but is empty.
  return list ? FakeSheets::namesOf(list->getFrames()) : std::vector<std::string>{"(no list)"};
}

class GameAnimationTest : public AnimationTest {
 protected:
  // The shared lists are built on first use, which must find the sheets.
  void SetUp() override {
    AnimationTest::SetUp();
    m_store = GameAnimation::ShareGameAnimation();
  }

  GameAnimation* m_store = nullptr;
};

TEST_F(GameAnimationTest, EveryListHoldsItsFramesInOrder) {
  // The numbers are the expected play order, so repeats matter. The walks end on frame 1 again,
  // and the fly lists run down and back up, with the turning frame in twice. Title numbers don't
  // follow the file numbers: title 2 uses login_03 and title 6 uses login_02.
  struct Case {
    const char* what;
    const FrameList* list;
    std::vector<std::string> frames;
  };
  const Case cases[] = {
      {"General walk", m_store->getGeneralWalkAnimation(), named("action1_01_%d.png", {1, 2, 3, 4, 1})},
      {"Taoist fly", m_store->getTaoistFlyAnimation(), named("action2_09_%d.png", {6, 5, 4, 3, 2, 2, 3, 4, 5, 6})},
      {"Lady walk", m_store->getLadyWalkAnimation(), named("action3_02_%d.png", {1, 2, 3, 4, 1})},
      {"Man fly", m_store->getManFlyAnimation(), named("action4_02_%d.png", {5, 4, 3, 2, 1, 1, 2, 3, 4, 5})},
      {"Taoist smoke", m_store->getTaoistSmogAnimation(), named("action3_03_%02d.png", {0, 1, 2, 3, 4, 5, 6})},
      {"General standby", m_store->getGeneralStandbyAnimation(), named("action1_04_%d.png", {1, 2, 3, 4, 5, 6})},
      {"Taoist standby", m_store->getTaoistStandbyAnimation(), named("action2_08_%d.png", {1, 2, 3, 4, 5, 6})},
      {"Lady random", m_store->getLadyRandomAnimation(), named("action3_01_%d.png", {1, 2, 3, 4, 5, 6, 7, 8})},
      {"Lady standby", m_store->getLadyStandbyAnimation(), named("action3_03_%d.png", {1, 2, 3, 4})},
      {"Man random", m_store->getManRandomAnimation(), named("action4_01_%d.png", {1, 2, 3, 4, 5, 6})},
      {"Man standby", m_store->getManStandbyAnimation(), named("action4_03_%d.png", {1, 2, 3, 4, 5, 6})},
      {"open box", m_store->getOpenBoxAnimation(), named("action3_02_%02d.png", {0, 1, 2, 3, 4, 5, 6, 7, 8})},
      {"title 1", m_store->getBeginAnimation(1), named("login_01_%d.png", {0, 1, 2, 3})},
      {"title 2", m_store->getBeginAnimation(2), named("login_03_%d.png", {0, 1, 2, 3})},
      {"title 3", m_store->getBeginAnimation(3), named("login_04_%d.png", {0, 1, 2, 3})},
      {"title 4", m_store->getBeginAnimation(4), named("login_05_%d.png", {0, 1, 2, 3})},
      {"title 5", m_store->getBeginAnimation(5), named("login_06_%d.png", {0, 1, 2, 3})},
      {"title 6", m_store->getBeginAnimation(6), named("login_02_%d.png", {1, 2, 1})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(namesIn(c.list), c.frames);
  }
}

TEST_F(GameAnimationTest, RandomActionsTakeTheFirstListOnAnOddDraw) {
  const std::vector<std::string> generalFirst = named("action1_02_%d.png", {1, 2, 3, 4, 5, 6, 7, 8});
  const std::vector<std::string> generalSecond = named("action1_03_%d.png", {1, 2, 3, 4, 5, 6, 7, 8});
  const std::vector<std::string> taoistFirst = named("action2_05_%d.png", {1, 2, 3, 4, 5, 6, 7, 8});
  const std::vector<std::string> taoistSecond = named("action2_06_%d.png", {1, 2, 3, 4, 5, 6, 7, 8});
  // One scripted value per call: 7 is odd and picks the first list, 10 is even and picks the
  // second, 2147483647 is odd and 0 is even. The store isn't handed this object, so it has to be
  // alive while the lists are fetched. The draw count at the end shows that a call takes exactly
  // one value, which keeps seeded games in step.
  ScriptedRandom random{7, 10, 2147483647, 0};
  EXPECT_EQ(namesIn(m_store->getGeneralRandomAnimation()), generalFirst);
  EXPECT_EQ(namesIn(m_store->getGeneralRandomAnimation()), generalSecond);
  EXPECT_EQ(namesIn(m_store->getTaoistRandomAnimation()), taoistFirst);
  EXPECT_EQ(namesIn(m_store->getTaoistRandomAnimation()), taoistSecond);
  EXPECT_EQ(random.drawCount(), 4);
}

TEST_F(GameAnimationTest, TitleAnimationsAreNumberedOneToSix) {
  // Tries both sides of the valid range; a number outside it gives null, not a neighbouring title.
  for (int n : {-1, 0, 7}) EXPECT_EQ(m_store->getBeginAnimation(n), nullptr) << n;
}

TEST_F(GameAnimationTest, ChangingTheSceneBuildsItsAnimal) {
  // `listExpected` tells two kinds of nothing apart: scene 2 has a list without frames, scenes 0
  // and 7 have no list. The order counts too. Scene 0 comes right after scene 6, so a list left
  // over from the previous scene would fail the check.
  struct Case {
    int scene;
    bool listExpected;
    std::vector<std::string> frames;
  };
  const Case cases[] = {
      {1, true, named("dishu%02d.png", {1, 2, 3, 4, 5, 6})},
      {2, true, {}},
      {3, true, named("qingwa_%02d.png", {2, 1})},
      {4, true, named("tuzi_%02d.png", {1, 2, 3, 2})},
      {5, true, named("maotouying_%02d.png", {1, 2, 1})},
      {6, true, named("chuan_%02d.png", {1, 2, 3, 4, 5, 6})},
      {0, false, {}},
      {7, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    m_store->changeSceneAnimation(c.scene);
    const FrameList* list = m_store->getSceneAnimation();
    ASSERT_EQ(list != nullptr, c.listExpected);
    if (list) {
      EXPECT_EQ(FakeSheets::namesOf(list->getFrames()), c.frames);
    }
  }
}

TEST_F(GameAnimationTest, FramesPlayAtTheSpeedThePlayerChooses) {
  // The board view's walk: 0.1 s per frame, the list's own order.
  engine::Scene* scene = engine::Scene::create();
  engine::Sprite* general = engine::Sprite::create();
  scene->addChild(general);
  engine::Director::sharedDirector()->runWithScene(scene);
  // Frames of zero length let the scene, and later the action, start without using up any play
  // time.
  m_runner.frame(0.0f);
  general->runAction(m_store->getGeneralWalkAnimation()->animate(0.1f));
  m_runner.frame(0.0f);
  std::vector<std::string> shown;
  for (int step = 0; step < 6; ++step) {
    // The half step puts the samples in the middle of the frames, at 0.05, 0.15, 0.25 s and so on,
    // where rounding can't tip them into a neighbour. The five frames last 0.5 s, so the sixth
    // sample, at 0.55 s, comes after the end and still finds the last frame.
    m_runner.frame(step == 0 ? 0.05f : 0.1f);
    shown.push_back(FakeSheets::shownBy(general));
  }
  EXPECT_EQ(shown, named("action1_01_%d.png", {1, 2, 3, 4, 1, 1}));
  EXPECT_EQ(general->numberOfRunningActions(), 0u);
}

}  // namespace
