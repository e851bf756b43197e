/*
 * Looks up frame lists for characters, effects, title screen and scene animal, and keeps them
 * retained in one shared object. First use runs init, which fills the slots through hold; the
 * getters then lend out the stored pointers without adding a reference. Character, effect and
 * title frames must already be in the frame cache at that moment, while a scene's animal sheet is
 * loaded on demand. Only the animal changes with the scene: m_sceneAnimation and m_sceneNumber are
 * set together, and changeSceneAnimation replaces both.
 */
#include "game/GameAnimation.h"

#include "data/GameInfo.h"
#include "engine/SpriteFrameCache.h"
#include "engine/base/Random.h"

namespace {

/// The animal sheet of each scene and its frames; scene 2 has no animal.
FrameList* sceneAnimalFrames(int scene) {
  auto* cache = engine::SpriteFrameCache::sharedSpriteFrameCache();
  switch (scene) {
    case 1:
      // The sheet has to be in the cache before the names are looked up, because createWithPattern
      // leaves out frames it can't find.
      cache->addSpriteFramesWithFile("dishu.plist");
      return FrameList::createWithPattern("dishu%02d.png", {1, 2, 3, 4, 5, 6});
    case 2:
      // An empty list rather than null, so that initSceneAnimation still records scene 2 as the
      // one in use.
      return FrameList::create();
    case 3:
      cache->addSpriteFramesWithFile("qingwa.plist");
      return FrameList::createWithPattern("qingwa_%02d.png", {2, 1});
    case 4:
      cache->addSpriteFramesWithFile("tuzi.plist");
      return FrameList::createWithPattern("tuzi_%02d.png", {1, 2, 3, 2});
    case 5:
      cache->addSpriteFramesWithFile("maotouying.plist");
      return FrameList::createWithPattern("maotouying_%02d.png", {1, 2, 1});
    case 6:
      cache->addSpriteFramesWithFile("chuan.plist");
      return FrameList::createWithPattern("chuan_%02d.png", {1, 2, 3, 4, 5, 6});
    default:
      return nullptr;
  }
}

}  // namespace

GameAnimation* GameAnimation::ShareGameAnimation() {
  // The static local runs the lambda once, on the first call. The reference from new is kept for
  // good, so callers must not release the result.
  static GameAnimation* s_instance = [] {
    auto* animation = new GameAnimation();
    animation->init();
    return animation;
  }();
  return s_instance;
}

GameAnimation::~GameAnimation() {
  // Addresses of the slots, not copies of their pointers, because hold has to reset the members
  // themselves.
  FrameList** lists[] = {&m_generalWalk,    &m_taoistFly,      &m_ladyWalk,       &m_manFly,        &m_taoistSmog,
                         &m_generalRandom1, &m_generalRandom2, &m_generalStandby, &m_taoistRandom1, &m_taoistRandom2,
                         &m_taoistStandby,  &m_ladyRandom,     &m_ladyStandby,    &m_manRandom,     &m_manStandby,
                         &m_openBox,        &m_sceneAnimation};
  for (FrameList** list : lists) hold(*list, nullptr);
  for (FrameList*& list : m_beginAnimation) hold(list, nullptr);
}

void GameAnimation::hold(FrameList*& slot, FrameList* list) {
  // Retaining comes before releasing: if slot already holds this list as its last reference, the
  // other order would destroy it. The retain also keeps an autoreleased list from
  // createWithPattern alive.
  if (list) list->retain();
  if (slot) slot->release();
  slot = list;
}

bool GameAnimation::init() {
  initGeneral();
  initTaoist();
  initLady();
  initMan();
  initTaoistSmog();
  initOpenBox();
  initBeginAnimation();
  // The background chosen at this moment decides the animal; a later change of scene needs
  // changeSceneAnimation.
  initSceneAnimation(GameInfo::shareGameInfo()->getBackground());
  return true;
}

void GameAnimation::initGeneral() {
  // The walk ends on its first frame again, so that the General stands still.
  hold(m_generalWalk, FrameList::createWithPattern("action1_01_%d.png", {1, 2, 3, 4, 1}));
  hold(m_generalRandom1, FrameList::createWithPattern("action1_02_%d.png", {1, 2, 3, 4, 5, 6, 7, 8}));
  hold(m_generalRandom2, FrameList::createWithPattern("action1_03_%d.png", {1, 2, 3, 4, 5, 6, 7, 8}));
  hold(m_generalStandby, FrameList::createWithPattern("action1_04_%d.png", {1, 2, 3, 4, 5, 6}));
}

