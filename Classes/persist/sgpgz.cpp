/*
 * Keeps records as "|"-separated fields, signed with an MD5 digest over the text plus a salt, and
 * reads or changes single fields by index. A read takes the stored text from the preferences,
 * checks and strips the digest, and hands the bare value to the field functions; a failed check
 * clears the whole store. A change reads the record, replaces one field, signs the result and
 * stores it. Store access goes through one recursive lock, which a caller can hold over several
 * steps.
 */
#include "persist/sgpgz.h"

#include <climits>
#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/base/Utf8.h"
#include "persist/MD5.h"
#include "persist/SharedPreferences.h"

#ifndef KOB_RECORD_SALT_CODES
#error "KOB_RECORD_SALT_CODES (the two character codes of the record salt) comes from the build"
#endif

namespace {

/// The salt as the build gave it: two printable ASCII characters, never "|".
constexpr char kSalt[] = {KOB_RECORD_SALT_CODES, '\0'};
// The size counts the closing zero, so 3 means exactly two codes from the build; another number
// stops compilation.
static_assert(sizeof kSalt == 3, "the record salt is two characters");

constexpr char kSeparator = '|';
constexpr std::size_t kDigestLength = 32;
/// The separator before the digest and the digest itself.
constexpr std::size_t kSignatureLength = kDigestLength + 1;

// An empty field, or one without a leading number, reads as 0.
int64_t leadingNumber(const std::string& field) {
  // strtoll saturates instead of overflowing, and stops at the first non-digit.
  return std::strtoll(field.c_str(), nullptr, 10);
}

// Pins instead of wrapping: 3000000000 becomes INT_MAX, not a negative number.
int clampToInt(int64_t number) {
  if (number > INT_MAX) return INT_MAX;
  if (number < INT_MIN) return INT_MIN;
  return static_cast<int>(number);
}

/// Replaces field `index` in place; false (nothing changed) when the text
/// would break the record or the index is not a field.
/// `where` names the caller and the record for the log; the text itself is
/// never logged, it may be a password.
bool replaceField(std::string& value, int index, const std::string& text, const std::string& where) {
  if (text.find(kSeparator) != std::string::npos) {
    engine::log("%s field %d: refused a text containing '|'", where.c_str(), index);
    return false;
  }
  std::vector<std::string> fields = sgpgz::splitFields(value);
  // The sign is tested before the cast, which would turn -1 into a huge index. An empty value has
  // no fields, so every index is refused.
  if (index < 0 || static_cast<std::size_t>(index) >= fields.size()) {
    engine::log("%s: no field %d (%zu fields), nothing changed", where.c_str(), index, fields.size());
    return false;
  }
  fields[static_cast<std::size_t>(index)] = text;
  value = sgpgz::joinFields(fields);
  return true;
}

}  // namespace

// Recursive because AlterData holds it while the read and the write it calls lock again; a plain
// mutex would deadlock there. Keep the result in a named variable: a discarded one unlocks at
// once.
std::unique_lock<std::recursive_mutex> sgpgz::lockRecords() {
  static std::recursive_mutex s_recordMutex;
  return std::unique_lock<std::recursive_mutex>(s_recordMutex);
}

// The salt enters the hash but not the stored text. With a different salt, existing records fail
// their check and the store is cleared.
std::string sgpgz::signatureOf(const std::string& value) { return MD5::hexDigest(value + kSalt); }

// Empty fields are kept: "a||b" gives "a", "" and "b". Only an empty value gives no fields at all.
std::vector<std::string> sgpgz::splitFields(const std::string& value) {
  std::vector<std::string> fields;
  if (value.empty()) return fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = value.find(kSeparator, start);
    if (end == std::string::npos) {
      fields.push_back(value.substr(start));
      return fields;
    }
    fields.push_back(value.substr(start, end - start));
    start = end + 1;
  }
}

std::string sgpgz::joinFields(const std::vector<std::string>& fields) {
  std::string value;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) value += kSeparator;
    value += fields[i];
  }
  return value;
}

