// A level played in the game scene by touches: passing it on to the next
// level, failing it and playing again, the back key's table, the input
// guards, strength running out, and a first start reaching the tutorial.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "GameScreenFixture.h"
#include "engine/LabelAtlas.h"
#include "engine/LabelTTF.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/ProgressTimer.h"
#include "engine/base/BusyMarks.h"
#include "engine/base/Clock.h"
#include "game/GameLayer.h"
#include "game/GameSceneSetup.h"
#include "game/PVEFailDialog.h"
#include "game/PVEInfoLayer.h"
#include "game/PVEPassDialog.h"
#include "game/PassTipsLayer.h"
#include "game/PauseLayer.h"
#include "game/PlayAgainLayer.h"
#include "game/TutorialLayer.h"
#include "menus/AchievementLayer.h"
#include "menus/AssistLayer.h"
#include "menus/ComicLayer.h"
#include "menus/MapLayer.h"
#include "menus/SettingLayer.h"
#include "menus/RanklistLayer.h"
#include "social/ShareLayer.h"
#include "menus/StoreLayer.h"
#include "menus/StoreSliderLayer.h"
#include "persist/PlayerState.h"
#include "rules/GameState.h"
#include "rules/SingleLevelState.h"
#include "shell/GameScene.h"
#include "toolkit/NodeTags.h"
#include "toolkit/ScriptTargets.h"
#include "toolkit/TipsLayer.h"

