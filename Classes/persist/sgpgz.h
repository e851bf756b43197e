#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

/// Signed records in the preference store. A record is one preference string:
/// its fields joined by "|", then "|" and the MD5 of the value followed by the
/// record salt, as 32 lower-case hex digits. A record that fails its check
/// clears the whole store, so a hand-edited profile falls back to a first run.
///
/// A field never contains "|": the writers refuse such a text instead of
/// letting it shift the fields after it. An index at or past the last field
/// reads as "" or 0 and cannot be written.
///
/// Every record read and write holds one store-wide lock, so concurrent field
/// changes of the same record never lose one another.
class sgpgz {
 public:
  /// Reads the record `key` and checks its signature. true: `out` holds the
  /// value ("" when the record is absent or empty). false: the store could not
  /// be read, or the record failed its check and the whole store was cleared;
  /// `out` keeps what it held.
  static bool KobGetStringByDecipher(const std::string& key, std::string& out);
  /// Appends "|" and the signature to `value` (the caller's text changes) and
  /// stores it under `key`. Returns what the store answered.
  static bool KobPutStringByEncrypt(const std::string& key, std::string& value);

  /// Field `index` of a value already read; "" (and false) when there is none.
  static bool GetStringByString(const std::string& value, int index, std::string& out);
  /// Field `index` as a leading decimal number ("12abc" is 12, "" is 0);
  /// 0 (and false) when there is no such field.
  static bool GetIntByString(const std::string& value, int index, int& out);
  static bool GetInt64ByString(const std::string& value, int index, int64_t& out);

  /// Reads and checks the record, then gives field `index` as above.
  static bool GetStringByKey(const std::string& key, int index, std::string& out);
  static bool GetIntByKey(const std::string& key, int index, int& out);
  static bool GetInt64ByKey(const std::string& key, int index, int64_t& out);

  /// Replaces field `index` of a value in memory. Refuses (false, `value`
  /// unchanged) a text containing "|" and an index that is not a field.
  static bool AlterStringData(std::string& value, int index, const std::string& text);
  static bool AlterStringData(std::string& value, int index, int number);
  static bool AlterStringData(std::string& value, int index, long number);

  /// Reads and checks the record `key`, replaces field `index` and stores it
  /// signed again, all under the record lock. Writes nothing when the text
  /// contains "|", the index is not a field, or the record could not be read.
  static bool AlterData(const std::string& key, int index, const std::string& text);
  static bool AlterData(const std::string& key, int index, int number);
  static bool AlterData(const std::string& key, int index, long number);

  /// Number of UTF-8 characters: bytes that are not continuation bytes.
  static int countTextSize(const std::string& text);
  /// Name length rule: up to 12 single-byte characters, or up to 6
  /// characters when any character takes more than one byte.
  static bool isLengthFix(const std::string& text);

  /// The fields of a value, empty ones kept; an empty value has none.
  static std::vector<std::string> splitFields(const std::string& value);
  /// The fields joined by "|".
  static std::string joinFields(const std::vector<std::string>& fields);
  /// MD5 of value + salt, 32 lower-case hex digits.
  static std::string signatureOf(const std::string& value);

  /// Holds the record lock for a read-modify-write that spans several calls
  /// (the lock is recursive, so the calls above may be made while holding it).
  static std::unique_lock<std::recursive_mutex> lockRecords();
};
