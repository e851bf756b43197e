#pragma once

#include <string>

class PlayerState;

/// What start-up reads from "User" besides the profile itself.
struct ProfileFlags {
  bool musicOn = true;
  bool ladyBought = false;  ///< the first purchasable character is owned
  bool manBought = false;  ///< the second purchasable character is owned
  long strengthClock = 0;  ///< seconds since 1970 (UTC) from which strength regrows
};

/// The player's lasting profile: the signed record "User", its start-up
/// (first run, migration, period resets) and the fields the game writes as a
/// whole. Field 9, the password, is only ever stored in the protected form of
/// the host's credential storage.
class UserRecord {
 public:
  /// Field indexes of "User".
  enum Field {
    kIntroStage = 0,
    kMusic = 1,
    kScene = 2,
    kBlockStyle = 3,
    kFinishedLevel = 4,
    kStrengthClock = 5,  ///< 0 stands for the next start-up's time
    kGold = 6,
    kStrength = 7,
    kAccount = 8,
    kPassword = 9,
    kNickName = 10,
    kFirstOwnedItem = 11,  ///< owned flags of store items 10..17 in fields 11..18
    kLadyOwned = 17,
    kManOwned = 18,
    kPhoto = 19,
    kBestScorePlayer = 20,  ///< player id that the best score of "Level2" belongs to
    kDayStamp = 21,
    kDayBest = 22,
    kWeekStamp = 23,
    kWeekBest = 24,
    kMonthStamp = 25,
    kMonthBest = 26,
    kFieldCount = 27
  };

  static const char* const kKey;  ///< "User"

  /// Start-up before the profile is loaded: writes the first-run records when
  /// the store is new or was wiped, extends an old "User" to all its fields,
  /// and starts new day, week and month periods by the clock. Ends with a
  /// "User" of all its fields even when a record fails its check on the way.
  /// false when the store cannot be reached or refuses a write; a refused
  /// write leaves the store as it was (it is never taken for damage).
  static bool prepareStore();

  /// Fills the profile and `flags` from "User" (first-run values if it cannot
  /// be read). A strength clock of 0 becomes the current time.
  static bool loadProfile(PlayerState& player, ProfileFlags& flags);

  /// Level save of the endless level: raises the day, week and month best
  /// scores to `score`, or starts a new period with it.
  static bool recordEndlessScore(int score);

  /// Level save of any level: gold, strength, strength clock and finished level.
  static bool saveLevelProgress(int gold, int strength, long strengthClock, int finishedLevel);
  /// Both of the above in one write of the record, as the endless level's
  /// save needs them: one disk flush instead of two.
  static bool saveEndlessLevelProgress(int score, int gold, int strength, long strengthClock, int finishedLevel);

  /// The music switch, field 1.
  static bool setMusic(bool on);
  /// The highest unlocked level, field 4.
  static bool setFinishedLevel(int level);

  /// The account for automatic sign-in ("" when there is none).
  static std::string account();
  /// The password for automatic sign-in, revealed ("" when there is none).
  static std::string password();
  static bool setAccount(const std::string& account);
  /// Stores the password protected; writes nothing when it cannot be protected.
  static bool setPassword(const std::string& password);
  /// Both sign-in fields in one record write.
  static bool setCredentials(const std::string& account, const std::string& password);

 private:
  /// How a start-up step on "User" ended.
  enum class Outcome {
    DONE,
    DAMAGED,  ///< the record failed its check or lacks fields: the store is rebuilt
    NOT_STORED,  ///< the store refused the write: nothing is rebuilt
  };

  static bool writeFirstRun();
  static Outcome extendToAllFields();
  static Outcome startNewPeriods();
  static bool isComplete();  ///< "User" reads back with every field
  static void protectPlainPassword();
  /// The stored form of `password` ("" stays ""); false when it cannot be protected.
  static bool protectedForm(const std::string& password, std::string& out);
};