namespace {

using gametest::emptyCell;
using gametest::GameScreenTest;
using shelltest::childWith;
using shelltest::findNode;

// The same shared objects the board plays on. The tests read results from them and also write to
// them, to bring a game close to the situation they need.
GameState* rules() { return GameState::sharedGameState(); }
SingleLevelState* levels() { return SingleLevelState::sharedSingleLevel(); }

class GameFlowTest : public GameScreenTest {
 protected:
  /// Places the hand on empty cells until `done` holds or `limit` moves.
  bool placeUntil(const std::function<bool()>& done, int limit, unsigned pick = 5) {
    for (int move = 0; move < limit; ++move) {
      if (done()) return true;
      if (!playHand(pick * static_cast<unsigned>(move + 3))) return done();
      if (!settle()) return false;
      closeAchievementScreens();
    }
    return done();
  }
  // Presses through the touch path at the button's position, so a button that is covered or
  // switched off would not respond. The frame afterwards lets the screen act on the press. A
  // failed ASSERT leaves this helper but not the test that called it.
  void pressClose(engine::Node* screen) {
    // The cast gives null for a null screen as well, so callers can pass an overlay without
    // checking it.
    auto* layer = dynamic_cast<BasicLayer*>(screen);
    ASSERT_NE(layer, nullptr);
    ASSERT_NE(layer->closeButton(), nullptr);
    tapDesign(layer->closeButton()->getPosition());
    runner().frame();
  }
};

TEST_F(GameFlowTest, Level3PassedByTouchesLeadsToLevel4) {
  startLevel(3);
  closeTaskScreen();
  // Most of the way there already: the next scoring move passes.
  rules()->getPlayerState()->setScore(levels()->getCurrentLevelPassScore() - 1);
  ASSERT_TRUE(placeUntil([this] { return overlay(tags::kPassDialog) != nullptr; }, 10));
  // Looks the dialog up by tag and by z-order, so it also has to lie on the layer meant for
  // results.
  auto* pass = dynamic_cast<PVEPassDialog*>(childWith(gameScene(), tags::kPassDialog, zorders::kResultDialog));
  ASSERT_NE(pass, nullptr);
  // The end result is 0 while a level runs, 1 once it is passed and 2 once it is failed.
  EXPECT_EQ(board()->moveSequence().endResult(), 1);
  EXPECT_EQ(viewDisagreement(), "");
  const UnitType before = rules()->getMap()[0];
  tapCell(emptyCell(1));
  EXPECT_EQ(rules()->getMap()[0], before) << "the dialog takes the touches";

  pressClose(pass);  // next level
  EXPECT_EQ(overlay(tags::kPassDialog), nullptr);
  EXPECT_EQ(levels()->getCurrentLevel(), 4);
  EXPECT_EQ(board()->moveSequence().endResult(), 0);
  EXPECT_NE(dynamic_cast<PassTipsLayer*>(overlay(tags::kLevelTaskScreen)), nullptr) << "a level opens on its tasks";
  // The label shows the level less 2, so level 4 reads "2".
  EXPECT_EQ(hud()->levelLabel()->getString(), "2");
  EXPECT_EQ(viewDisagreement(), "");
}

TEST_F(GameFlowTest, APropBoughtWithGoldInTheStoreComesIntoTheBoardsHand) {
  startLevel(3);
  closeTaskScreen();
  rules()->getPlayerState()->setGold(1000);
  tapDesign(hud()->storeButton()->getPosition());
  auto* store = dynamic_cast<StoreLayer*>(overlay(tags::kStore));
  ASSERT_NE(store, nullptr);
  ASSERT_NE(store->list(), nullptr);
  const int ruby = PROPS_RUBY;
  // The button is found by what it pays with and what it sells, then activated directly, so the
  // test doesn't depend on where the list has scrolled to.
  engine::MenuItem* buy = store->list()->itemButton(StoreSliderLayer::kGoldButtonTag, ruby);
  ASSERT_NE(buy, nullptr);
  buy->activate();
  runner().frame();
  EXPECT_EQ(overlay(tags::kStore), nullptr) << "a prop for the board closes the store";
  // Props and board units have separate constants: PROPS_RUBY is what was bought, UNIT_RUBY is
  // what arrives in the hand.
  EXPECT_EQ(rules()->getNewUnit(), UNIT_RUBY);
  EXPECT_LT(rules()->getPlayerState()->getGold(), 1000);
  EXPECT_EQ(viewDisagreement(), "") << "the board's hand shows the ruby";
  EXPECT_TRUE(hud()->mapButton()->isEnabled()) << "the HUD has its buttons back";
  // The board ignores touches while it animates, so it has to settle before the taps. The first
  // tap selects the cell, the second places the ruby there.
  ASSERT_TRUE(settle());
  const MapPoint target = emptyCell(3);
  tapCell(target);
  tapCell(target);
  ASSERT_TRUE(settle());
  EXPECT_EQ(viewDisagreement(), "") << "the ruby is played through the move sequence";
}

TEST_F(GameFlowTest, TheNextLevelButtonOfTheLastLevelShowsTheMap) {
  startLevel(SingleLevelState::kLastLevel);
  closeTaskScreen();
  rules()->getPlayerState()->setScore(levels()->getCurrentLevelPassScore() - 1);
  ASSERT_TRUE(placeUntil([this] { return overlay(tags::kPassDialog) != nullptr; }, 10));
  pressClose(overlay(tags::kPassDialog));
  // With no level after it, the current level stays as it is and the map opens in place of a new
  // board.
  EXPECT_EQ(levels()->getCurrentLevel(), SingleLevelState::kLastLevel);
  EXPECT_NE(dynamic_cast<MapLayer*>(childWith(gameScene(), tags::kLevelMap, zorders::kLevelMap)), nullptr);
}

TEST_F(GameFlowTest, AFailedLevelIsPlayedAgain) {
  startLevel(2);  // the endless level: only a full board ends it
  closeTaskScreen();
  // The limit is generous because the number of moves depends on how the merges fall; the loop
  // stops as soon as the dialog is there.
  ASSERT_TRUE(placeUntil([this] { return overlay(tags::kFailDialog) != nullptr; }, 1000));
  auto* fail = dynamic_cast<PVEFailDialog*>(childWith(gameScene(), tags::kFailDialog, zorders::kResultDialog));
  ASSERT_NE(fail, nullptr);
  EXPECT_EQ(board()->moveSequence().endResult(), 2);
  EXPECT_FALSE(rules()->getSaveState()) << "after the end, leaving saves nothing";

  pressClose(fail);  // play again
  EXPECT_EQ(overlay(tags::kFailDialog), nullptr);
  // Playing again has to undo what the end of the level did: the result is back to 0, saving is
  // allowed again, and score and board start over.
  EXPECT_EQ(board()->moveSequence().endResult(), 0);
  EXPECT_TRUE(rules()->getSaveState());
  EXPECT_EQ(rules()->getPlayerState()->getScore(), 0);
  EXPECT_GT(rules()->countMapBlankSpace(), 10) << "a new board";
  EXPECT_EQ(viewDisagreement(), "");
}

TEST_F(GameFlowTest, TouchesWhileTheBoardAnimatesAreIgnored) {
  // The seed is fixed so that the run of moves up to the first animation is the same each time.
  startLevel(3, 31);
  closeTaskScreen();
  // Play until a move sets off an animation, then touch another cell.
  bool held = false;
  for (int move = 0; move < 80 && !held; ++move) {
    const MapPoint cell = emptyCell(static_cast<unsigned>(move * 7 + 1));
    tapCell(cell);
    tapCell(cell);
    // Read straight after the second tap, before a frame has run. A board that refuses touches
    // here has an animation under way, and the loop stops with it still unfinished. Moves without
    // one leave the board ready, so the loop needs no settling between them.
    held = !board()->acceptsTouches();
    if (!held) closeAchievementScreens();
  }
  ASSERT_TRUE(held);
  // Copies the bytes of the 36 cells, because getMap() gives a pointer to the live board, which
  // would compare equal to itself later.
  const std::string boardBefore(reinterpret_cast<const char*>(rules()->getMap()), 36 * sizeof(UnitType));
  const MapPoint other = emptyCell(3);
  tapCell(other);
  tapCell(other);
  EXPECT_FALSE(board()->selectionMarker()->isVisible());
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(rules()->getMap()), 36 * sizeof(UnitType)), boardBefore);
  ASSERT_TRUE(settle());
  EXPECT_EQ(viewDisagreement(), "");
  // A single tap, since a second one would place the hand and take the marker's selection with it.
  tapCell(other);
  EXPECT_TRUE(board()->selectionMarker()->isVisible()) << "once settled the board takes touches again";
}

