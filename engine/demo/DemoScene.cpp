/*
 * Shows a demo scene that exercises sprites, batches, labels, actions, a menu, touches and sound.
 * At launch the application sets up the director and runs the scene from createScene, which
 * stretches it to the window and attaches a DemoLayer. The layer's build step lays everything out
 * and stores the label and sprite pointers that the touch and menu handlers use later. When the
 * unit sheet or the click sound is absent, the code makes its own, so the demo needs neither file.
 */
#include "engine/demo/DemoScene.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/ActionEase.h"
#include "engine/ActionFade.h"
#include "engine/ActionInstant.h"
#include "engine/ActionJump.h"
#include "engine/ActionMove.h"
#include "engine/ActionRotate.h"
#include "engine/ActionScale.h"
#include "engine/AudioEngine.h"
#include "engine/DelayTime.h"
#include "engine/Director.h"
#include "engine/LabelTTF.h"
#include "engine/LayerColor.h"
#include "engine/Menu.h"
#include "engine/ProgressTimer.h"
#include "engine/Repeat.h"
#include "engine/Scene.h"
#include "engine/Sequence.h"
#include "engine/Spawn.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatchNode.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"
#include "engine/Touch.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"

namespace engine {
namespace {

// Tied to the 3 x 3 grid of addGeneratedSheet: a tenth unit would start at row 192, past the end
// of its pixel buffer.
constexpr int kUnits = 9;
constexpr int kCell = 64;
const char* const kUnitFrame = "unit1_%02d.png";

std::string unitFrameName(int index) {
  char name[32];
  // Indices start at 0 but names at 1, so index 0 gives "unit1_01.png".
  std::snprintf(name, sizeof name, kUnitFrame, index + 1);
  return name;
}

/// A 3 x 3 sheet of round units of growing size and warmer colour, with its
/// frame list, for a build without the asset tool's sheet.
void addGeneratedSheet() {
  const int size = kCell * 3;
  // Zero-filled, so whatever no disc covers stays fully transparent.
  std::vector<std::uint8_t> pixels(std::size_t(size) * size * 4, 0);
  for (int unit = 0; unit < kUnits; ++unit) {
    const int left = (unit % 3) * kCell, top = (unit / 3) * kCell;
    // Grows from 14 to 30 pixels, which stays inside the half cell of 32.
    const float radius = 14.0f + 2.0f * static_cast<float>(unit);
    const std::uint8_t red = static_cast<std::uint8_t>(80 + unit * 20);
    const std::uint8_t green = static_cast<std::uint8_t>(200 - unit * 15);
    for (int y = 0; y < kCell; ++y) {
      for (int x = 0; x < kCell; ++x) {
        // The added half measures from the pixel's centre, which keeps the disc symmetric: the
        // offsets run from -31.5 to 31.5.
        const float dx = static_cast<float>(x) - kCell / 2.0f + 0.5f, dy = static_cast<float>(y) - kCell / 2.0f + 0.5f;
        const float distance = std::sqrt(dx * dx + dy * dy);
        if (distance > radius) continue;
        std::uint8_t* pixel = &pixels[(std::size_t(top + y) * size + std::size_t(left + x)) * 4];
        // The outer three pixels form a dark outline.
        const bool rim = distance > radius - 3.0f;
        pixel[0] = rim ? 40 : red;
        pixel[1] = rim ? 30 : green;
        pixel[2] = rim ? 20 : static_cast<std::uint8_t>(60 + unit * 10);
        pixel[3] = 255;
      }
    }
  }
  Texture2D* texture = Texture2D::createWithPixels("demo-units", size, size, pixels.data());
  std::string frames;
  for (int unit = 0; unit < kUnits; ++unit) {
    char entry[512];
    // Each entry describes one cell as a frame with no trimming or rotation; unit 4 gets
    // {{64,64},{64,64}}. The names must come from unitFrameName, as the lookups in DemoLayer use
    // it too.
    std::snprintf(entry, sizeof entry,
                  "<key>%s</key><dict><key>frame</key><string>{{%d,%d},{%d,%d}}</string>"
                  "<key>offset</key><string>{0,0}</string><key>rotated</key><false/>"
                  "<key>sourceColorRect</key><string>{{0,0},{%d,%d}}</string>"
                  "<key>sourceSize</key><string>{%d,%d}</string></dict>",
                  unitFrameName(unit).c_str(), (unit % 3) * kCell, (unit / 3) * kCell, kCell, kCell, kCell, kCell,
                  kCell, kCell);
    frames += entry;
  }
  SpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithText(
      "<plist><dict><key>frames</key><dict>" + frames +
          "</dict><key>metadata</key><dict><key>format</key><integer>2</integer></dict></dict></plist>",
      texture);
}

/// A short beep as a WAV file in the writable folder, for a build without sounds.
std::string generatedClick() {
  const std::string path = FileUtils::getWritablePath() + "demo_click.wav";
  // The beep is written once and reused by later calls and later runs.
  if (FileUtils::isFileExist(path)) return path;
  // An eighth of a second: 2756 samples after the integer division.
  const int rate = 22050, samples = rate / 8;
  std::vector<std::int16_t> pcm(samples);
  for (int i = 0; i < samples; ++i) {
    // The volume falls linearly to almost nothing, so the beep does not end in an audible snap.
    // The peak of 9000 is well within 16 bits.
    const float fade = 1.0f - static_cast<float>(i) / samples;
    pcm[std::size_t(i)] = static_cast<std::int16_t>(9000.0f * fade * std::sin(2.0f * 3.14159265f * 880.0f * i / rate));
  }
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return std::string();
  auto put32 = [file](std::uint32_t v) { std::fwrite(&v, 4, 1, file); };
  auto put16 = [file](std::uint16_t v) { std::fwrite(&v, 2, 1, file); };
  const std::uint32_t bytes = static_cast<std::uint32_t>(pcm.size() * 2);
  std::fwrite("RIFF", 1, 4, file);
  // The RIFF size leaves out its own first 8 bytes of the 44-byte header: 5512 bytes of samples
  // give 5548.
  put32(36 + bytes);
  std::fwrite("WAVEfmt ", 1, 8, file);
  // The format block is 16 bytes long: PCM, one channel, the sample rate, bytes per second, bytes
  // per sample frame and bits per sample. A change to the sample type or channel count must be
  // carried through all of them.
  put32(16);
  put16(1);
  put16(1);
  put32(rate);
  put32(rate * 2);
  put16(2);
  put16(16);
  std::fwrite("data", 1, 4, file);
  put32(bytes);
  std::fwrite(pcm.data(), 2, pcm.size(), file);
  std::fclose(file);
  return path;
}

class DemoLayer : public LayerColor {
 public:
  static DemoLayer* create() {
    auto* layer = new DemoLayer();
    if (!layer->initWithColor(Color4B(24, 34, 58, 255), 800, 480)) {
      // The new layer has a single reference, so this destroys it.
      layer->release();
      return nullptr;
    }
    // The pool now holds the creator's reference until the frame ends, so the caller has to attach
    // the layer before then.
    layer->autorelease();
    layer->build();
    return layer;
  }

