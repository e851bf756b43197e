// The main menu's buttons and its back key, which closes what the menu
// opened before it asks to quit; the settings frame it gives way to.
#include <gtest/gtest.h>

#include "MenusFixture.h"
#include "engine/Director.h"
#include "engine/LabelTTF.h"
#include "engine/Menu.h"
#include "engine/base/Create.h"
#include "menus/AchievementLayer.h"
#include "menus/AssistLayer.h"
#include "menus/MenuLayer.h"
#include "menus/SettingLayer.h"
#include "menus/SliderLayer.h"
#include "menus/ExitLayer.h"
#include "menus/RanklistLayer.h"
#include "persist/PlayerState.h"
#include "rules/GameState.h"
#include "shell/GameScene.h"
#include "shell/MainScene.h"
#include "toolkit/NodeTags.h"
#include "toolkit/WaittingLayer.h"

namespace {

using shelltest::childWith;
using shelltest::findNode;

// Shows the main menu in a scene of its own and follows which screens its buttons and the back key
// open and close. SetUp replaces the fixture's scene with a MainScene holding the menu, and the
// tests look for screens among that scene's children by tag and z order. The menu can be removed
// and created anew during a test, so menu() and button() search for it at every call. Later tests
// cover the quit question by itself: its layout, its two answers and the lock it lifts from a
// panel beneath it.
class MenuLayerTest : public menustest::MenusTest {
 protected:
  void SetUp() override {
    MenusTest::SetUp();
    engine::Director::sharedDirector()->replaceScene(MainScene::sceneWithLayer(MenuLayer::create(), tags::kMainMenu));
    runner().frame();
    m_main = runningScene();
  }
  engine::Node* mainLayerParent() const { return m_main; }
  // Gives null while the settings stand in the menu's place, so button() may be used only when the
  // menu is there.
  MenuLayer* menu() const { return dynamic_cast<MenuLayer*>(m_main->getChildByTag(tags::kMainMenu)); }
  /// Presses `item` as a touch does: the menu holds the item while it calls
  /// its handler, which may remove the screen around it.
  static void press(engine::MenuItem* item) {
    item->retain();
    item->activate();
    item->release();
  }
  // The index is the item's place among the menu's children: 0 starts the game, 1 opens the rank
  // list, 2 the achievements, 3 the help and 4 the settings. An index past the end makes at()
  // throw.
  engine::MenuItem* button(int index) const {
    engine::Node* items = menu()->getChildByTag(MenuLayer::kMenuTag);
    return dynamic_cast<engine::MenuItem*>(items->getChildren().at(static_cast<std::size_t>(index)));
  }