void GameAnimation::initTaoist() {
  // The flight folds the wings in and out again.
  hold(m_taoistFly, FrameList::createWithPattern("action2_09_%d.png", {6, 5, 4, 3, 2, 2, 3, 4, 5, 6}));
  hold(m_taoistRandom1, FrameList::createWithPattern("action2_05_%d.png", {1, 2, 3, 4, 5, 6, 7, 8}));
  hold(m_taoistRandom2, FrameList::createWithPattern("action2_06_%d.png", {1, 2, 3, 4, 5, 6, 7, 8}));
  hold(m_taoistStandby, FrameList::createWithPattern("action2_08_%d.png", {1, 2, 3, 4, 5, 6}));
}

void GameAnimation::initLady() {
  hold(m_ladyWalk, FrameList::createWithPattern("action3_02_%d.png", {1, 2, 3, 4, 1}));
  hold(m_ladyRandom, FrameList::createWithPattern("action3_01_%d.png", {1, 2, 3, 4, 5, 6, 7, 8}));
  hold(m_ladyStandby, FrameList::createWithPattern("action3_03_%d.png", {1, 2, 3, 4}));
}

void GameAnimation::initMan() {
  // Frame 1 appears twice in the middle, so the turning point lasts two steps.
  hold(m_manFly, FrameList::createWithPattern("action4_02_%d.png", {5, 4, 3, 2, 1, 1, 2, 3, 4, 5}));
  hold(m_manRandom, FrameList::createWithPattern("action4_01_%d.png", {1, 2, 3, 4, 5, 6}));
  hold(m_manStandby, FrameList::createWithPattern("action4_03_%d.png", {1, 2, 3, 4, 5, 6}));
}

void GameAnimation::initTaoistSmog() {
  // The two-digit pattern matters: this reads action3_03_00.png onwards, while the Lady's standby
  // reads action3_03_1.png onwards.
  hold(m_taoistSmog, FrameList::createWithPattern("action3_03_%02d.png", {0, 1, 2, 3, 4, 5, 6}));
}

void GameAnimation::initOpenBox() {
  // Again told apart from the Lady's walk only by the two digits: action3_02_01.png here,
  // action3_02_1.png there.
  hold(m_openBox, FrameList::createWithPattern("action3_02_%02d.png", {0, 1, 2, 3, 4, 5, 6, 7, 8}));
}

void GameAnimation::initBeginAnimation() {
  // The slots don't follow the file numbers, because login_02 has its own frame order and goes
  // last. getBeginAnimation(2) therefore plays login_03 and getBeginAnimation(6) plays login_02.
  static const char* const kPatterns[kBeginAnimationCount - 1] = {
      "login_01_%d.png", "login_03_%d.png", "login_04_%d.png", "login_05_%d.png", "login_06_%d.png"};
  for (int i = 0; i < kBeginAnimationCount - 1; ++i) {
    hold(m_beginAnimation[i], FrameList::createWithPattern(kPatterns[i], {0, 1, 2, 3}));
  }
  hold(m_beginAnimation[kBeginAnimationCount - 1], FrameList::createWithPattern("login_02_%d.png", {1, 2, 1}));
}

void GameAnimation::initSceneAnimation(int scene) {
  FrameList* frames = sceneAnimalFrames(scene);
  // An unknown scene keeps both the old list and its number, so the two still agree.
  if (!frames) return;
  hold(m_sceneAnimation, frames);
  m_sceneNumber = scene;
}

void GameAnimation::changeSceneAnimation(int scene) {
  // Clearing first makes an unknown scene end as null and 0 instead of keeping the previous
  // animal. The release may destroy the old list, so a pointer borrowed from getSceneAnimation
  // must not be used across this call.
  hold(m_sceneAnimation, nullptr);
  m_sceneNumber = 0;
  initSceneAnimation(scene);
}

FrameList* GameAnimation::getGeneralRandomAnimation() const {
  return engine::nextCosmeticRandom() % 2 != 0 ? m_generalRandom1 : m_generalRandom2;
}

FrameList* GameAnimation::getTaoistRandomAnimation() const {
  return engine::nextCosmeticRandom() % 2 != 0 ? m_taoistRandom1 : m_taoistRandom2;
}

FrameList* GameAnimation::getBeginAnimation(int n) const {
  // n counts from 1, the array from 0.
  if (n < 1 || n > kBeginAnimationCount) return nullptr;
  return m_beginAnimation[n - 1];
}