// An absent or empty record is a success with an empty `out`, so callers needing fields must count
// them. On false, `out` is left as it was.
bool sgpgz::KobGetStringByDecipher(const std::string& key, std::string& out) {
  auto lock = lockRecords();
  std::string stored;
  if (!kob::SharedPreferences::getString(key, "", stored)) return false;
  if (stored.empty()) {
    out.clear();
    return true;
  }
  // Guards the unsigned subtraction below. For the value "1|0" the stored text has 3 + 33 = 36
  // characters: the separator sits at 3, the digest at 4 to 35.
  bool intact = stored.size() >= kSignatureLength;
  std::string value;
  if (intact) {
    const std::size_t valueLength = stored.size() - kSignatureLength;
    value = stored.substr(0, valueLength);
    // A record written here always has "|" before its digest; any other
    // character there is an edit like any other.
    intact = stored[valueLength] == kSeparator &&
             stored.compare(valueLength + 1, kDigestLength, signatureOf(value)) == 0;
  }
  if (!intact) {
    engine::log("Record %s failed its check (%zu characters): clearing the store", key.c_str(), stored.size());
    kob::SharedPreferences::clear();
    return false;
  }
  out = value;
  return true;
}

// Signs `value` in place, so the caller's string ends with the digest even when the store refuses
// it. Saving that string again would leave the first digest behind as an extra field.
bool sgpgz::KobPutStringByEncrypt(const std::string& key, std::string& value) {
  auto lock = lockRecords();
  const std::string digest = signatureOf(value);
  value += kSeparator;
  value += digest;
  return kob::SharedPreferences::putString(key, value);
}

bool sgpgz::GetStringByString(const std::string& value, int index, std::string& out) {
  const std::vector<std::string> fields = splitFields(value);
  if (index < 0 || static_cast<std::size_t>(index) >= fields.size()) {
    out.clear();
    return false;
  }
  out = fields[static_cast<std::size_t>(index)];
  return true;
}

// A missing field and a stored 0 both give 0; only the return value tells them apart.
bool sgpgz::GetInt64ByString(const std::string& value, int index, int64_t& out) {
  std::string field;
  const bool found = GetStringByString(value, index, field);
  out = found ? leadingNumber(field) : 0;
  return found;
}

bool sgpgz::GetIntByString(const std::string& value, int index, int& out) {
  int64_t number = 0;
  const bool found = GetInt64ByString(value, index, number);
  out = clampToInt(number);
  return found;
}

// The read's result can be ignored: after a failure `value` is still empty, so the lookup clears
// `out` and returns false.
bool sgpgz::GetStringByKey(const std::string& key, int index, std::string& out) {
  std::string value;
  KobGetStringByDecipher(key, value);
  return GetStringByString(value, index, out);
}

bool sgpgz::GetIntByKey(const std::string& key, int index, int& out) {
  std::string value;
  KobGetStringByDecipher(key, value);
  return GetIntByString(value, index, out);
}

bool sgpgz::GetInt64ByKey(const std::string& key, int index, int64_t& out) {
  std::string value;
  KobGetStringByDecipher(key, value);
  return GetInt64ByString(value, index, out);
}

bool sgpgz::AlterStringData(std::string& value, int index, const std::string& text) {
  return replaceField(value, index, text, "AlterStringData");
}

bool sgpgz::AlterStringData(std::string& value, int index, int number) {
  return AlterStringData(value, index, std::to_string(number));
}

bool sgpgz::AlterStringData(std::string& value, int index, long number) {
  return AlterStringData(value, index, std::to_string(number));
}

bool sgpgz::AlterData(const std::string& key, int index, const std::string& text) {
  // Held from read to write, so that another thread's change cannot land between them and be
  // overwritten.
  auto lock = lockRecords();
  std::string value;
  if (!KobGetStringByDecipher(key, value)) {
    engine::log("AlterData key %s field %d: record unreadable, nothing written", key.c_str(), index);
    return false;
  }
  if (!replaceField(value, index, text, "AlterData key " + key)) return false;
  return KobPutStringByEncrypt(key, value);
}

bool sgpgz::AlterData(const std::string& key, int index, int number) {
  return AlterData(key, index, std::to_string(number));
}

bool sgpgz::AlterData(const std::string& key, int index, long number) {
  return AlterData(key, index, std::to_string(number));
}

int sgpgz::countTextSize(const std::string& text) { return engine::utf8CharacterCount(text); }

// Equal counts mean single-byte characters only, with up to 12 allowed. One multi-byte character
// lowers the limit to 6 for the whole text; an empty text passes.
bool sgpgz::isLengthFix(const std::string& text) {
  const std::size_t bytes = text.size();
  const auto characters = static_cast<std::size_t>(countTextSize(text));
  if (bytes == characters) return bytes <= 12;
  return characters <= 6;
}