 private:
  engine::Scene* m_main = nullptr;
};

TEST_F(MenuLayerTest, ItsButtonsStandWhereTheLayoutPutsThem) {
  int count = 0;
  const IniConf* entries = GameInfo::shareGameInfo()->getLayout("ui_02.ini", "30", &count);
  // The count is checked before the loop below reads five entries through the bare pointer.
  ASSERT_EQ(count, 5);
  engine::Node* items = menu()->getChildByTag(MenuLayer::kMenuTag);
  ASSERT_NE(items, nullptr);
  EXPECT_EQ(items->getZOrder(), zorders::kScreenMenu);
  ASSERT_EQ(items->getChildrenCount(), 5u);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(button(i)->getPosition(), entries[i].pos) << i;
}

TEST_F(MenuLayerTest, TheBackKeyClosesTheOpenScreensInItsOrderThenAsksToQuit) {
  engine::Node* main = mainLayerParent();
  button(1)->activate();  // rank list
  EXPECT_FALSE(menu()->isMenuEnabled()) << "the rank list switches the menu off";
  // The menu is switched off by now, but activate() calls the item directly instead of going
  // through the menu's touch handling, so more screens can still be opened on top.
  button(2)->activate();  // achievements
  button(3)->activate();  // help
  main->addChild(ExitLayer::create(), 10, tags::kQuitDialog);
  ASSERT_NE(dynamic_cast<RanklistLayer*>(childWith(main, tags::kRankList, zorders::kMainOverlay)), nullptr);
  ASSERT_NE(dynamic_cast<AchievementLayer*>(childWith(main, tags::kAchievementScreen, zorders::kMainOverlay)),
            nullptr);
  ASSERT_NE(dynamic_cast<AssistLayer*>(childWith(main, tags::kHelpScreen, zorders::kMainOverlay)), nullptr);
  GameState::sharedGameState()->setRankState(1, "someone", "100");

  // This is a fixed order and not simply the reverse of opening: help was opened after the
  // achievements but closes after them.
  const int order[] = {tags::kQuitDialog, tags::kAchievementScreen, tags::kHelpScreen, tags::kRankList};
  for (std::size_t step = 0; step < std::size(order); ++step) {
    SCOPED_TRACE(step);
    runner().backKey();
    runner().frame();
    EXPECT_EQ(main->getChildByTag(order[step]), nullptr);
    // Catches a back key that closes more than one screen: after the first press the three later
    // screens must still be there, after the second press two.
    for (std::size_t later = step + 1; later < std::size(order); ++later) {
      EXPECT_NE(main->getChildByTag(order[later]), nullptr) << "tag " << order[later] << " stays open";
    }
  }
  EXPECT_TRUE(menu()->isMenuEnabled()) << "closing the rank list gives the menu back";

  // With nothing left open, the same key now asks whether to quit.
  runner().backKey();
  runner().frame();
  EXPECT_NE(dynamic_cast<ExitLayer*>(childWith(main, tags::kQuitDialog, 10)), nullptr);
  runner().backKey();
  runner().frame();
  EXPECT_EQ(main->getChildByTag(tags::kQuitDialog), nullptr) << "a second back key closes the question";
  EXPECT_NE(menu(), nullptr);
}

TEST_F(MenuLayerTest, TheRankListsCloseGivesTheMenuBack) {
  button(1)->activate();
  auto* list = dynamic_cast<RanklistLayer*>(mainLayerParent()->getChildByTag(tags::kRankList));
  ASSERT_NE(list, nullptr);
  list->closeButton()->activate();
  // Both checks run without a frame in between, so closing the list must remove it and enable the
  // menu within the handler.
  EXPECT_EQ(mainLayerParent()->getChildByTag(tags::kRankList), nullptr);
  EXPECT_TRUE(menu()->isMenuEnabled());
}

TEST_F(MenuLayerTest, SettingsTakeTheMenusPlaceAndBringANewOneBack) {
  engine::Node* main = mainLayerParent();
  // Bindings already read: the panel neither signs in nor asks the server.
  PlayerState* player = GameState::sharedGameState()->getPlayerState();
  player->setIsReadSnsState(true);
  // Leaves the settings once by the close button and once by the back key. The second pass presses
  // the button of the menu that the first pass brought back.
  for (bool byBackKey : {false, true}) {
    SCOPED_TRACE(byBackKey);
    press(button(4));
    // The menu is gone as soon as the press returns, which is why press() has to hold the item
    // during its handler.
    EXPECT_EQ(main->getChildByTag(tags::kMainMenu), nullptr);
    auto* settings = dynamic_cast<SettingLayer*>(childWith(main, tags::kSettingsScreen, zorders::kMainOverlay));
    ASSERT_NE(settings, nullptr);
    runner().frame();
    EXPECT_NE(dynamic_cast<SliderLayer*>(childWith(settings, SettingLayer::kAccountPanelTag, 3)), nullptr);
    EXPECT_EQ(settings->getChildByTag(tags::kWaitingOnPanels), nullptr) << "no spinner once the bindings are read";
    if (byBackKey) {
      runner().backKey();
    } else {
      press(settings->closeButton());
    }
    runner().frame();
    EXPECT_EQ(main->getChildByTag(tags::kSettingsScreen), nullptr);
    // The returning menu has a different z order from the one a new start gives it, so childWith
    // checks for kMainMenuFromLoading here.
    EXPECT_NE(dynamic_cast<MenuLayer*>(childWith(main, tags::kMainMenu, zorders::kMainMenuFromLoading)), nullptr);
  }
  // The player state is shared beyond this test, so the flag is put back.
  player->setIsReadSnsState(false);
}

TEST_F(MenuLayerTest, StartOpensTheGameScene) {
  engine::Scene* before = runningScene();
  button(0)->activate();
  runner().frame();
  ASSERT_NE(runningScene(), before);
  EXPECT_NE(findNode<GameScene>(runningScene()), nullptr);
}

TEST_F(MenuLayerTest, TheQuitQuestionsButtonsAndTextStandWhereTheLayoutPutsThem) {
  ExitLayer* dialog = ExitLayer::create();
  ASSERT_NE(dialog, nullptr);
  mainLayerParent()->addChild(dialog, 10, tags::kQuitDialog);
  const IniConf* buttons = GameInfo::shareGameInfo()->getLayout("ui_02.ini", "22");
  ASSERT_NE(buttons, nullptr);
  ASSERT_NE(dialog->menuButton(0), nullptr);
  ASSERT_NE(dialog->menuButton(1), nullptr);
  // Button i stands at layout entry i + 1, so the confirm button, number 0, uses entry 1.
  EXPECT_EQ(dialog->menuButton(0)->getPosition(), buttons[1].pos) << "confirm";
  EXPECT_EQ(dialog->menuButton(1)->getPosition(), buttons[2].pos) << "cancel";
  // Cancel and close are the same item, so whatever presses closeButton() answers the question
  // with no.
  EXPECT_EQ(dialog->closeButton(), dialog->menuButton(1)) << "closing the question stays in the game";
  EXPECT_EQ(dialog->getOpacity(), 100);
  const engine::LabelTTF* question = findNode<engine::LabelTTF>(dialog);
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(question->getString(), GameInfo::shareGameInfo()->getText(32));
  EXPECT_EQ(question->getPosition(), engine::Point(400.0f, 240.0f));
}

TEST_F(MenuLayerTest, ConfirmingTheQuitQuestionEndsTheGameAndCancellingKeepsIt) {
  engine::Director* director = engine::Director::sharedDirector();
  ExitLayer* dialog = ExitLayer::create();
  mainLayerParent()->addChild(dialog, 10, tags::kQuitDialog);
  press(dialog->menuButton(1));
  EXPECT_EQ(mainLayerParent()->getChildByTag(tags::kQuitDialog), nullptr);
  EXPECT_FALSE(director->isEndRequested());

  // Cancelling removed the first dialog, so confirming needs a new one.
  dialog = ExitLayer::create();
  mainLayerParent()->addChild(dialog, 10, tags::kQuitDialog);
  press(dialog->menuButton(0));
  EXPECT_TRUE(director->isEndRequested());
  director->purgeScenes();
}

/// A screen that locks itself as the account panel does while it asks to quit.
class LockedPanel : public BasicLayer {
 public:
  static LockedPanel* create() { return engine::create<LockedPanel>(); }
  void initSprites() override {}
  // One item is enough: the panel only needs a menu under kScreenMenu for buttons() to find and
  // the test to lock. The handler does nothing because the item is never pressed.
  void initMenu() override {
    static const int kButtons[] = {1};
    static const engine::MenuCallback kHandlers[] = {engine::memberCallback<&LockedPanel::onPress>()};
    addMenuItem(GameInfo::shareGameInfo()->getLayout("ui_02.ini", "22"), kButtons, kHandlers, 1);
  }
  void onPress(engine::Ref* /*sender*/) {}
  engine::Menu* buttons() { return dynamic_cast<engine::Menu*>(getChildByTag(tags::kScreenMenu)); }
};

TEST_F(MenuLayerTest, CancellingTheQuitQuestionUnlocksTheAccountPanelBeneathIt) {
  engine::Node* host = mainLayerParent();
  LockedPanel* panel = LockedPanel::create();
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(panel->buttons(), nullptr);
  // The panel gets the account panel's tag and z order 3, as in the settings, and shares its
  // parent with the dialog.
  host->addChild(panel, 3, SettingLayer::kAccountPanelTag);
  // The layer's touches and its menu are two separate switches. Both are turned off here, so the
  // checks after the cancel show that each one was turned on again.
  panel->setTouchEnabled(false);
  panel->buttons()->setEnabled(false);
  ExitLayer* dialog = ExitLayer::create();
  host->addChild(dialog, 10, tags::kQuitDialog);
  press(dialog->closeButton());
  EXPECT_TRUE(panel->isTouchEnabled());
  EXPECT_TRUE(panel->buttons()->isEnabled());
  EXPECT_EQ(host->getChildByTag(tags::kQuitDialog), nullptr);
}

}  // namespace
