#pragma once

#include "engine/base/Ref.h"
#include "game/FrameList.h"

/// The frame lists of the characters, the Taoist's smoke, the bursting jewel
/// box, the title screen and the current scene's animal, built once from the
/// sprite sheets already in the frame cache and shared by every screen that
/// plays them.
class GameAnimation : public engine::Ref {
 public:
  /// Number of title screen animations (`getBeginAnimation(1 .. 6)`).
  static constexpr int kBeginAnimationCount = 6;

  /// The shared instance, built on first use with the scene chosen then.
  static GameAnimation* ShareGameAnimation();

  bool init();
  void initGeneral();
  void initTaoist();
  void initLady();
  void initMan();
  void initTaoistSmog();
  void initOpenBox();
  void initBeginAnimation();
  /// Loads the animal sheet of `scene` (1 .. 6) and builds its frames; any
  /// other number leaves the list as it is.
  void initSceneAnimation(int scene);
  /// Drops the animal of the scene in use and builds the one of `scene`
  /// (null for a number outside 1 .. 6).
  void changeSceneAnimation(int scene);

  FrameList* getGeneralWalkAnimation() const { return m_generalWalk; }
  FrameList* getTaoistFlyAnimation() const { return m_taoistFly; }
  FrameList* getLadyWalkAnimation() const { return m_ladyWalk; }
  FrameList* getManFlyAnimation() const { return m_manFly; }
  FrameList* getTaoistSmogAnimation() const { return m_taoistSmog; }
  /// One of the General's two random actions, each half of the time.
  FrameList* getGeneralRandomAnimation() const;
  FrameList* getGeneralStandbyAnimation() const { return m_generalStandby; }
  /// One of the Taoist's two random actions, each half of the time.
  FrameList* getTaoistRandomAnimation() const;
  FrameList* getTaoistStandbyAnimation() const { return m_taoistStandby; }
  FrameList* getLadyRandomAnimation() const { return m_ladyRandom; }
  FrameList* getLadyStandbyAnimation() const { return m_ladyStandby; }
  FrameList* getManRandomAnimation() const { return m_manRandom; }
  FrameList* getManStandbyAnimation() const { return m_manStandby; }
  FrameList* getOpenBoxAnimation() const { return m_openBox; }
  /// Title animation `n` (1 .. 6); null for any other n.
  FrameList* getBeginAnimation(int n) const;
  /// The animal of the scene in use; empty for scene 2, null when unset.
  FrameList* getSceneAnimation() const { return m_sceneAnimation; }
  /// The scene whose animal `getSceneAnimation` holds, 0 when unset.
  int getSceneNumber() const { return m_sceneNumber; }

 protected:
  ~GameAnimation() override;

 private:
  GameAnimation() = default;

  /// Keeps `list` (retained) in `slot`, dropping what was there.
  static void hold(FrameList*& slot, FrameList* list);

  FrameList* m_generalWalk = nullptr;
  FrameList* m_taoistFly = nullptr;
  FrameList* m_ladyWalk = nullptr;
  FrameList* m_manFly = nullptr;
  FrameList* m_taoistSmog = nullptr;
  FrameList* m_generalRandom1 = nullptr;
  FrameList* m_generalRandom2 = nullptr;
  FrameList* m_generalStandby = nullptr;
  FrameList* m_taoistRandom1 = nullptr;
  FrameList* m_taoistRandom2 = nullptr;
  FrameList* m_taoistStandby = nullptr;
  FrameList* m_ladyRandom = nullptr;
  FrameList* m_ladyStandby = nullptr;
  FrameList* m_manRandom = nullptr;
  FrameList* m_manStandby = nullptr;
  FrameList* m_openBox = nullptr;
  FrameList* m_beginAnimation[kBeginAnimationCount] = {};
  FrameList* m_sceneAnimation = nullptr;
  int m_sceneNumber = 0;  ///< 1 .. 6, 0 while no animal list is held
};
