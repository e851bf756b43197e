/*
 * Runs the engine on a real SDL backend with a hidden window and judges the results by pixels read
 * back from PNG files, by measured text and by audio state. One backend serves the whole suite:
 * `SetUp` attaches it to the shared director, and `TearDown` empties the scenes and caches before
 * detaching it. The largest test draws a fixed scene of sprites, labels, timers and a clipped node
 * and compares it with a stored picture. The last one runs a complete application loop and feeds
 * it through SDL's own event queue.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "../TempFolder.h"
#include "engine/Application.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/ImageFile.h"
#include "engine/LabelAtlas.h"
#include "engine/LabelTTF.h"
#include "engine/LayerColor.h"
#include "engine/ProgressTimer.h"
#include "engine/Renderer.h"
#include "engine/RenderTexture.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "engine/Menu.h"
#include "engine/TextFieldTTF.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/sdl/SdlRunner.h"
#include "engine/base/FrameHook.h"

namespace {

using namespace engine;

// Half of the 800 x 480 design size on both axes, so scenes scale evenly by 0.5. The click
// position in the scripted application depends on this ratio.
constexpr int kWidth = 400;
constexpr int kHeight = 240;

/// A container that clips its children to a window rectangle.
class Clipper : public Node {
 public:
  // The new node is autoreleased, so the caller owns nothing and has to add it to a parent to keep
  // it.
  static Clipper* make(const Rect& clip) {
    auto* clipper = new Clipper();
    clipper->m_clip = clip;
    clipper->autorelease();
    return clipper;
  }
  // The rectangle goes to the renderer as it is, without `parentToWorld`, so it does not follow
  // the node's position or scale. The pop has to match the push, or nodes visited later would be
  // clipped too.
  void visit(Renderer& renderer, const AffineTransform& parentToWorld) override {
    renderer.pushScissor(m_clip);
    Node::visit(renderer, parentToWorld);
    renderer.popScissor();
  }

 private:
  Rect m_clip;
};

/// A 64 x 32 picture: four coloured 16 x 16 squares with a dark diagonal each,
/// so that flips and turns show.
std::vector<std::uint8_t> sheetPixels() {
  std::vector<std::uint8_t> pixels(64 * 32 * 4, 0);
  const std::uint8_t colours[4][3] = {{230, 60, 60}, {60, 200, 80}, {70, 90, 230}, {240, 200, 40}};
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 64; ++x) {
      std::uint8_t* pixel = &pixels[std::size_t(y * 64 + x) * 4];
      // For example x = 37 falls in square 2, and its dark diagonal pixel there is at y % 16 = 5.
      const int square = x / 16;
      const bool diagonal = (x % 16) == (y % 16);
      for (int c = 0; c < 3; ++c) pixel[c] = diagonal ? 20 : colours[square][c];
      // The lower 16 rows are half transparent, so a frame 32 pixels high shows both opaque and
      // blended drawing.
      pixel[3] = y < 16 ? 255 : 128;
    }
  }
  return pixels;
}

// Three frames for three cases. `red.png` is plain. `turned.png` is stored on its side: its 32 x
// 16 picture fills the 16 x 32 column at x = 16, and reading it unturned would take in the blue
// square. `yellow.png` is trimmed: 16 of 24 pixels remain, and the offset of 4 from the centre
// puts them at x = 8 to 24.
const char* const kSheet =
    "<plist><dict><key>frames</key><dict>"
    "<key>red.png</key><dict><key>frame</key><string>{{0,0},{16,16}}</string><key>offset</key><string>{0,0}</string>"
    "<key>rotated</key><false/><key>sourceSize</key><string>{16,16}</string></dict>"
    "<key>turned.png</key><dict><key>frame</key><string>{{16,0},{32,16}}</string><key>offset</key><string>{0,0}</string>"
    "<key>rotated</key><true/><key>sourceSize</key><string>{32,16}</string></dict>"
    "<key>yellow.png</key><dict><key>frame</key><string>{{48,0},{16,32}}</string><key>offset</key><string>{4,0}</string>"
    "<key>rotated</key><false/><key>sourceSize</key><string>{24,32}</string></dict>"
    "</dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
    "<key>textureFileName</key><string>sheet.png</string></dict></dict></plist>";

class SdlBackendTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // No display and no sound card needed: SDL's own offscreen and dummy drivers.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // Both variables have to be set before the backend is created, because SDL picks its drivers
    // when it starts.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlWindowOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.hidden = true;
    std::string error;
    // Ownership leaves the smart pointer here for a plain static pointer, so nothing destroys the
    // backend when this function returns.
    s_backend = SdlBackend::create(options, error).release();
    ASSERT_NE(s_backend, nullptr) << error;
    std::printf("SDL renderer: %s, video driver %s, audio driver %s\n", s_backend->name().c_str(),
                s_backend->videoDriver().c_str(), s_backend->audioDriver().c_str());
  }
  // The backend lives until the process ends: closing SDL unloads Mesa's
  // drivers, and the leak checker could then no longer tell their own
  // allocations (suppressed in lsan.supp) from ours.
  static void TearDownTestSuite() {}
  void SetUp() override {
    // A fatal failure in the suite setup merely leaves that function, so each test checks again
    // and stops here before using a null backend.
    ASSERT_NE(s_backend, nullptr);
    Director* director = Director::sharedDirector();
    director->setBackend(s_backend);
    director->setFrameSize(Size(kWidth, kHeight));
  }
  // Takes things down from user to resource: scenes first, then the sprite frames that refer to
  // textures, then the textures. The zero-length frame still runs with the backend attached, which
  // is why detaching comes after it.
  void TearDown() override {
    Director* director = Director::sharedDirector();
    director->purgeScenes();
    SpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFrames();
    TextureCache::sharedTextureCache()->removeAllTextures();
    runFrame(0.0f);
    director->setBackend(nullptr);
    director->setFrameSize(Size(800, 480));
  }

  static SdlBackend* s_backend;
  // The test framework builds a new fixture object for each test, so files written by one test are
  // not seen by the next.
  TempFolder m_folder;
};

SdlBackend* SdlBackendTest::s_backend = nullptr;

// Writes its own sheet and digit pictures into the folder, loads them, and returns a scene laid
// out in 800 x 480 coordinates. Any change to an element, its place or its order changes the
// frame, and the stored pictures then have to be made again.
Scene* fixedScene(const TempFolder& folder) {
  ImageFile::writePng(folder.file("sheet.png"), 64, 32, sheetPixels());
  folder.write("sheet.plist", kSheet);
  std::vector<std::uint8_t> atlas(80 * 12 * 4, 0);
  for (int glyph = 0; glyph < 10; ++glyph) {
    for (int y = 11 - glyph; y < 12; ++y) {  // digit d: a bar d + 1 pixels high
      // Each glyph cell is 8 pixels wide, with a clear column on both sides: digit 3 fills columns
      // 25 to 30.
      for (int x = glyph * 8 + 1; x < glyph * 8 + 7; ++x) {
        std::uint8_t* pixel = &atlas[std::size_t(y * 80 + x) * 4];
        pixel[0] = pixel[1] = pixel[2] = pixel[3] = 255;
      }
    }
  }
  ImageFile::writePng(folder.file("digits.png"), 80, 12, atlas);
  // The plist names `sheet.png` as its texture, so the picture has to be on disk before this call.
  SpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(folder.file("sheet.plist"));

  Scene* scene = Scene::create();
  // With the anchor in the corner, scaling keeps (0, 0) in place and takes (800, 480) to (400,
  // 240).
  scene->setAnchorPoint(Point(0, 0));
  scene->setScale(static_cast<float>(kWidth) / 800.0f, static_cast<float>(kHeight) / 480.0f);
  LayerColor* background = LayerColor::create(Color4B(30, 40, 60, 255), 800, 480);
  scene->addChild(background);

  // Returns the node so that a scale can be chained. The result is a plain `Node*`, so settings of
  // a derived type such as flip or colour are made before the call.
  auto place = [&](Node* node, float x, float y, int z = 1) {
    node->setPosition(Point(x, y));
    background->addChild(node, z);
    return node;
  };
  place(Sprite::createWithSpriteFrameName("red.png"), 60, 400)->setScale(3);
  Sprite* flipped = Sprite::createWithSpriteFrameName("red.png");
  flipped->setFlipX(true);
  place(flipped, 140, 400)->setScale(3);
  place(Sprite::createWithSpriteFrameName("turned.png"), 260, 400)->setScale(3);
  // A trimmed frame under rotation: its offset has to turn with the picture.
  Sprite* tilted = Sprite::createWithSpriteFrameName("yellow.png");
  tilted->setRotation(30);
  place(tilted, 380, 400)->setScale(2);
  Sprite* tinted = Sprite::createWithSpriteFrameName("yellow.png");
  tinted->setColor(Color3B(255, 80, 80));
  // Node opacity combines with the picture's own alpha: in the lower half, 128 x 160 / 255 is
  // about 80.
  tinted->setOpacity(160);
  place(tinted, 460, 400)->setScale(2);
  LayerColor* veil = LayerColor::create(Color4B(255, 255, 255, 60), 120, 80);
  place(veil, 520, 360);

  LabelTTF* latin = LabelTTF::create("Hello, engine 123", "", 28);
  place(latin, 200, 300);
  // Four characters of three bytes each, which need glyphs beyond the Latin ones.
  LabelTTF* chinese = LabelTTF::create("\xE4\xBD\xA0\xE5\xA5\xBD\xE4\xB8\x96\xE7\x95\x8C", "", 28);
  chinese->setColor(Color3B(255, 230, 90));
  place(chinese, 560, 300);
  LabelTTF* boxed = LabelTTF::create("wrapped text in a box of 220", "", 22, Size(220, 0), TextHAlignment::Center);
  place(boxed, 200, 210);
  // The first cell stands for '0', so '7' is taken from cell 7, at x = 56.
  LabelAtlas* digits = LabelAtlas::create("0123456789", folder.file("digits.png"), 8, 12, '0');
  place(digits, 480, 200)->setScale(3);

  ProgressTimer* bar = ProgressTimer::create(Sprite::createWithSpriteFrameName("yellow.png"));
  bar->setType(ProgressTimerType::Bar);
  bar->setMidpoint(Point(0, 0));
  bar->setBarChangeRate(Point(0, 1));
  // The bar fills upward from the bottom: 60 percent of 32 rows is 19.2, so the edge lies just
  // past the 16 half-transparent rows.
  bar->setPercentage(60);
  place(bar, 80, 90)->setScale(3);
  ProgressTimer* sweep = ProgressTimer::create(Sprite::createWithSpriteFrameName("red.png"));
  // 30 percent is 108 degrees, so the sweep passes the first quarter and needs a slanted edge in
  // the second.
  sweep->setPercentage(30);
  place(sweep, 200, 90)->setScale(5);

  // Window coordinates: the window is half the design size.
  Clipper* clipper = Clipper::make(Rect(150, 20, 60, 40));
  background->addChild(clipper, 2);
  Sprite* clipped = Sprite::createWithSpriteFrameName("turned.png");
  clipped->setPosition(Point(360, 90));
  // Six times 32 is 192 wide, so the sprite spans x = 264 to 456 in design units. The clip covers
  // 300 to 420 there, which cuts it on both sides.
  clipped->setScale(6);
  clipper->addChild(clipped);
  return scene;
}

using SurfacePtr = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

/// A PNG file as 4-byte RGBA pixels; null when unreadable.
SurfacePtr loadRgba(const std::string& path) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  // On a little-endian machine this format lays the bytes out as R, G, B, A, whatever format the
  // file was loaded in. The conversion creates a second surface, so the loaded one is freed
  // separately.
  SurfacePtr converted(loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0) : nullptr,
                       SDL_FreeSurface);
  if (loaded) SDL_FreeSurface(loaded);
  return converted;
}

/// Channels of `actual` further than `tolerance` from `expected`, counted by pixel.
int pixelsOff(SDL_Surface* actual, SDL_Surface* expected, int tolerance, int& worst) {
  // The loops take their bounds from `actual`, so both surfaces must have the same size and 4-byte
  // pixels; the caller checks the size first.
  int off = 0;
  worst = 0;
  for (int y = 0; y < actual->h; ++y) {
    // Rows are found through the pitch, since SDL may pad a row beyond width x 4 bytes.
    const auto* a = static_cast<const std::uint8_t*>(actual->pixels) + y * actual->pitch;
    const auto* e = static_cast<const std::uint8_t*>(expected->pixels) + y * expected->pitch;
    for (int x = 0; x < actual->w * 4; x += 4) {
      int largest = 0;
      // A pixel is judged by its worst channel: differences of 3, 0, 15 and 0 give 15, which
      // counts as one pixel off at a tolerance of 12.
      for (int c = 0; c < 4; ++c) largest = std::max(largest, std::abs(int(a[x + c]) - int(e[x + c])));
      // Kept even when the tolerance is met, so the message can tell how far off the worst pixel
      // was.
      worst = std::max(worst, largest);
      if (largest > tolerance) ++off;
    }
  }
  return off;
}

TEST_F(SdlBackendTest, AFixedSceneMatchesTheStoredPicture) {
  Director* director = Director::sharedDirector();
  director->runWithScene(fixedScene(m_folder));
  // A zero time step draws the scene without moving time on, which keeps the picture repeatable.
  director->drawScene(0.0f);
  const std::string shot = m_folder.file("scene.png");
  ASSERT_TRUE(s_backend->savePicture(0, shot)) << SDL_GetError();

  // GL and the software renderer round edges differently: one picture each.
  const std::string golden = std::string(KOB_ENGINE_TEST_DATA) + "/fixed_scene_" + s_backend->name() + ".png";
  const char* update = std::getenv("KOB_UPDATE_GOLDEN");
  // Just the value "1" replaces the stored picture. The test then reports itself as skipped,
  // because a comparison with the frame just stored would prove nothing.
  if (update && std::string(update) == "1") {
    std::system(("cp '" + shot + "' '" + golden + "'").c_str());
    GTEST_SKIP() << "stored a new picture at " << golden;
  }
  SurfacePtr actual = loadRgba(shot);
  SurfacePtr expected = loadRgba(golden);
  ASSERT_TRUE(expected) << "no stored picture: run with KOB_UPDATE_GOLDEN=1 to make " << golden;
  ASSERT_TRUE(actual);
  // Equal sizes are a precondition of `pixelsOff`, so these checks stop the test instead of
  // letting it read past a smaller picture.
  ASSERT_EQ(actual->w, expected->w);
  ASSERT_EQ(actual->h, expected->h);
  int worst = 0;
  const int off = pixelsOff(actual.get(), expected.get(), 12, worst);
  EXPECT_EQ(off, 0) << "pixels further than 12 per channel from the stored picture (worst " << worst
                    << "); the new frame is " << shot << " (renderer " << s_backend->name() << ")";
  // Puts the differing frame at a fixed path that does not depend on this test's folder.
  if (off != 0) std::system(("cp '" + shot + "' /tmp/engine_fixed_scene_actual.png").c_str());
}

TEST_F(SdlBackendTest, ARenderTextureKeepsWhatWasDrawnIntoIt) {
  Sprite* sprite = Sprite::createWithTexture(
      Texture2D::createWithPixels("white", 10, 10, std::vector<std::uint8_t>(400, 255).data()));
  sprite->setAnchorPoint(Point(0, 0));
  // With the corner as anchor, the 10 x 10 sprite covers 5 to 15 on both axes.
  sprite->setPosition(Point(5, 5));
  RenderTexture* picture = RenderTexture::create(40, 20);
  ASSERT_NE(picture, nullptr);
  picture->beginWithClear(0, 0, 255, 255);
  // The sprite belongs to no scene; it is drawn straight into the texture between begin and end.
  picture->render(sprite);
  picture->end();
  ASSERT_TRUE(picture->saveToFile(m_folder.file("target.png")));
  SurfacePtr saved = loadRgba(m_folder.file("target.png"));
  ASSERT_TRUE(saved);
  ASSERT_EQ(saved->w, 40);
  auto pixel = [&](int x, int y) {
    const auto* row = static_cast<const std::uint8_t*>(saved->pixels) + y * saved->pitch;
    return std::vector<int>{row[x * 4], row[x * 4 + 1], row[x * 4 + 2]};
  };
  EXPECT_EQ(pixel(1, 1), (std::vector<int>{0, 0, 255}));
  // The file counts rows from the top, so a height of 8 in the 20-pixel picture is row 12.
  EXPECT_EQ(pixel(8, 20 - 8), (std::vector<int>{255, 255, 255})) << "y up inside the picture";
}

TEST_F(SdlBackendTest, SoundPlaysThroughTheDummyDriver) {
  ASSERT_TRUE(s_backend->hasAudio()) << "SDL_AUDIODRIVER=dummy opens a device without a sound card";
  // A tenth of a second of a 440 Hz tone.
  const int rate = 22050, samples = rate / 10;
  std::string wav = "RIFF";
  // Appends the lowest byte first, as WAV requires: 4446 is 0x115E and becomes 5E 11 00 00.
  auto put = [&wav](std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) wav += static_cast<char>((value >> (8 * i)) & 0xFF);
  };
  // The size of what follows this field: 36 header bytes plus 2205 samples of 2 bytes, 4446
  // together.
  put(36 + samples * 2, 4);
  wav += "WAVEfmt ";
  put(16, 4);
  // Uncompressed samples, then one channel. The byte rate below is the sample rate times 2,
  // because a sample takes two bytes.
  put(1, 2);
  put(1, 2);
  put(rate, 4);
  put(rate * 2, 4);
  put(2, 2);
  put(16, 2);
  wav += "data";
  put(samples * 2, 4);
  // The step 0.1254 is 2 pi x 440 / 22050. The cast keeps the bit pattern of negative samples, so
  // -2 is written as FE FF.
  for (int i = 0; i < samples; ++i) put(static_cast<std::uint16_t>(std::lround(8000 * std::sin(i * 0.1254))), 2);
  m_folder.write("tone.wav", wav);

  AudioEngine* audio = AudioEngine::sharedEngine();
  EXPECT_NE(audio->playEffect(m_folder.file("tone.wav")), 0u);
  audio->playBackgroundMusic(m_folder.file("tone.wav"), true);
  EXPECT_TRUE(audio->isBackgroundMusicPlaying());
  audio->pauseBackgroundMusic();
  EXPECT_FALSE(audio->isBackgroundMusicPlaying());
  audio->stopBackgroundMusic(true);
  audio->stopAllEffects();
  // An id of 0 means that nothing was played, here because the file does not exist.
  EXPECT_EQ(audio->playEffect(m_folder.file("missing.wav")), 0u);
}

TEST_F(SdlBackendTest, TextIsMeasuredWithTheRealFonts) {
  LabelTTF* latin = LabelTTF::create("Hello", "", 20);
  LabelTTF* wider = LabelTTF::create("Hello, world", "", 20);
  // Widths depend on the font in use, so they are compared with loose bounds and with each other.
  EXPECT_GT(latin->getContentSize().width, 20);
  EXPECT_GT(wider->getContentSize().width, latin->getContentSize().width);
  LabelTTF* wrapped = LabelTTF::create("one two three four five six", "", 20, Size(80, 0), TextHAlignment::Left);
  EXPECT_GE(wrapped->getLineCount(), 3);
  // A wrapped label reports the width of its box, not that of its longest line, so this value can
  // be exact.
  EXPECT_FLOAT_EQ(wrapped->getContentSize().width, 80);
  LabelTTF* chinese = LabelTTF::create("\xE4\xBD\xA0\xE5\xA5\xBD", "", 20);
  // Two full-width characters at size 20 take about 40, which leaves room for differences between
  // fonts.
  EXPECT_GT(chinese->getContentSize().width, 30) << "two full-width characters from the Chinese font";
}

/// Launches a scene with a button, a text field and a back-key listener,
/// then feeds SDL the input a player would give.
class ScriptedApplication : public Application, public Layer {
 public:
  bool applicationDidFinishLaunching() override {
    Scene* scene = Scene::create();
    scene->setAnchorPoint(Point(0, 0));
    scene->setScale(0.5f);  // the 800 x 480 design space in a 400 x 240 window
    // The object is made with plain `new`, so the layer part is initialised here by hand.
    Layer::init();
    setKeypadEnabled(true);
    // The application is itself the layer in the scene, which is how it receives the enter and
    // back-key calls below.
    scene->addChild(this);
    Sprite* picture = Sprite::createWithTexture(
        Texture2D::createWithPixels("button", 40, 40, std::vector<std::uint8_t>(40 * 40 * 4, 255).data()));
    MenuItemSprite* button = MenuItemSprite::create(picture, nullptr, nullptr, nullptr);
    button->setCallback([this](Ref*) { ++m_presses; });
    button->setPosition(Point(100, 100));
    Menu* menu = Menu::createWithItem(button);
    // A menu at the origin lets the button's position count from the corner of the layer, as the
    // click below assumes.
    menu->setPosition(Point(0, 0));
    addChild(menu);
    m_field = TextFieldTTF::textFieldWithPlaceHolder("name", "", 20);
    addChild(m_field);
    Director::sharedDirector()->runWithScene(scene);
    return true;
  }
  /// The input comes once the scene runs and its layers listen.
  void onEnterTransitionDidFinish() override {
    Layer::onEnterTransitionDidFinish();
    // Text reaches a field just while it is attached, so this comes before the text event is
    // queued.
    m_field->attachWithIME();
    // Design (100, 100) is window (50, 50) from the bottom: (50, 190) from the top.
    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = 50;
    event.button.y = 190;
    SDL_PushEvent(&event);
    // The release reuses the position of the press, so both fall on the button and make one click.
    event.type = SDL_MOUSEBUTTONUP;
    SDL_PushEvent(&event);
    // SDL's event is a union, so it is cleared before it becomes another kind; otherwise mouse
    // fields would be left in the text.
    event = SDL_Event{};
    event.type = SDL_TEXTINPUT;
    std::snprintf(event.text.text, sizeof event.text.text, "ab");
    SDL_PushEvent(&event);
    event = SDL_Event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = SDLK_BACKSPACE;
    SDL_PushEvent(&event);
    // Queued last on purpose: the back key ends the run, so the click, the text and the deletion
    // have to be handled before it.
    event.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&event);
  }
  void applicationDidEnterBackground() override {}
  void applicationWillEnterForeground() override {}
  void keyBackClicked() override {
    // The text is copied before the director ends, so the test can read it without touching the
    // field again.
    m_typed = m_field->getString();
    ++m_backs;
    Director::sharedDirector()->end();
  }

  int m_presses = 0;
  int m_backs = 0;
  std::string m_typed;

 private:
  TextFieldTTF* m_field = nullptr;
};

TEST_F(SdlBackendTest, TheFrameLoopTurnsMouseKeysAndTextIntoEngineInput) {
  // The test holds its own reference, so the counters can still be read after the run has ended.
  auto* application = new ScriptedApplication();
  SdlRunOptions options;
  options.width = kWidth;
  options.height = kHeight;
  options.seconds = 5;  // a safety net: the back key ends the run
  options.hidden = true;
  EXPECT_EQ(runSdlApplication(*application, options), 0);
  EXPECT_EQ(application->m_presses, 1);
  // Running into the time limit would leave this at 0, so it also proves that the back key ended
  // the run.
  EXPECT_EQ(application->m_backs, 1);
  // "ab" was typed and the backspace took one character away.
  EXPECT_EQ(application->m_typed, "a");
  application->release();
}

}  // namespace
