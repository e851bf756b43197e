#include "persist/UserRecord.h"

#include <cstdint>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "persist/AchievementRecord.h"
#include "persist/PeriodStamps.h"
#include "persist/PlayerState.h"
#include "persist/SharedPreferences.h"
#include "persist/sgpgz.h"

using kob::SharedPreferences;

const char* const UserRecord::kKey = "User";

namespace {

/// Absent (-1) on a first run and after the store was wiped.
const char* const kFirstRunMarker = "01_05";
/// Absent (-1) while "User" still has only its first 21 fields.
const char* const kExtensionMarker = "06_19";

/// How the host's credential storage marks a protected text. A field 9 with
/// it that cannot be revealed (key lost, text altered) is no password at all.
const char* const kProtectedMark = "enc1:";

bool looksProtected(const std::string& stored) { return stored.rfind(kProtectedMark, 0) == 0; }

const char* const kFirstRunValue = "0|1|1|1|3|0|0|400||||1|0|0|0|0|0|0|0|1|0";
constexpr std::size_t kFirstRunFieldCount = 21;

std::string firstRunProfile() { return std::string(kFirstRunValue) + "|0|0|0|0|0|0"; }

std::size_t fieldCount(const std::string& value) { return sgpgz::splitFields(value).size(); }

/// Exactly the record's fields. More cannot come from the game, whose
/// writers refuse a "|" inside a field; they come from a record signed by
/// hand (the salt is in every build), and would shift every field after the
/// extra "|": such a record is damaged like one that fails its check.
bool hasAllFields(const std::string& value) {
  const std::size_t count = fieldCount(value);
  if (count > static_cast<std::size_t>(UserRecord::kFieldCount)) {
    engine::log("User record has %zu fields, more than its %d: taken as damaged", count, UserRecord::kFieldCount);
  }
  return count == static_cast<std::size_t>(UserRecord::kFieldCount);
}

int intField(const std::string& value, int index) {
  int number = 0;
  sgpgz::GetIntByString(value, index, number);
  return number;
}

/// One period's stamp field, its best-score field and the current stamp.
struct Period {
  int stampField;
  int bestField;
  int current;
};

/// Month, week, day: the order the level save updates them in.
std::vector<Period> periodsNow() {
  const PeriodStamps stamps = PeriodStamps::at(engine::now());
  return {{UserRecord::kMonthStamp, UserRecord::kMonthBest, stamps.month},
          {UserRecord::kWeekStamp, UserRecord::kWeekBest, stamps.week},
          {UserRecord::kDayStamp, UserRecord::kDayBest, stamps.day}};
}

/// Reads "User" for a change of several fields; false when it cannot be read
/// or lacks fields, so that nothing is written over a broken record.
bool readWholeRecord(std::string& value) {
  return sgpgz::KobGetStringByDecipher(UserRecord::kKey, value) && hasAllFields(value);
}

}  // namespace

bool UserRecord::prepareStore() {
  auto lock = sgpgz::lockRecords();
  // A record that fails its check on the way wipes the store; the second pass
  // then rebuilds it from the first-run values, so the readers after start-up
  // always find every field.
  // A write that fails (a full disk) is no damage: the store stays as it is
  // and the start goes on with what it holds.
  for (int pass = 0; pass < 2; ++pass) {
    int firstRun = -1;
    if (!SharedPreferences::getInt32(kFirstRunMarker, -1, firstRun)) return false;
    if ((firstRun == -1 || pass > 0) && !writeFirstRun()) return false;

    int extended = -1;
    if (!SharedPreferences::getInt32(kExtensionMarker, -1, extended)) return false;
    const Outcome outcome = extended == -1 ? extendToAllFields() : startNewPeriods();
    if (outcome == Outcome::NOT_STORED) {
      engine::log("User record not stored at start-up: the store stays as it is");
      return false;
    }
    if (outcome == Outcome::DONE && isComplete()) {
      protectPlainPassword();
      return true;
    }
    engine::log("User record unusable at start-up: writing the first-run records");
  }
  return false;
}

bool UserRecord::writeFirstRun() {
  if (!SharedPreferences::clear()) return false;
  std::string profile = kFirstRunValue;
  std::string achievements = AchievementRecord::kDefaultValue;
  // The marker goes last: a start interrupted before it is a first run again.
  return sgpgz::KobPutStringByEncrypt(kKey, profile) &&
         sgpgz::KobPutStringByEncrypt(AchievementRecord::kKey, achievements) &&
         SharedPreferences::putInt32(kFirstRunMarker, 0);
}

UserRecord::Outcome UserRecord::extendToAllFields() {
  std::string value;
  if (!sgpgz::KobGetStringByDecipher(kKey, value)) return Outcome::DAMAGED;
  std::size_t count = fieldCount(value);
  if (count < kFirstRunFieldCount || count > static_cast<std::size_t>(kFieldCount)) return Outcome::DAMAGED;
  // Pads up to the full count rather than appending blindly, so a start cut
  // short between the record and its marker does not add six more fields.
  for (; count < kFieldCount; ++count) value += "|0";
  const bool stored = sgpgz::KobPutStringByEncrypt(kKey, value) && SharedPreferences::putInt32(kExtensionMarker, 0);
  return stored ? Outcome::DONE : Outcome::NOT_STORED;
}

UserRecord::Outcome UserRecord::startNewPeriods() {
  std::string value;
  if (!readWholeRecord(value)) return Outcome::DAMAGED;
  for (const Period& period : periodsNow()) {
    if (intField(value, period.stampField) == period.current) continue;
    sgpgz::AlterStringData(value, period.stampField, period.current);
    sgpgz::AlterStringData(value, period.bestField, 0);
  }
  return sgpgz::KobPutStringByEncrypt(kKey, value) ? Outcome::DONE : Outcome::NOT_STORED;
}