TEST_F(GameFlowTest, TheBoardIsMarkedBusyWhileItAnimatesAndIdleWhenItGoes) {
  startLevel(3, 31);
  closeTaskScreen();
  EXPECT_EQ(ScriptTargets::cellCentre(2, 3), std::optional<engine::Point>(GameLayer::modelToView(2, 3)));
  // Columns and rows run from 0 to 5, so column 6 has no centre to give.
  EXPECT_EQ(ScriptTargets::cellCentre(6, 0), std::nullopt);
  bool held = false;
  for (int move = 0; move < 80 && !held; ++move) {
    ASSERT_TRUE(playHand(static_cast<unsigned>(move * 7 + 1)));
    held = !board()->acceptsTouches();
    if (!held) closeAchievementScreens();
  }
  ASSERT_TRUE(held);
  // The board is taken away in this state, so the mark has to be released by its removal and not
  // by the animation coming to its end.
  EXPECT_TRUE(engine::isBusy());
  // Leaving mid-move lets go of the mark and of the cell finder.
  board()->removeFromParentAndCleanup(true);
  EXPECT_FALSE(engine::isBusy());
  EXPECT_EQ(ScriptTargets::cellCentre(2, 3), std::nullopt);
}

TEST_F(GameFlowTest, TwoTapsOnOneCellInOneFramePlaceTheHand) {
  startLevel(3);
  closeTaskScreen();
  const MapPoint cell = emptyCell(4);
  const UnitType hand = rules()->getNewUnit();
  // No frame runs between the two taps, so the second has to find the selection the first one made
  // without waiting for anything to be drawn.
  tapCell(cell);
  tapCell(cell);
  ASSERT_TRUE(settle());
  // The map is a flat array indexed by x * 6 + y: cell (2, 3) is entry 15. The check asks for a
  // filled cell and not for the hand's unit, since a merge may leave a different unit there.
  EXPECT_NE(rules()->getMap()[cell.x * 6 + cell.y], UNIT_EMPTY);
  EXPECT_NE(rules()->getMoveNum(), 0) << "hand " << hand;
  EXPECT_EQ(viewDisagreement(), "");
}

