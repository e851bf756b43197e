#pragma once

#include "engine/Layer.h"
#include "toolkit/NodeTags.h"

class FrameList;
struct WeatherKind;

/// Brings the level background to life: the animals of the chosen scene
/// (children of this layer) and its weather, whose layers it puts into the
/// game scene, above the HUD it sits under. Weather comes and goes in a
/// fixed cycle for as long as the layer stays in the scene.
class GameSceneAnimationLayer : public engine::Layer {
 public:
  /// Node tag of the layer inside the HUD.
  static constexpr int kTag = tags::kSceneAnimation;
  /// Tags of the weather layers in the game scene.
  static constexpr int kSakuraTag = tags::kSakura;
  static constexpr int kRainTag = tags::kRain;
  static constexpr int kSnowTag = tags::kSnow;
  /// z-order of the weather layers in the game scene.
  static constexpr int kWeatherZOrder = zorders::kWeather;

  /// The animals and weather of the scene the player has chosen.
  static GameSceneAnimationLayer* create();
  /// The animals and weather of `scene` (1 .. 6; anything else shows nothing).
  static GameSceneAnimationLayer* createWithScene(int scene);
  bool initWithScene(int scene);

  /// Starts the animation of this layer's scene.
  void playSceneAnimation();
  void sceneAnimation1();
  void sceneAnimation2();
  void sceneAnimation3();
  void sceneAnimation4();
  void sceneAnimation5();
  void sceneAnimation6();

  // The weather cycle: a start runs once and schedules its stop after 60 s;
  // the stop fades the weather out and schedules the next start after 30 s.
  void sceneSnow(float seconds);
  void sceneRain(float seconds);
  void sceneSakura(float seconds);
  void stopSnow(float seconds);
  void stopRain(float seconds);
  void stopSakura(float seconds);
  /// Removes a faded-out weather layer.
  void fadeOutCallback(engine::Node* node);

  int getScene() const { return m_scene; }

 private:
  /// The frames of this layer's animal, from the shared store.
  FrameList* sceneFrames();
  /// The node the weather layers go into: the HUD's parent; null (logged)
  /// while the layer is not under a HUD in a game scene.
  engine::Node* weatherHost() const;
  void startWeather(const WeatherKind& kind);
  /// Fades the weather of `kind` out; false when it is not shown.
  bool fadeOutWeather(const WeatherKind& kind);
  /// Adds `sprite` as an animal at a design position.
  void addAnimal(engine::Node* sprite, float x, float y);

  int m_scene = 0;  ///< the scene shown, 1 .. 6; other values show nothing
};