bool UserRecord::isComplete() {
  std::string value;
  return readWholeRecord(value);
}

void UserRecord::protectPlainPassword() {
  std::string stored;
  sgpgz::GetStringByKey(kKey, kPassword, stored);
  std::string revealed;
  if (stored.empty() || looksProtected(stored) || SharedPreferences::revealSecret(stored, revealed)) return;
  std::string protectedText;
  if (!protectedForm(stored, protectedText)) return;
  sgpgz::AlterData(kKey, kPassword, protectedText);
}

bool UserRecord::loadProfile(PlayerState& player, ProfileFlags& flags) {
  std::string value;
  const bool stored = readWholeRecord(value);
  if (!stored) {
    engine::log("User record unreadable: loading the first-run profile");
    value = firstRunProfile();
  }
  std::string nickName;
  sgpgz::GetStringByString(value, kNickName, nickName);
  if (!nickName.empty()) player.setNickName(nickName);
  flags.musicOn = intField(value, kMusic) == 1;
  int64_t strengthClock = 0;
  sgpgz::GetInt64ByString(value, kStrengthClock, strengthClock);
  flags.strengthClock = strengthClock == 0 ? engine::now() : static_cast<long>(strengthClock);
  player.setStrength(intField(value, kStrength));
  player.setGold(intField(value, kGold));
  player.setHeadImage(intField(value, kPhoto));
  flags.ladyBought = intField(value, kLadyOwned) == 1;
  flags.manBought = intField(value, kManOwned) == 1;
  return stored;
}

namespace {

void raisePeriodBests(std::string& value, int score) {
  for (const Period& period : periodsNow()) {
    if (intField(value, period.stampField) == period.current) {
      if (score > intField(value, period.bestField)) sgpgz::AlterStringData(value, period.bestField, score);
    } else {
      sgpgz::AlterStringData(value, period.stampField, period.current);
      sgpgz::AlterStringData(value, period.bestField, score);
    }
  }
}

void putProgress(std::string& value, int gold, int strength, long strengthClock, int finishedLevel) {
  sgpgz::AlterStringData(value, UserRecord::kGold, gold);
  sgpgz::AlterStringData(value, UserRecord::kStrength, strength);
  sgpgz::AlterStringData(value, UserRecord::kStrengthClock, strengthClock);
  sgpgz::AlterStringData(value, UserRecord::kFinishedLevel, finishedLevel);
}

}  // namespace

bool UserRecord::recordEndlessScore(int score) {
  auto lock = sgpgz::lockRecords();
  std::string value;
  if (!readWholeRecord(value)) return false;
  raisePeriodBests(value, score);
  return sgpgz::KobPutStringByEncrypt(kKey, value);
}

bool UserRecord::saveLevelProgress(int gold, int strength, long strengthClock, int finishedLevel) {
  auto lock = sgpgz::lockRecords();
  std::string value;
  if (!readWholeRecord(value)) return false;
  putProgress(value, gold, strength, strengthClock, finishedLevel);
  return sgpgz::KobPutStringByEncrypt(kKey, value);
}

bool UserRecord::saveEndlessLevelProgress(int score, int gold, int strength, long strengthClock, int finishedLevel) {
  auto lock = sgpgz::lockRecords();
  std::string value;
  if (!readWholeRecord(value)) return false;
  raisePeriodBests(value, score);
  putProgress(value, gold, strength, strengthClock, finishedLevel);
  return sgpgz::KobPutStringByEncrypt(kKey, value);
}

bool UserRecord::setMusic(bool on) { return sgpgz::AlterData(kKey, kMusic, on ? 1 : 0); }

bool UserRecord::setFinishedLevel(int level) { return sgpgz::AlterData(kKey, kFinishedLevel, level); }

std::string UserRecord::account() {
  std::string account;
  sgpgz::GetStringByKey(kKey, kAccount, account);
  return account;
}

std::string UserRecord::password() {
  std::string stored;
  sgpgz::GetStringByKey(kKey, kPassword, stored);
  if (stored.empty()) return stored;
  std::string revealed;
  if (SharedPreferences::revealSecret(stored, revealed)) return revealed;
  if (looksProtected(stored)) {
    engine::log("User field 9 could not be revealed: no saved password");
    return "";
  }
  // Not in the protected form: the plain password of an older store, which
  // the next start-up protects.
  return stored;
}

bool UserRecord::setAccount(const std::string& account) { return sgpgz::AlterData(kKey, kAccount, account); }

bool UserRecord::setPassword(const std::string& password) {
  std::string protectedText;
  return protectedForm(password, protectedText) && sgpgz::AlterData(kKey, kPassword, protectedText);
}

bool UserRecord::setCredentials(const std::string& account, const std::string& password) {
  std::string protectedText;
  if (!protectedForm(password, protectedText)) return false;
  auto lock = sgpgz::lockRecords();
  std::string value;
  if (!readWholeRecord(value)) return false;
  if (!sgpgz::AlterStringData(value, kAccount, account) ||
      !sgpgz::AlterStringData(value, kPassword, protectedText)) {
    return false;
  }
  return sgpgz::KobPutStringByEncrypt(kKey, value);
}

bool UserRecord::protectedForm(const std::string& password, std::string& out) {
  if (password.empty()) {
    out.clear();
    return true;
  }
  if (SharedPreferences::protectSecret(password, out)) return true;
  engine::log("User field 9 not written: the credential storage could not protect the password");
  return false;
}
