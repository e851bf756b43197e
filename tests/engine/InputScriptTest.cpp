// Input scripts: what a line may say, and how the player plays it into the
// running scene (waiting for the game to be idle, touches in design space).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/InputScriptLine.h"
#include "engine/InputScriptPlayer.h"
#include "engine/InputScriptSource.h"
#include "engine/Layer.h"
#include "engine/Touch.h"
#include "engine/base/BusyMarks.h"
#include "engine/base/Create.h"

namespace {

using engine::InputScriptLine;
using engine::InputScriptPlayer;
using engine::InputScriptSource;
using engine::Point;
using Kind = InputScriptLine::Kind;

// Each line is parsed as number 7, and a refusal must mention that number in its error text.
TEST(InputScriptLineTest, LinesAreReadOrRefusedWithTheirNumber) {
  struct Case {
    const char* line;
    bool ok;
    Kind kind;
  };
  // The kind is compared only for accepted lines; in refused ones it just fills the field. Among
  // the refused are "nan", which number parsers commonly accept, words after a complete command,
  // and shot names with a path or a leading dot.
  const std::vector<Case> cases = {
      {"tap 400 240", true, Kind::Tap},      {"  cell 0 5 ", true, Kind::Cell},
      {"close", true, Kind::Close},          {"key back", true, Kind::KeyBack},
      {"text Ann Lee", true, Kind::Text},    {"wait 0.5", true, Kind::Wait},
      {"shot board_1", true, Kind::Shot},    {"tap 400", false, Kind::Tap},
      {"tap x 3", false, Kind::Tap},         {"cell 1.5 2", false, Kind::Cell},
      {"key home", false, Kind::KeyBack},    {"wait -1", false, Kind::Wait},
      {"wait nan", false, Kind::Wait},       {"shot ../../etc/x", false, Kind::Shot},
      {"shot .hidden", false, Kind::Shot},   {"jump 3", false, Kind::Tap},
      {"text", false, Kind::Text},           {"close now", false, Kind::Close},
      {"press 10015", true, Kind::Press},        {"press", false, Kind::Press},
      {"press start", false, Kind::Press},   {"press 3 4", false, Kind::Press},
  };
  for (const Case& c : cases) {
    std::string error;
    std::optional<InputScriptLine> line = InputScriptLine::parse(c.line, 7, error);
    EXPECT_EQ(line.has_value(), c.ok) << c.line;
    if (c.ok && line) {
      EXPECT_EQ(line->kind, c.kind) << c.line;
    } else {
      EXPECT_NE(error.find("line 7"), std::string::npos) << "the error names the line: " << error;
    }
  }
  std::string error;
  EXPECT_FALSE(InputScriptLine::parse("   ", 1, error));
  EXPECT_FALSE(InputScriptLine::parse("# a comment", 2, error));
  // Blank lines and comments also give no line, but they leave the error empty. That is how a
  // caller tells a line to skip from a bad one.
  EXPECT_TRUE(error.empty());
  // Outer blanks are cut while the one inside the name stays.
  EXPECT_EQ(InputScriptLine::parse("text  Ann Lee ", 3, error)->text, "Ann Lee");
}

/// Takes every touch and remembers where it began and ended (GL space).
class TouchLog : public engine::Layer {
 public:
  static TouchLog* create() { return engine::create<TouchLog>(); }
  // Touches and the back key are switched on separately, and the tests need both.
  bool init() override {
    if (!engine::Layer::init()) return false;
    setTouchEnabled(true);
    setKeypadEnabled(true);
    return true;
  }
  // Returning true claims the touch for this layer.
  bool touchBegan(engine::Touch* touch) override {
    began.push_back(touch->getLocation());
    return true;
  }
  void touchEnded(engine::Touch* touch) override { ended.push_back(touch->getLocation()); }
  void keyBackClicked() override { ++backKeys; }
  std::vector<Point> began;
  std::vector<Point> ended;
  int backKeys = 0;
};

class InputScriptPlayerTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    m_log = TouchLog::create();
    m_scene->addChild(m_log);
    // Lets the new layer take part in one frame before a script sends it input.
    m_runner.frame();
  }
  // The busy mark is kept outside the fixture, under its address. One test ends while still marked
  // busy, and without this the mark would hold up the players of later tests.
  void TearDown() override { engine::markIdle(this); }

  /// Frames of 1/60 s until the player stops running, at most `frames`.
  InputScriptPlayer::State play(InputScriptPlayer& player, int frames = 600, double wallPerFrame = 1.0 / 60.0) {
    InputScriptPlayer::State state = InputScriptPlayer::State::Running;
    for (int i = 0; i < frames && state == InputScriptPlayer::State::Running; ++i) {
      // The player acts before the frame, so a frame also follows the call that returns the final
      // state.
      state = player.beforeFrame(wallPerFrame, 1.0 / 60.0);
      m_runner.frame();
    }
    return state;
  }

  TouchLog* m_log = nullptr;
};

