#pragma once

#include <atomic>

#include "toolkit/BasicLayer.h"

class ErrorState;

/// The title screen (tag 100 in the main scene): the title picture over
/// drifting clouds and walking villagers, start and sign in. Start signs the
/// player in on the server (a new guest account the first time) and goes on
/// to the loading screen however that ends, so the game plays offline too.
class BeginLayer : public BasicLayer {
 public:
  static BeginLayer* create();
  bool init() override;
  void initSprites() override;
  void initMenu() override;
  void keyBackClicked() override;

  void onBeginClick(engine::Ref* sender);
  void onLoginClick(engine::Ref* sender);

  // Completions, on the calls' own threads: they only store the outcome.
  void onGameInitCallback(ErrorState* state);
  void onLoginCallback(ErrorState* state);
  void onGetUserInfoCallback(ErrorState* state);
  // Polls, on the main thread: the rest of the chain.
  void onGameInitState(float dt);
  void onLoginState(float dt);
  void onGetUserInfoState(float dt);

 protected:
  ~BeginLayer() override = default;

 private:
  void showCloud();
  void showPerson();
  /// Starts the walk of the villager whose tag is its row.
  void callFunction(engine::Node* person);
  void startLogin();
  /// Leaves the title screen for the loading screen, the spinner with it.
  void goToLoading();

  std::atomic<int> m_gameInitState{29};
  std::atomic<int> m_loginState{29};
  std::atomic<int> m_getUserInfoState{29};
};