TEST_F(GameFlowTest, ATouchShowsItsPreviewInTheNextFrame) {
  startLevel(3);
  closeTaskScreen();
  const MapPoint cell = emptyCell(6);
  tapCell(cell);
  // The tap is taken in at once, but the preview is drawn with the next frame, so one has to pass
  // before the sprites are read.
  runner().frame();
  EXPECT_TRUE(board()->previewSprite()->isVisible());
  EXPECT_EQ(board()->previewSprite()->getPosition(), GameLayer::modelToView(cell.x, cell.y));
  // The preview's tag is in the view's own numbering; ruleUnit() turns it into the rules' unit,
  // which makes the two comparable.
  EXPECT_EQ(GameLayer::ruleUnit(board()->previewSprite()->getTag()), rules()->getNewUnit());
  EXPECT_TRUE(board()->selectionMarker()->isVisible());
}

TEST_F(GameFlowTest, TheBoardsGeometry) {
  // Cells are 70 wide, as (465 - 115) / 5 = 70, and the centres lie 35 in from the edge, so the
  // board starts at x = 80 and y = 15.
  EXPECT_EQ(GameLayer::modelToView(0, 0), engine::Point(115, 50));
  EXPECT_EQ(GameLayer::modelToView(5, 5), engine::Point(465, 400));
  // Points on either side of the board's edges. x = 80 is column 0 and 79 is column -1; x = 499 is
  // column 5 and 500 is column 6. Division has to round down, not towards zero: (79 - 80) / 70 cut
  // off at zero would give column 0 and let a touch beside the board count as one on it.
  const std::pair<engine::Point, MapPoint> table[] = {
      {{79, 200}, {-1, 2}}, {{80, 15}, {0, 0}}, {{499, 434}, {5, 5}}, {{500, 200}, {6, 2}}, {{45, 14}, {-1, -1}}};
  for (const auto& [point, cell] : table) {
    EXPECT_EQ(GameLayer::viewToModel(point.x, point.y), cell) << point.x << "," << point.y;
  }
  EXPECT_FALSE(GameLayer::inBound(-1, 2));
  EXPECT_FALSE(GameLayer::inBound(6, 0));
  EXPECT_TRUE(GameLayer::inBound(0, 5));
}

TEST_F(GameFlowTest, WithoutStrengthATouchShowsTheMessageAndMovesNothing) {
  startLevel(3);
  closeTaskScreen();
  rules()->getPlayerState()->setStrength(0);
  const MapPoint cell = emptyCell(2);
  // One tap is enough: the message comes when a cell is selected, before the move is confirmed.
  tapCell(cell);
  runner().frame();
  TipsLayer* tip = findNode<TipsLayer>(gameScene());
  ASSERT_NE(tip, nullptr);
  auto* text = findNode<engine::LabelTTF>(tip);
  ASSERT_NE(text, nullptr);
  // Makes sure the text was loaded; otherwise an empty label would equal an empty text and the
  // comparison below would prove nothing.
  ASSERT_FALSE(GameInfo::shareGameInfo()->getText(1).empty());
  EXPECT_EQ(text->getString(), GameInfo::shareGameInfo()->getText(1));
  EXPECT_FALSE(board()->selectionMarker()->isVisible());
  EXPECT_EQ(rules()->getMap()[cell.x * 6 + cell.y], UNIT_EMPTY);
}