TEST_F(InputScriptPlayerTest, TapsLandAtTheirDesignPointsAndCellsAtTheBoardsCentres) {
  // Twice the 800 by 480 size that is set again at the end, so design points come out doubled.
  engine::Director::sharedDirector()->setFrameSize(engine::Size(1600, 960));
  std::unique_ptr<InputScriptSource> source =
      InputScriptSource::fromText("tap 100 50\n\ncell 2 3\nkey back\npress 7\n");
  InputScriptPlayer::Hooks hooks;
  // The hooks answer in design units and weigh x and y differently, so swapped arguments would
  // show. Cell (2,3) gives (20,60), which the window doubles to (40,120); button 7 gives (7,14)
  // and lands at (14,28).
  hooks.cellCentre = [](int x, int y) { return std::optional<Point>(Point(10.0f * x, 20.0f * y)); };
  hooks.buttonCentre = [](int tag) { return std::optional<Point>(Point(tag, 2.0f * tag)); };
  InputScriptPlayer player(*source, hooks);
  EXPECT_EQ(play(player), InputScriptPlayer::State::Finished);
  // Stops the test here if taps are lacking, as the next lines index into the list.
  ASSERT_GE(m_log->began.size(), 2u);
  EXPECT_EQ(m_log->began[0], Point(200, 100)) << "design units scale to the window";
  EXPECT_EQ(m_log->ended[0], Point(200, 100));
  EXPECT_EQ(m_log->began[1], Point(40, 120));
  EXPECT_EQ(m_log->backKeys, 1);
  ASSERT_EQ(m_log->began.size(), 3u);
  EXPECT_EQ(m_log->began[2], Point(14, 28)) << "a pressed button is tapped at its centre";
  // The blank line in the script is not counted.
  EXPECT_EQ(player.linesPlayed(), 4);
  // The director is shared between tests, so the size has to be put back.
  engine::Director::sharedDirector()->setFrameSize(engine::Size(800, 480));
}

TEST_F(InputScriptPlayerTest, ALineWaitsWhileTheGameIsBusyAndFailsAfterTheTimeout) {
  std::unique_ptr<InputScriptSource> source = InputScriptSource::fromText("tap 10 10\ntap 20 20\n");
  // The last argument is the time in seconds that a line may wait for the game to become idle.
  InputScriptPlayer player(*source, {}, 1.0);
  engine::markBusy(this);
  // Thirty frames are 0.5 s, half of the allowed wait, so the player has not given up yet.
  EXPECT_EQ(play(player, 30), InputScriptPlayer::State::Running);
  EXPECT_TRUE(m_log->began.empty()) << "nothing is touched while a screen is busy";
  engine::markIdle(this);
  // Two frames are just enough for the first tap, which leaves the second line to meet the busy
  // game below.
  EXPECT_EQ(play(player, 2), InputScriptPlayer::State::Running) << "down, then up";
  EXPECT_EQ(m_log->began.size(), 1u);

  engine::markBusy(this);
  // Up to 600 frames, or 10 s, are allowed here, so the 1 s limit is what ends the run.
  EXPECT_EQ(play(player), InputScriptPlayer::State::Failed);
  EXPECT_NE(player.error().find("line 2 \"tap 20 20\""), std::string::npos) << player.error();
  EXPECT_NE(player.error().find("busy for 1 s"), std::string::npos) << player.error();
}

TEST_F(InputScriptPlayerTest, WaitsRunFrameTimeAndMissingTargetsFail) {
  std::unique_ptr<InputScriptSource> source = InputScriptSource::fromText("wait 0.5\ntap 1 1\ncell 0 0\n");
  // Without hooks nothing can give a cell's centre, which makes the third line fail.
  InputScriptPlayer player(*source, {});
  EXPECT_EQ(play(player, 20), InputScriptPlayer::State::Running);
  EXPECT_TRUE(m_log->began.empty()) << "a third of the wait has run";
  EXPECT_EQ(play(player), InputScriptPlayer::State::Failed);
  // The tap after the wait was still played before the cell line failed.
  EXPECT_EQ(m_log->began.size(), 1u);
  EXPECT_NE(player.error().find("line 3"), std::string::npos);
  EXPECT_NE(player.error().find("no board cell (0, 0)"), std::string::npos) << player.error();
}

TEST_F(InputScriptPlayerTest, ABadLineStopsTheScriptBeforeItIsPlayed) {
  std::unique_ptr<InputScriptSource> source = InputScriptSource::fromText("tap 1 1\nfly 3\ntap 2 2\n");
  InputScriptPlayer player(*source, {});
  EXPECT_EQ(play(player), InputScriptPlayer::State::Failed);
  // The first tap was played and the third line was not: a bad line is reported when the player
  // reaches it, not in advance.
  EXPECT_EQ(m_log->began.size(), 1u);
  EXPECT_NE(player.error().find("line 2 \"fly 3\""), std::string::npos) << player.error();
}

TEST(InputScriptSourceTest, AFolderOrAMissingFileIsNoScript) {
  std::string error;
  // On Linux a folder can be opened for reading like a file, so it needs a refusal of its own.
  EXPECT_EQ(InputScriptSource::fromFile("/tmp", error), nullptr);
  EXPECT_NE(error.find("/tmp"), std::string::npos);
  EXPECT_EQ(InputScriptSource::fromFile("/nonexistent/script.txt", error), nullptr);
}

}  // namespace
