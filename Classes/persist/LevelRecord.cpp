/*
 * Builds, reads and rewrites the per-level records as lists of integers joined with "|". The text
 * passes through the sgpgz calls for storing and reading, while this code decides which field
 * holds what. Methods that read a record and then write it hold the record lock across both steps,
 * so the decision and the write belong together.
 */
#include "persist/LevelRecord.h"

#include "persist/sgpgz.h"

std::string LevelRecord::key(int level) { return "Level" + std::to_string(level); }

std::string LevelRecord::defaultValue() {
  std::string value = "0";
  // Starts at 1 because the text already holds field 0, which has no separator before it.
  for (int field = 1; field < kDefaultFieldCount; ++field) {
    if (field < kFirstAllowance) {
      value += "|0";
    } else if (field < kFirstTask) {
      value += "|" + std::to_string(kStartAllowance);
    } else {
      value += "|" + std::to_string(kNoTask);
    }
  }
  return value;
}

void LevelRecord::readOrCreate(int level, std::string& value) {
  auto lock = sgpgz::lockRecords();
  value.clear();
  sgpgz::KobGetStringByDecipher(key(level), value);
  if (!value.empty()) return;
  std::string created = defaultValue();
  if (!sgpgz::KobPutStringByEncrypt(key(level), created)) return;
  // Reads back what was stored instead of handing out `created`, so `value` stays empty when the
  // write fails.
  sgpgz::KobGetStringByDecipher(key(level), value);
}

bool LevelRecord::createIfMissing(int level) {
  auto lock = sgpgz::lockRecords();
  std::string value;
  if (!sgpgz::KobGetStringByDecipher(key(level), value)) {
    // A record that failed its check cleared the store: it is missing now.
    if (!sgpgz::KobGetStringByDecipher(key(level), value)) return false;
  }
  if (!value.empty()) return true;
  std::string created = defaultValue();
  return sgpgz::KobPutStringByEncrypt(key(level), created);
}

std::vector<int> LevelRecord::numbers(const std::string& value) {
  // Split once: reading each field from the whole value would split it per field.
  const std::vector<std::string> fields = sgpgz::splitFields(value);
  // The size is fixed at 67 and zero-filled: a 63-field record leaves entries 63 to 66 at 0, and
  // fields past the 67th are ignored.
  std::vector<int> numbers(kFieldCount, 0);
  for (size_t field = 0; field < numbers.size() && field < fields.size(); ++field) {
    sgpgz::GetIntByString(fields[field], 0, numbers[field]);
  }
  return numbers;
}

bool LevelRecord::store(int level, const std::vector<int>& numbers) {
  std::vector<std::string> fields;
  fields.reserve(numbers.size());
  for (int number : numbers) fields.push_back(std::to_string(number));
  std::string value = sgpgz::joinFields(fields);
  return sgpgz::KobPutStringByEncrypt(key(level), value);
}

bool LevelRecord::restartAllowances(int level) {
  auto lock = sgpgz::lockRecords();
  std::string value;
  if (!sgpgz::KobGetStringByDecipher(key(level), value) || value.empty()) return false;
  for (int prop = 0; prop < kAllowanceCount; ++prop) {
    // Changes only the local text, so a failure on a later prop returns with the stored record
    // untouched.
    if (!sgpgz::AlterStringData(value, kFirstAllowance + prop, kStartAllowance)) return false;
  }
  return sgpgz::KobPutStringByEncrypt(key(level), value);
}

bool LevelRecord::forgetGameInProgress(int level) { return sgpgz::AlterData(key(level), kScore, 0); }
