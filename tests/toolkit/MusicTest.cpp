// One switch governs music and effects; the logo's tune sets everything up
// whatever the switch says.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShellFixture.h"
#include "rules/GameState.h"
#include "toolkit/Music.h"

namespace {

using shelltest::ShellTest;

class MusicTest : public ShellTest {
 protected:
  void TearDown() override {
    setMusic(false);
    ShellTest::TearDown();
  }

  /// The sound calls since the last look, as "call file" with the file's
  /// name only.
  std::vector<std::string> heard() {
    // Reading also empties the log, so a bare heard() before a step throws away what the
    // preparation caused, and the next one returns just that step's calls.
    std::vector<std::string> lines;
    for (const engine::SoundRecord& record : runner().backend().soundLog()) {
      // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is
      // kept.
      const std::string name = record.path.substr(record.path.find_last_of('/') + 1);
      lines.push_back(name.empty() ? record.call : record.call + " " + name);
    }
    runner().backend().clearRecords();
    return lines;
  }
};

// Compared as a whole list, so the order counts as well: volumes first, then effects, then music.
const std::vector<std::string> kLogoSetUp = {
    "setEffectsVolume 1.000000",  "setMusicVolume 0.800000",  "preloadEffect gameClick.ogg",
    "preloadEffect click.ogg",    "preloadEffect fail.ogg",   "preloadEffect pass.ogg",
    "preloadEffect levelUp.ogg",  "preloadMusic bgm.ogg",     "preloadMusic begin.ogg",
    "preloadMusic logo.ogg",
};

TEST_F(MusicTest, LogoTuneSetsUpEverySoundEvenWithMusicOff) {
  setMusic(false);
  heard();
  Music::playLogoBGM();
  EXPECT_EQ(heard(), kLogoSetUp);

  // The set-up is expected in full a second time, followed by the tune. The log is not emptied
  // after setMusic, so this also relies on the switch itself making no sound call.
  setMusic(true);
  Music::playLogoBGM();
  std::vector<std::string> expected = kLogoSetUp;
  expected.push_back("playMusic logo.ogg");
  EXPECT_EQ(heard(), expected);
  EXPECT_FALSE(runner().backend().isMusicLooping()) << "the logo tune plays once";
}

// Every sound is tried with the switch off and then on. Three of them first stop the effects still
// running, and with the switch off even that stop must be missing from the log.
TEST_F(MusicTest, EachSoundPlaysOnlyWithTheSwitchOn) {
  const struct {
    const char* name;
    void (*play)();
    std::vector<std::string> whenOn;
    bool looped;
  } sounds[] = {
      {"title tune", Music::playBeginBGM, {"playMusic begin.ogg"}, true},
      {"game tune", Music::playBGM, {"playMusic bgm.ogg"}, true},
      {"menu click", Music::playClickMenuEffect, {"playEffect click.ogg"}, false},
      {"board tap", Music::playGameClickEffect, {"stopAllEffects", "playEffect gameClick.ogg"}, false},
      {"level up", Music::playLevelUpEffect, {"playEffect levelUp.ogg"}, false},
      {"passed", Music::playPassMusic, {"stopAllEffects", "playEffect pass.ogg"}, false},
      {"failed", Music::playFailMusic, {"stopAllEffects", "playEffect fail.ogg"}, false},
  };
  for (const auto& sound : sounds) {
    SCOPED_TRACE(sound.name);
    setMusic(false);
    heard();
    sound.play();
    EXPECT_EQ(heard(), std::vector<std::string>{});
    setMusic(true);
    heard();
    sound.play();
    EXPECT_EQ(heard(), sound.whenOn);
    // Looping is checked for the two tunes alone; the false rows make no claim about it.
    if (sound.looped) {
      EXPECT_TRUE(runner().backend().isMusicLooping());
    }
  }
}

TEST_F(MusicTest, SwitchingOnStartsTheGameTuneAndOffSilencesEverything) {
  setMusic(false);
  heard();
  Music::changeMusicState();
  EXPECT_TRUE(GameState::sharedGameState()->getMusicState());
  EXPECT_EQ(heard(), std::vector<std::string>{"playMusic bgm.ogg"}) << "on any screen, also the main menu";
  EXPECT_TRUE(runner().backend().isMusicLooping());

  Music::changeMusicState();
  EXPECT_FALSE(GameState::sharedGameState()->getMusicState());
  // Effects are stopped as well as music, since one switch governs both.
  EXPECT_EQ(heard(), (std::vector<std::string>{"stopAllEffects", "stopMusic"}));
  EXPECT_FALSE(runner().backend().isMusicPlaying());
}

}  // namespace