TEST_F(GameFlowTest, TheLevelNumberIsTheStoryNumberAndZeroForTheEndlessLevel) {
  // The first pair spells out its type so that the other two can be plain braces. Levels 3 and 27
  // show as 1 and 25, two less, and the endless level 2 shows as 0.
  for (const auto& [level, shown] : {std::pair<int, const char*>{3, "1"}, {2, "0"}, {27, "25"}}) {
    startLevel(level);
    EXPECT_EQ(hud()->levelLabel()->getString(), shown) << level;
  }
}

TEST_F(GameFlowTest, TheStrengthTickAddsAPointAMinuteOnTheClock) {
  startLevel(3);
  const long now = 1800000000;
  engine::setClock([now] { return now; });
  rules()->getPlayerState()->setStrength(150);
  // 185 seconds are three full minutes and five seconds, so 150 becomes 153. The stored time then
  // moves to `now` itself, and the five seconds over are not carried on.
  rules()->setGameTime(now - 185);
  hud()->addStrength(1.0f);
  EXPECT_EQ(hud()->strengthLabel()->getString(), "153;200");
  EXPECT_FLOAT_EQ(hud()->strengthBar()->getPercentage(), 100.0f);
  EXPECT_EQ(rules()->getGameTime(), now);

  // Thirty seconds after the last tick is half a minute: no point yet, and the bar stands at 50
  // percent.
  engine::setClock([now] { return now + 30; });
  hud()->addStrength(1.0f);
  EXPECT_EQ(hud()->strengthLabel()->getString(), "153;200");
  EXPECT_FLOAT_EQ(hud()->strengthBar()->getPercentage(), 50.0f);

  // At the maximum of 200 ten more minutes add nothing, and the bar stays full.
  rules()->getPlayerState()->setStrength(200);
  engine::setClock([now] { return now + 600; });
  hud()->addStrength(1.0f);
  EXPECT_EQ(hud()->strengthLabel()->getString(), "200;200");
  EXPECT_FLOAT_EQ(hud()->strengthBar()->getPercentage(), 100.0f);
  // The fixed clock is shared by the whole process, so it is taken out before the next test.
  engine::setClock(nullptr);
}

