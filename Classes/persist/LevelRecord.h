#pragma once

#include <string>
#include <vector>

/// The saved running level of one level number: the signed record
/// "Level<n>", every field a decimal integer. It holds the level's best score,
/// the game in progress (score, enemy counters, hand, storage, the 36 cells),
/// how often six props may still be bought with gold, the three side tasks,
/// and, after those, what a resumed game needs to go on exactly as the
/// interrupted one would have (moves, power, the tool chance divisors).
///
/// Records written before the last four fields existed, and the default
/// record, end after the tasks; their missing fields read as 0.
class LevelRecord {
 public:
  enum Field {
    kBestScore = 0,
    kScore = 1,  ///< score of the game in progress; 0 means no game in progress
    kGeneralNum = 2,  ///< Generals put on the board in this game
    kTaoistNum = 3,  ///< Taoists put on the board in this game
    kHand = 4,
    kStorage = 5,  ///< 0 is an empty storage
    kFirstCell = 6,  ///< cell (x, y) is field kFirstCell + x * 6 + y
    kFirstAllowance = 42,  ///< gold purchases left of props 0..5, fields 42..47
    kFirstTask = 48,  ///< three slots of kTaskFields fields
    kMoves = 63,  ///< moves committed in this game
    kPower = 64,
    kToolChance8 = 65,  ///< 0 (absent) stands for the level-start divisor 1
    kToolChance3 = 66,  ///< 0 (absent) stands for the level-start divisor 1
    kFieldCount = 67
  };

  /// Field order within a task slot.
  enum TaskField { kTaskType = 0, kTaskUnit = 1, kTaskNeed = 2, kTaskReward = 3, kTaskProgress = 4 };

  static constexpr int kCellCount = 36;
  static constexpr int kAllowanceCount = 6;
  static constexpr int kStartAllowance = 5;
  static constexpr int kTaskSlots = 3;
  static constexpr int kTaskFields = 5;
  /// Every field of an empty task slot.
  static constexpr int kNoTask = -1;
  /// Fields of the default record (and of records from before the last four).
  static constexpr int kDefaultFieldCount = 63;

  /// "Level<level>".
  static std::string key(int level);

  /// "0", 41 times "|0", 6 times "|5", 15 times "|-1".
  static std::string defaultValue();

  /// Reads and checks the record of `level`; when it is missing or empty the
  /// default record is stored first and read instead. `value` is "" when the
  /// store cannot be read (or the record failed its check and the store was
  /// cleared, and the default could not be written either).
  static void readOrCreate(int level, std::string& value);

  /// Stores the default record when the record of `level` is missing or empty.
  static bool createIfMissing(int level);

  /// The `kFieldCount` numbers of a value; a missing field reads as 0.
  static std::vector<int> numbers(const std::string& value);

  /// Joins the numbers with "|" and stores them signed under the level's key.
  static bool store(int level, const std::vector<int>& numbers);

  /// Sets the gold-purchase allowances of the six props back to 5 in one
  /// write; false when the record cannot be read.
  static bool restartAllowances(int level);

  /// Sets the saved score to 0, so that the next start of the level begins a
  /// new game; false when the record cannot be read.
  static bool forgetGameInProgress(int level);
};
