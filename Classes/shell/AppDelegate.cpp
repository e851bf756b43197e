/*
 * Connects the application's life cycle to the game. Launching sets up the director, builds a
 * scene around the logo layer, and hands it over to run. Going to the background stops the frames
 * before saving, and saves only while the shared game state allows it; returning restarts the
 * frames and the music.
 */
#include "shell/AppDelegate.h"

#include "data/GameInfo.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "rules/GameState.h"
#include "toolkit/DesignSpace.h"
#include "shell/LogoLayer.h"
#include "shell/SceneMakers.h"

namespace {

constexpr double kFrameInterval = 1.0 / 60.0;
constexpr int kChinese = 1;

}  // namespace

AppDelegate::AppDelegate() { installSceneMakers(); }

AppDelegate::~AppDelegate() = default;

int AppDelegate::deviceLanguage() {
  // The engine numbers its languages as the game data does: 0 English,
  // 1 Chinese, then the others, which all read the English texts.
  static_assert(static_cast<int>(engine::LanguageType::English) == 0 &&
                    static_cast<int>(engine::LanguageType::Chinese) == kChinese,
                "the game data's language numbers");
  // The enum value is passed on unchanged, which is why the assertion above pins the two numbers
  // the game data relies on.
  return static_cast<int>(engine::Application::getCurrentLanguage());
}

bool AppDelegate::applicationDidFinishLaunching() {
  engine::Director* director = engine::Director::sharedDirector();
  director->setProjection(engine::Projection::TwoD);
  director->setAnimationInterval(kFrameInterval);
  engine::Scene* logo = createDesignScene();
  logo->addChild(LogoLayer::create());
  // Set before the scene runs, because the logo's end reads the language to choose the font sheet.
  GameInfo::shareGameInfo()->setLanguage(deviceLanguage());
  director->runWithScene(logo);
  return true;
}

void AppDelegate::applicationDidEnterBackground() {
  engine::Director::sharedDirector()->stopAnimation();
  if (GameState::sharedGameState()->getSaveState()) {
    saveAchievements();
    saveLevel();
  }
  engine::AudioEngine::sharedEngine()->pauseBackgroundMusic();
}

void AppDelegate::applicationWillEnterForeground() {
  engine::Director::sharedDirector()->startAnimation();
  engine::AudioEngine::sharedEngine()->resumeBackgroundMusic();
}

// Both saves are virtual and called from applicationDidEnterBackground, so a subclass can replace
// either one without changing the order.
void AppDelegate::saveAchievements() { GameState::sharedGameState()->saveAchievementInfo(); }

void AppDelegate::saveLevel() { GameState::sharedGameState()->saveCurrentLevelInfo(); }