/// One row of the back key's table: what is open, what goes, what comes.
TEST_F(GameFlowTest, TheBackKeyClosesTheTopmostOverlayRowByRow) {
  startLevel(3);
  closeTaskScreen();
  engine::Node* scene = gameScene();
  auto openPause = [&] {
    tapDesign(hud()->pauseButton()->getPosition());
    runner().frame();
    return dynamic_cast<PauseLayer*>(overlay(tags::kPauseDialog));
  };
  // Looks the dialog up afresh and uses it without a null check, so it may be called only while
  // the pause dialog is open.
  auto pauseMenuEnabled = [&] {
    auto* menu = dynamic_cast<engine::Menu*>(overlay(tags::kPauseDialog)->getChildByTag(PauseLayer::kMenuTag));
    return menu != nullptr && menu->isEnabled();
  };

  // Rank list and settings over the pause dialog: each goes, the dialog's menu comes back.
  PauseLayer* pause = openPause();
  ASSERT_NE(pause, nullptr);
  // 2 stands for the rank list and 5 for the settings; the handlers are called directly, without a
  // tap on the menu.
  for (int button : {2, 5}) {
    if (button == 2) {
      pause->onRankListClick(nullptr);
    } else {
      pause->onSettingsClick(nullptr);
    }
    const int tag = button == 2 ? tags::kRankList : tags::kSettingsScreen;
    ASSERT_NE(overlay(tag), nullptr);
    EXPECT_FALSE(pauseMenuEnabled());
    board()->keyBackClicked();
    EXPECT_EQ(overlay(tag), nullptr);
    EXPECT_TRUE(pauseMenuEnabled());
  }
  // Achievements, then help, inside the dialog, then the dialog itself.
  pause->onAchievementClick(nullptr);
  // Help is opened after the achievements, yet the back key closes the achievements first. The
  // order is fixed by the table and doesn't follow which screen was opened last.
  pause->onHelpClick(nullptr);
  board()->keyBackClicked();
  EXPECT_EQ(pause->getChildByTag(tags::kAchievementScreen), nullptr);
  EXPECT_NE(pause->getChildByTag(tags::kHelpScreen), nullptr);
  board()->keyBackClicked();
  EXPECT_EQ(pause->getChildByTag(tags::kHelpScreen), nullptr);
  EXPECT_NE(overlay(tags::kPauseDialog), nullptr);
  board()->keyBackClicked();
  EXPECT_EQ(overlay(tags::kPauseDialog), nullptr);

  // The share screen.
  tapDesign(hud()->shareButton()->getPosition());
  ASSERT_NE(dynamic_cast<ShareLayer*>(overlay(tags::kShareScreen)), nullptr);
  board()->keyBackClicked();
  EXPECT_EQ(overlay(tags::kShareScreen), nullptr);

  // The store closes through its close button, which gives the HUD its buttons back.
  tapDesign(hud()->storeButton()->getPosition());
  ASSERT_NE(overlay(tags::kStore), nullptr);
  // The HUD's buttons are off while the store is open, which is what makes the check after the
  // back key worth something.
  EXPECT_FALSE(hud()->mapButton()->isEnabled());
  board()->keyBackClicked();
  EXPECT_EQ(overlay(tags::kStore), nullptr);
  EXPECT_TRUE(hud()->mapButton()->isEnabled());

  // The level task screen.
  tapDesign(hud()->passTipButton()->getPosition());
  ASSERT_NE(overlay(tags::kLevelTaskScreen), nullptr);
  board()->keyBackClicked();
  EXPECT_EQ(overlay(tags::kLevelTaskScreen), nullptr);

  // The fail dialog goes and a map comes, without leaving the level.
  scene->addChild(PVEFailDialog::create(), zorders::kResultDialog, tags::kFailDialog);
  // The dialog was put in by hand, so the level itself has not ended. The map that follows stays
  // open for the next row.
  board()->keyBackClicked();
  EXPECT_EQ(overlay(tags::kFailDialog), nullptr);
  ASSERT_NE(overlay(tags::kLevelMap), nullptr);
  EXPECT_TRUE(hud()->mapButton()->isEnabled()) << "not the HUD's way back";

  // With the map shown the board leaves the back key to it.
  scene->addChild(PVEPassDialog::create(), zorders::kResultDialog, tags::kPassDialog);
  board()->keyBackClicked();
  EXPECT_NE(overlay(tags::kPassDialog), nullptr);
  // The map goes but the pass dialog stays: it is the first dialog of the loop below.
  scene->removeChildByTag(tags::kLevelMap);

  // The pass and play-again dialogs go back to the map the HUD's way.
  for (int tag : {tags::kPassDialog, tags::kPlayAgainDialog}) {
    if (tag == tags::kPlayAgainDialog) {
      // The round before left the HUD's buttons off. They are switched on again, or the check for
      // disabled buttons would hold without the back key having done anything.
      hud()->enableMenu();
      scene->addChild(PlayAgainLayer::create(), zorders::kPlayAgainDialog, tags::kPlayAgainDialog);
    }
    board()->keyBackClicked();
    EXPECT_EQ(overlay(tag), nullptr);
    EXPECT_NE(overlay(tags::kLevelMap), nullptr);
    EXPECT_FALSE(hud()->mapButton()->isEnabled());
    // A map left open would take the next back key for itself.
    scene->removeChildByTag(tags::kLevelMap);
  }

  // Nothing open: back to the map.
  hud()->enableMenu();
  board()->keyBackClicked();
  EXPECT_NE(overlay(tags::kLevelMap), nullptr);
}

