/*
 * Puts the account panel on a running scene, works its buttons and reads back its toasts. A scene
 * comes from SetUp or a later restart, a guest may then be signed in, and opening the panel waits
 * for its first call to end. Toasts are looked for among the direct children of the settings
 * frame, so they read as none until a panel has been opened. Waiting for a toast also removes
 * those showing, which keeps an old one from satisfying the next wait.
 */
#include "AccountPanelFixture.h"

#include <gtest/gtest.h>

#include "data/GameInfo.h"
#include "engine/Director.h"
#include "engine/LabelTTF.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "menus/LoadingLayer.h"
#include "menus/SettingLayer.h"
#include "menus/SliderLayer.h"
#include "persist/PlayerState.h"
#include "persist/UserRecord.h"
#include "persist/sgpgz.h"
#include "rules/GameState.h"
#include "shell/SceneMakers.h"
#include "toolkit/DesignSpace.h"
#include "toolkit/LayoutManager.h"
#include "toolkit/NodeTags.h"
#include "toolkit/TipsDialogLayer.h"

namespace paneltest {
namespace {

// Appends in tree order, `node` first, so one vector can gather several subtrees.
void collectLabels(engine::Node* node, std::vector<std::string>& out) {
  if (auto* label = dynamic_cast<engine::LabelTTF*>(node)) out.push_back(label->getString());
  for (engine::Node* child : node->getChildren()) collectLabels(child, out);
}

}  // namespace

void AccountPanelScreenTest::SetUp() {
  ServerScreenTest::SetUp();
  ASSERT_TRUE(UserRecord::setCredentials("", ""));
  // The store is real, so the head image goes back to 1 in case an earlier test changed it.
  ASSERT_TRUE(sgpgz::AlterData(UserRecord::kKey, UserRecord::kPhoto, 1));
  loadGameSheets();
  installSceneMakers();
  m_scene = createDesignScene();
  engine::Director::sharedDirector()->runWithScene(m_scene);
  m_runner.frame(0.0f);
}

void AccountPanelScreenTest::freshScene() {
  engine::Director::sharedDirector()->purgeScenes();
  m_runner.frames(2);
  // The purge took the old scene and the settings in it, so the pointer must not be used again.
  m_settings = nullptr;
  m_scene = createDesignScene();
  engine::Director::sharedDirector()->runWithScene(m_scene);
  m_runner.frame(0.0f);
}

void AccountPanelScreenTest::signInGuest() {
  *player() = PlayerState();
  signIn();
  GameState* game = GameState::sharedGameState();
  // Read after signIn, which gives the fresh PlayerState its id.
  const std::string id = player()->getPlayerId();
  ASSERT_EQ(waitFor([&](engine::Ref* t, GameState::ServerCallback cb) { return game->doGetUserInfo(id, t, cb); }),
            0);
}

SliderLayer* AccountPanelScreenTest::openPanel() {
  m_settings = SettingLayer::create();
  EXPECT_NE(m_settings, nullptr);
  if (m_settings == nullptr) return nullptr;
  m_scene->addChild(m_settings, zorders::kMainOverlay, tags::kSettingsScreen);
  auto* panel = dynamic_cast<SliderLayer*>(m_settings->getChildByTag(SettingLayer::kAccountPanelTag));
  EXPECT_NE(panel, nullptr);
  // The call counts as over when the waiting node is gone from the settings; a panel that never
  // showed one passes at once.
  EXPECT_TRUE(framesUntil([this] { return m_settings->getChildByTag(tags::kWaitingOnPanels) == nullptr; }));
  return panel;
}

std::vector<std::string> AccountPanelScreenTest::toasts() const {
  std::vector<std::string> shown;
  if (m_settings == nullptr) return shown;
  for (engine::Node* child : m_settings->getChildren()) {
    if (dynamic_cast<TipsDialogLayer*>(child) != nullptr) collectLabels(child, shown);
  }
  return shown;
}

bool AccountPanelScreenTest::showsToast(int number) const {
  for (const std::string& shown : toasts()) {
    if (shown == text(number)) return true;
  }
  return false;
}

bool AccountPanelScreenTest::toastComes(int number) {
  const bool came = framesUntil([&] { return showsToast(number); });
  // Clears after a timeout too, so a late caller starts without toasts.
  clearToasts();
  return came;
}

void AccountPanelScreenTest::clearToasts() {
  if (m_settings == nullptr) return;
  std::vector<engine::Node*> shown;
  for (engine::Node* child : m_settings->getChildren()) {
    if (dynamic_cast<TipsDialogLayer*>(child) != nullptr) shown.push_back(child);
  }
  // Removal changes the child list, so the toasts are gathered first and removed in a second loop.
  for (engine::Node* toast : shown) toast->removeFromParentAndCleanup(true);
}

engine::Node* AccountPanelScreenTest::rowPart(SliderLayer* panel, int tag) {
  return panel->getChildByTag(tags::kScreenMenu)->getChildByTag(tag);
}

void AccountPanelScreenTest::press(engine::Node* button) {
  auto* item = dynamic_cast<engine::MenuItem*>(button);
  // A null or non-menu node fails here, but the assertion leaves just this helper; the calling
  // test runs on.
  ASSERT_NE(item, nullptr);
  item->activate();
}

engine::Point AccountPanelScreenTest::layoutPoint(int entry) {
  return LayoutManager::sharedLayoutManager()->toRealPosition(
      GameInfo::shareGameInfo()->getLayout("ui_02.ini", "100")[entry].pos);
}

std::string AccountPanelScreenTest::text(int number) { return GameInfo::shareGameInfo()->getText(number); }

}  // namespace paneltest
