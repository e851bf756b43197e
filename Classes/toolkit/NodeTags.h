#pragma once

/// The fixed tags and z-orders by which screens find, replace and remove one
/// another inside the two long-lived scenes. Several screens share each
/// number, so they live here rather than in any one screen.
namespace tags {

// Main scene.
constexpr int kTitleScreen = 100;            ///< BeginLayer, from the main scene builder
constexpr int kSignInFromTitle = 4;          ///< LoginLayer opened by the title screen
constexpr int kSignInFromSceneBuilder = 101; ///< LoginLayer through MainScene::sceneWithLayer
constexpr int kTitleScreenAgain = 6;         ///< the title screen when the sign-in screen closes
constexpr int kLoadingScreen = 103;
constexpr int kWaitingOnTitle = 104;         ///< spinner of the title screen
constexpr int kWaitingOnPanels = 103;        ///< spinner of the settings and account panel
constexpr int kMainMenu = 10006;
constexpr int kHelpScreen = 10009;
constexpr int kAchievementScreen = 10008;
constexpr int kRankList = 10010;
constexpr int kSettingsScreen = 10013;
constexpr int kQuitDialog = 10019;

// Game scene (children of the GameScene layer).
constexpr int kLevelBackground = 10000;
constexpr int kLevelHud = 10001;
constexpr int kBoard = 10002;
constexpr int kPauseDialog = 10003;
constexpr int kFailDialog = 10004;
constexpr int kPassDialog = 10005;
constexpr int kLevelMap = 10007;
constexpr int kStore = 10011;
constexpr int kLevelTaskScreen = 10012;
constexpr int kSceneAnimation = 10014;       ///< inside the HUD
constexpr int kTutorialOverlay = 10015;
constexpr int kSakura = 10016;
constexpr int kRain = 10017;
constexpr int kSnow = 10018;
constexpr int kPlayAgainDialog = 10020;
constexpr int kShareScreen = 10021;

// Inside every BasicLayer.
constexpr int kBackgroundHolder = 0;
constexpr int kScreenMenu = 1;

}  // namespace tags

namespace zorders {

// Main scene.
constexpr int kMainBackground = 0;
constexpr int kMainScreen = 1;        ///< title, sign-in, loading screen, menu through sceneWithLayer
constexpr int kMainMenuFromLoading = 2;
constexpr int kMainOverlay = 5;       ///< help, achievements, rank list, settings

// Game scene.
constexpr int kLevelBackground = 0;
constexpr int kLevelHud = 1;
constexpr int kBoard = 2;
constexpr int kResultDialog = 3;      ///< pass and fail dialogs
constexpr int kLevelTaskScreen = 10;
constexpr int kShareScreen = 10;
constexpr int kWeather = 20;
constexpr int kLevelMap = 100;
constexpr int kStore = 100;
constexpr int kComic = 101;
constexpr int kTutorialOverlay = 101;
constexpr int kPlayAgainDialog = 101;
constexpr int kPauseDialog = 102;
constexpr int kOverPauseDialog = 103;  ///< rank list and settings opened from the pause dialog
constexpr int kSceneAnimation = -1;    ///< inside the HUD
constexpr int kAchievementInPlay = 1000;

// Inside every BasicLayer.
constexpr int kBackgroundHolder = 1;
constexpr int kScreenMenu = 2;
constexpr int kScreenSprites = 3;

// Dialogs added by the screens.
constexpr int kToast = 10;

}  // namespace zorders

namespace touchpriority {

constexpr int kModal = -256;       ///< spinner and toast: ahead of every screen and button
constexpr int kScreen = -128;      ///< screens and their menus
constexpr int kTutorial = -126;
constexpr int kLevelMap = -1;
constexpr int kBoard = 0;

}  // namespace touchpriority