  bool touchBegan(Touch* touch) override {
    const Point where = convertTouchToNodeSpace(touch);
    ++m_taps;
    m_tapLabel->setString("taps: " + std::to_string(m_taps));
    // The counter has already gone up, so the first tap shows index 1 and the ninth wraps to index
    // 0.
    Sprite* mark = Sprite::createWithSpriteFrameName(unitFrameName(m_taps % kUnits));
    if (mark) {
      mark->setPosition(where);
      addChild(mark, 5);
      mark->setCascadeOpacityEnabled(true);
      // Growing and fading run together for 0.6 seconds; the mark then removes itself, so repeated
      // taps do not pile up invisible children.
      mark->runAction(Sequence::create({Spawn::create({ScaleTo::create(0.6f, 1.8f), FadeOut::create(0.6f)}),
                                        RemoveSelf::create()}));
    }
    return true;
  }

  void keyBackClicked() override { Director::sharedDirector()->end(); }

 private:
  void build() {
    SpriteFrameCache* frames = SpriteFrameCache::sharedSpriteFrameCache();
    // The tests run in order, and the last one catches a sheet that loads but lacks the expected
    // names. In each failing case the drawn sheet takes over, before anything below asks for a
    // frame.
    if (FileUtils::isFileExist(FileUtils::fullPathForFilename("unit01.plist")) &&
        frames->addSpriteFramesWithFile("unit01.plist") && frames->hasSpriteFrame(unitFrameName(0))) {
      log("demo: the units come from unit01.plist");
    } else {
      log("demo: no unit01.plist in the resources; the units are drawn by the demo");
      addGeneratedSheet();
    }

    LabelTTF* title = LabelTTF::create("Lantern Valley - engine demo", "", 30);
    title->setPosition(Point(400, 440));
    addChild(title, 2);
    LabelTTF* chinese = LabelTTF::create("\xE7\x81\xAF\xE7\xAC\xBC\xE8\xB0\xB7 \xE5\xBC\x95\xE6\x93\x8E\xE6\xBC\x94\xE7\xA4\xBA", "", 26);
    chinese->setPosition(Point(400, 400));
    chinese->setColor(Color3B(255, 220, 120));
    addChild(chinese, 2);
    // Must exist before touches are enabled at the end of this method, because touchBegan writes
    // to it.
    m_tapLabel = LabelTTF::create("taps: 0", "", 20, Size(200, 0), TextHAlignment::Left);
    m_tapLabel->setAnchorPoint(Point(0, 0));
    m_tapLabel->setPosition(Point(20, 20));
    addChild(m_tapLabel, 2);

    SpriteFrame* first = frames->spriteFrameByName(unitFrameName(0));
    // The batch takes its texture from the first unit's frame; without that frame the whole row is
    // left out and m_units stays empty.
    SpriteBatchNode* batch = first ? SpriteBatchNode::createWithTexture(first->getTexture(), kUnits) : nullptr;
    if (batch) {
      addChild(batch, 1);
      for (int unit = 0; unit < kUnits; ++unit) {
        Sprite* sprite = Sprite::createWithSpriteFrameName(unitFrameName(unit));
        if (!sprite) continue;
        sprite->setPosition(Point(80.0f + 80.0f * unit, 250));
        batch->addChild(sprite);
        m_units.push_back(sprite);
        // The two delays add up to 1.35 seconds for every unit, so each cycle lasts 1.95 seconds
        // and the wave never drifts. Unit 2 waits 0.3, jumps for 0.6 and waits 1.05.
        sprite->runAction(RepeatForever::create(Sequence::create(
            {DelayTime::create(0.15f * unit), JumpBy::create(0.6f, Point(0, 0), 40, 1),
             DelayTime::create(0.15f * (kUnits - unit))})));
        // A separate endless action, so the pulsing runs alongside the jump with its own period of
        // 1.6 seconds.
        sprite->runAction(RepeatForever::create(Sequence::create(
            {EaseSineInOut::create(ScaleTo::create(0.8f, 1.15f)), EaseSineInOut::create(ScaleTo::create(0.8f, 1.0f))})));
      }
      // The last sprite created also turns once every three seconds, on top of its jump and pulse.
      if (!m_units.empty()) m_units.back()->runAction(RepeatForever::create(RotateBy::create(3, 360)));
    }

    Sprite* barPicture = Sprite::createWithSpriteFrameName(unitFrameName(4));
    if (barPicture) {
      ProgressTimer* bar = ProgressTimer::create(barPicture);
      bar->setType(ProgressTimerType::Radial);
      bar->setPosition(Point(720, 60));
      addChild(bar, 2);
      // Sweeps from 0 to 100 percent in two seconds, then starts over.
      bar->runAction(RepeatForever::create(ProgressFromTo::create(2, 0, 100)));
    }

    MenuItemLabel* sound = MenuItemLabel::create(LabelTTF::create("Play a sound", "", 24), this,
                                                 memberCallback<&DemoLayer::onSoundClick>());
    MenuItemLabel* shuffle = MenuItemLabel::create(LabelTTF::create("Shuffle", "", 24), this,
                                                   memberCallback<&DemoLayer::onShuffleClick>());
    Menu* menu = Menu::createWithArray({sound, shuffle});
    menu->alignItemsHorizontallyWithPadding(60);
    menu->setPosition(Point(400, 120));
    addChild(menu, 3);

    setTouchEnabled(true);
    setKeypadEnabled(true);
    const std::string music = FileUtils::fullPathForFilename("bgm.ogg");
    if (FileUtils::isFileExist(music)) AudioEngine::sharedEngine()->playBackgroundMusic("bgm.ogg", true);
  }