TEST_F(GameFlowTest, TheBackKeyDoesNothingInTheTutorial) {
  startLevel(SingleLevelState::kTutorialLevel);
  // The disabled button is checked before the key is pressed, so the state comes from the start of
  // the level and not from the key.
  EXPECT_FALSE(hud()->mapButton()->isEnabled()) << "the tutorial's HUD starts with its buttons off";
  board()->keyBackClicked();
  EXPECT_EQ(overlay(tags::kLevelMap), nullptr);
  EXPECT_EQ(overlay(tags::kLevelTaskScreen), nullptr) << "no task screen in the tutorial";
}

TEST_F(GameFlowTest, AFirstStartGoesThroughTheComicIntoTheTutorial) {
  engine::Scene* scene = runningScene();
  // The scene is made by hand with stage 0 instead of through startLevel(), because the way from
  // the comic to the board is what is tested.
  GameScene* first = GameScene::createWithStage(0);
  scene->addChild(first);
  runner().frame();
  ComicLayer* comic = findNode<ComicLayer>(first);
  ASSERT_NE(comic, nullptr);
  ASSERT_NE(comic->nextButton(), nullptr);
  // The button pulses, so it is pressed at its centre, where it stays.
  const engine::Point next = comic->nextButton()->getPosition();
  EXPECT_EQ(next, engine::Point(750.0f, 450.0f));
  EXPECT_EQ(comic->getChildrenCount(), 2u) << "the first page and the menu";
  tapDesign(next);
  runner().frame();
  // The same object is expected, so the page is turned inside the comic and no second comic
  // replaces it.
  ASSERT_EQ(findNode<ComicLayer>(first), comic) << "the first press turns the page";
  EXPECT_TRUE(comic->isSecondPageShown());
  EXPECT_EQ(comic->getChildrenCount(), 3u) << "the second page over the first";
  EXPECT_EQ(first->getChildByTag(tags::kBoard), nullptr);
  tapDesign(next);
  runner().frame();
  // The comic has left the scene, so the pointer to it is not used from here on.
  EXPECT_EQ(findNode<ComicLayer>(first), nullptr) << "the second press takes the comic away";
  auto* view = dynamic_cast<GameLayer*>(first->getChildByTag(tags::kBoard));
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(levels()->getCurrentLevel(), SingleLevelState::kTutorialLevel);
  auto* info = dynamic_cast<PVEInfoLayer*>(first->getChildByTag(tags::kLevelHud));
  ASSERT_NE(info, nullptr);
  auto* tutorial = dynamic_cast<TutorialLayer*>(childWith(first, tags::kTutorialOverlay, zorders::kTutorialOverlay));
  ASSERT_NE(tutorial, nullptr);
  EXPECT_EQ(tutorial->step(), 0);
  EXPECT_FALSE(info->mapButton()->isEnabled()) << "the tutorial lets the player leave only at its end";
  EXPECT_FALSE(info->storeButton()->isEnabled());
  EXPECT_EQ(GameLayer::ruleUnit(view->handSprite()->getTag()), rules()->getNewUnit()) << "the tutorial's first hand";

  // The map button is off: a press leaves the player in the tutorial.
  tapDesign(GameInfo::shareGameInfo()->getLayout("ui_02.ini", "51")[13].pos);
  // The press went to the map button's place in the layout. Neither a map nor a change of the
  // tutorial overlay may come of it.
  EXPECT_EQ(first->getChildByTag(tags::kLevelMap), nullptr);
  EXPECT_EQ(first->getChildByTag(tags::kTutorialOverlay), tutorial);
}

}  // namespace
