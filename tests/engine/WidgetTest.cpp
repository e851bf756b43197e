/*
 * Builds small node trees under the fixture's scene, steps the engine by hand through `m_runner`,
 * and checks widget state together with what the backend recorded. Expected rectangles are worked
 * out from position, size and percentage, so no picture files are compared. Typed text, sounds and
 * draws also pass through `m_runner`, whose backend keeps the logs that the assertions read. The
 * writable path, search paths and notification centre are shared by the whole process, so tests
 * that change them put them back at their end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "TempFolder.h"
#include "engine/ActionFade.h"
#include "engine/AudioEngine.h"
#include "engine/ImageFile.h"
#include "engine/LayerColor.h"
#include "engine/NotificationCenter.h"
#include "engine/ProgressTimer.h"
#include "engine/RenderTexture.h"
#include "engine/Sprite.h"
#include "engine/TextFieldTTF.h"
#include "engine/base/FileUtils.h"

namespace {

using namespace engine;

void expectNear(const Rect& actual, const Rect& expected) {
  EXPECT_NEAR(actual.origin.x, expected.origin.x, 1e-3f);
  EXPECT_NEAR(actual.origin.y, expected.origin.y, 1e-3f);
  EXPECT_NEAR(actual.size.width, expected.size.width, 1e-3f);
  EXPECT_NEAR(actual.size.height, expected.size.height, 1e-3f);
}

class WidgetTest : public EngineTest {
 protected:
  // Four bytes of 255 per pixel give opaque white, so a recorded colour or alpha comes from the
  // node and not from the picture.
  Sprite* whiteSprite(int width, int height) {
    const std::vector<std::uint8_t> pixels(std::size_t(width) * height * 4, 255);
    return Sprite::createWithTexture(Texture2D::createWithPixels("white", width, height, pixels.data()));
  }
};

/// Refuses digits, as a filtering delegate would.
class NoDigits : public TextFieldDelegate {
 public:
  // Returning true refuses the text, false lets it through: "7" is dropped, while "c" and the
  // newline pass.
  bool onTextFieldInsertText(TextFieldTTF*, const char* text, int) override {
    return std::string(text).find_first_of("0123456789") != std::string::npos;
  }
};

TEST_F(WidgetTest, ATextFieldTakesKeyboardTextOnlyWhileBound) {
  TextFieldTTF* field = TextFieldTTF::textFieldWithPlaceHolder("account", "", 20);
  ASSERT_NE(field, nullptr);
  m_scene->addChild(field);
  // Nothing is attached yet, so this text must not reach the field.
  m_runner.typeText("lost");
  EXPECT_EQ(field->getString(), "");
  ASSERT_TRUE(field->attachWithIME());
  EXPECT_TRUE(m_runner.backend().isTextInputActive());
  // Five bytes but three characters: the last three bytes encode one character. Deleting backward
  // must therefore remove three bytes at once.
  m_runner.typeText("ab\xE4\xB8\xAD");
  EXPECT_EQ(field->getCharCount(), 3);
  m_runner.deleteBackward();
  EXPECT_EQ(field->getString(), "ab") << "a whole character goes";
  NoDigits filter;
  field->setDelegate(&filter);
  m_runner.typeText("7");
  m_runner.typeText("c");
  EXPECT_EQ(field->getString(), "abc");
  field->setSecureTextEntry(true);
  // The qualified call reads the text the label shows, not the text the field holds.
  EXPECT_EQ(field->LabelTTF::getString(), "***");
  m_runner.typeText("\n");
  EXPECT_FALSE(field->isAttachedWithIME()) << "a newline ends the input";
  EXPECT_FALSE(m_runner.backend().isTextInputActive());
  // The filter lives on the stack while the field stays in the scene, so the pointer is cleared
  // before the filter goes.
  field->setDelegate(nullptr);
  // Secure entry is still on here, so the placeholder has to appear unmasked.
  field->setString("");
  EXPECT_EQ(field->LabelTTF::getString(), "account") << "empty shows the placeholder";
}

TEST_F(WidgetTest, ABarFillsFromItsMidpointAlongItsRate) {
  ProgressTimer* bar = ProgressTimer::create(whiteSprite(200, 20));
  bar->setType(ProgressTimerType::Bar);
  bar->setMidpoint(Point(0, 0));
  bar->setBarChangeRate(Point(1, 0));
  bar->setPercentage(40);
  // A rate of 0 on an axis leaves that axis full: 40 percent along x gives width 0.4 and height 1.
  expectNear(bar->barRegion(), Rect(0, 0, 0.4f, 1));
  bar->setMidpoint(Point(0.5f, 0.5f));
  bar->setBarChangeRate(Point(0, 1));
  // The fill spreads both ways from the midpoint: height 0.4 around 0.5 starts at 0.5 - 0.2 = 0.3.
  expectNear(bar->barRegion(), Rect(0, 0.3f, 1, 0.4f));
  bar->setPercentage(140);
  EXPECT_FLOAT_EQ(bar->getPercentage(), 100);

  bar->setMidpoint(Point(0, 0));
  bar->setBarChangeRate(Point(1, 0));
  bar->setPosition(Point(300, 100));
  m_scene->addChild(bar);
  bar->runAction(ProgressTo::create(1, 50));
  // Six frames of 0.25 make 1.5 seconds, enough to finish the one-second action.
  m_runner.frames(6, 0.25f);
  EXPECT_FLOAT_EQ(bar->getPercentage(), 50) << "a full timer restarts from empty";
  const DrawRecord& drawn = m_runner.backend().lastFrame().back();
  // The 200 x 20 sprite is centred on (300, 100), so its left edge is 200 and its bottom 90; half
  // the width is 100.
  expectNear(drawn.bounds, Rect(200, 90, 100, 20));
}

TEST_F(WidgetTest, ARadialTimerSweepsClockwiseFromTwelve) {
  // No type is set: a new timer is expected to be radial.
  ProgressTimer* timer = ProgressTimer::create(whiteSprite(100, 100));
  timer->setPosition(Point(50, 50));
  m_scene->addChild(timer);
  timer->setPercentage(25);
  m_runner.frame();
  expectNear(m_runner.backend().lastFrame().back().bounds, Rect(50, 50, 50, 50));  // the upper right quarter
  timer->setPercentage(0);
  m_runner.frame();
  // At zero percent the timer must issue no draw at all, not an empty one.
  EXPECT_TRUE(m_runner.backend().lastFrame().empty());
}

TEST_F(WidgetTest, ARenderTextureSavesAPngOfItsSizeUnderTheWritablePath) {
  TempFolder folder;
  FileUtils::setWritablePath(folder.path());
  Sprite* sprite = whiteSprite(10, 10);
  sprite->setPosition(Point(400, 240));
  m_scene->addChild(sprite);
  RenderTexture* picture = RenderTexture::create(800, 480);
  ASSERT_NE(picture, nullptr);
  picture->begin();
  // No frame is run in this test, so the draws found in the target come from this call.
  picture->render(m_scene);
  picture->end();
  ASSERT_TRUE(picture->saveToFile("share.png"));
  int width = 0, height = 0;
  ASSERT_TRUE(ImageFile::readSize(folder.file("share.png"), width, height));
  EXPECT_EQ(width, 800);
  EXPECT_EQ(height, 480);
  ASSERT_FALSE(m_runner.backend().targetDraws().empty());
  EXPECT_EQ(m_runner.backend().targetDraws().back().node, sprite);
  EXPECT_FALSE(picture->saveToFile("/no/such/folder/x.png"));
  FileUtils::setWritablePath("");
}

TEST_F(WidgetTest, AColourLayerVeilsWithoutVeilingItsContentUnlessItCascades) {
  LayerColor* veil = LayerColor::create(Color4B(0, 0, 0, 100));
  Sprite* picture = whiteSprite(8, 8);
  veil->addChild(picture);
  m_scene->addChild(veil);
  m_runner.frame();
  ASSERT_EQ(m_runner.backend().lastFrame().size(), 2u);
  // The parent is drawn before its child: index 0 is the veil, index 1 the picture.
  EXPECT_EQ(m_runner.backend().lastFrame()[0].color, Color4B(0, 0, 0, 100));
  EXPECT_EQ(m_runner.backend().lastFrame()[0].bounds, Rect(0, 0, 800, 480));
  EXPECT_EQ(m_runner.backend().lastFrame()[1].color.a, 255);
  veil->setCascadeOpacityEnabled(true);
  veil->runAction(FadeOut::create(1));
  m_runner.frames(3, 0.25f);
  // 255 x 0.5 = 127.5, cut to 127: the fade starts from full opacity, not from the veil's 100, and
  // is halfway after the third frame.
  EXPECT_EQ(picture->getDisplayedOpacity(), 127);
  EXPECT_EQ(m_runner.backend().lastFrame()[1].color.a, 127);
}

// Records the payload of each notification and can remove another observer while the centre is
// still delivering.
class Observer : public Node {
 public:
  void onEvent(Ref* object) {
    received.push_back(object);
    if (removeOther) NotificationCenter::sharedNotificationCenter()->removeAllObservers(removeOther);
  }
  std::vector<Ref*> received;
  Observer* removeOther = nullptr;
};

TEST_F(WidgetTest, NotificationsReachTheirObserversInOrderAndStopWhenRemoved) {
  NotificationCenter* center = NotificationCenter::sharedNotificationCenter();
  auto* first = new Observer();
  auto* second = new Observer();
  first->removeOther = second;
  center->addObserver(first, memberCallback<&Observer::onEvent>(), "event_come_to_foreground");
  center->addObserver(second, memberCallback<&Observer::onEvent>(), "event_come_to_foreground");
  center->postNotification("event_come_to_foreground", first);
  center->postNotification("other");
  // Posting without an object delivers null, which is the second entry expected below.
  center->postNotification("event_come_to_foreground");
  EXPECT_EQ(first->received, (std::vector<Ref*>{first, nullptr}));
  EXPECT_TRUE(second->received.empty()) << "removed by the first observer before its turn";
  // The result counts the registrations removed; the first observer had one.
  EXPECT_EQ(center->removeAllObservers(first), 1);
  first->release();
  second->release();
}

TEST_F(WidgetTest, SoundGoesThroughTheBackendWithResolvedPaths) {
  TempFolder folder;
  folder.write("bgm.ogg", "ogg");
  FileUtils::setSearchPaths({folder.path()});
  AudioEngine* audio = AudioEngine::sharedEngine();
  audio->setBackgroundMusicVolume(0.8f);
  audio->playBackgroundMusic("bgm.ogg", true);
  EXPECT_EQ(m_runner.backend().currentMusic(), folder.file("bgm.ogg"));
  EXPECT_TRUE(m_runner.backend().isMusicLooping());
  EXPECT_TRUE(audio->isBackgroundMusicPlaying());
  audio->pauseBackgroundMusic();
  EXPECT_FALSE(audio->isBackgroundMusicPlaying());
  // This file was never written to the folder, yet the backend used here still has to return a
  // non-zero id.
  EXPECT_NE(audio->playEffect("click.ogg"), 0u);
  audio->stopBackgroundMusic(false);
  // Stopping the music must not reset the volume set earlier.
  EXPECT_FLOAT_EQ(m_runner.backend().musicVolume(), 0.8f);
  EXPECT_EQ(m_runner.backend().soundLog().back().call, "stopMusic");
  FileUtils::setSearchPaths({});
}

TEST_F(WidgetTest, ReplacingTheSceneTakesTheOldOneDownOnTheNextFrame) {
  Sprite* old = whiteSprite(4, 4);
  m_scene->addChild(old);
  // Ten seconds outlast the test, so the action count can reach zero through cleanup and not
  // because the fade finished.
  old->runAction(FadeOut::create(10));
  Scene* next = Scene::create();
  Director::sharedDirector()->replaceScene(next);
  EXPECT_EQ(Director::sharedDirector()->getRunningScene(), m_scene);
  // An extra reference keeps the sprite readable after its scene is taken down.
  old->retain();
  m_runner.frame();
  EXPECT_EQ(Director::sharedDirector()->getRunningScene(), next);
  EXPECT_FALSE(old->isRunning());
  EXPECT_EQ(old->numberOfRunningActions(), 0u) << "the old scene is cleaned up";
  old->release();
}

}  // namespace