  void onSoundClick(Ref* /*sender*/) {
    const std::string click = FileUtils::fullPathForFilename("click.ogg");
    AudioEngine::sharedEngine()->playEffect(FileUtils::isFileExist(click) ? click : generatedClick());
  }

  void onShuffleClick(Ref* /*sender*/) {
    for (Sprite* unit : m_units) {
      // With the default source, whose draws are not negative, x falls in 60 to 739 and y in 200
      // to 319, a band around the row's starting height of 250.
      const Point target(static_cast<float>(60 + nextRandom() % 680), static_cast<float>(200 + nextRandom() % 120));
      unit->runAction(EaseBackOut::create(MoveTo::create(0.5f, target)));
    }
  }

  LabelTTF* m_tapLabel = nullptr;
  // No reference is taken here, so the pointers are good only while the batch keeps its sprites.
  std::vector<Sprite*> m_units;  ///< children of the batch
  int m_taps = 0;
};

}  // namespace

Scene* DemoApplication::createScene() {
  Scene* scene = Scene::create();
  const Size window = Director::sharedDirector()->getWinSize();
  const Size design = Director::sharedDirector()->getDesignSize();
  // Stretched from the design space to the window, as the game's scenes are.
  scene->setAnchorPoint(Point(0, 0));
  scene->setPosition(Point(0, 0));
  // The axes scale separately, so the picture fills the window even when proportions differ: a
  // design of 800 x 480 in a window of 1600 x 720 gives 2 and 1.5.
  scene->setScale(window.width / design.width, window.height / design.height);
  // If the layer cannot be made, the scene is still returned, just empty.
  if (DemoLayer* layer = DemoLayer::create()) scene->addChild(layer);
  return scene;
}

bool DemoApplication::applicationDidFinishLaunching() {
  Director* director = Director::sharedDirector();
  director->setProjection(Projection::TwoD);
  director->setAnimationInterval(1.0 / 60.0);
  // Comes last, so the projection and the frame interval are set before the first scene runs.
  director->runWithScene(createScene());
  return true;
}

void DemoApplication::applicationDidEnterBackground() {
  // Stops both the frames and the music; applicationWillEnterForeground restarts them in the same
  // order, so a change to one belongs in the other.
  Director::sharedDirector()->stopAnimation();
  AudioEngine::sharedEngine()->pauseBackgroundMusic();
}

void DemoApplication::applicationWillEnterForeground() {
  Director::sharedDirector()->startAnimation();
  AudioEngine::sharedEngine()->resumeBackgroundMusic();
}

}  // namespace engine
