#pragma once

#include <optional>
#include <set>
#include <string>

#include "Report.h"
#include "data/KobIniFile.h"

namespace datacheck {

/// Two whole numbers read from "{a,b}", as the game truncates them.
struct WholePair {
  int first = 0;
  int second = 0;
};

/// One section of a data file as the game's reader holds it. Checks read keys
/// through it and it reports each problem with the file, section and key; the
/// keys no check read are the ones the game never reads either.
class SectionReader {
 public:
  SectionReader(const std::string& file, const std::string& section, const kob::KobIniFile::Section& keys,
                Report& report);

  /// The value, marked as read; null when the key is absent (not reported).
  const std::string* find(const std::string& key);
  /// The value, marked as read; null after reporting the key missing.
  const std::string* require(const std::string& key);

  /// A required whole number of at least `minimum`.
  std::optional<int> wholeNumber(const std::string& key, int minimum);
  /// A required "{a,b}" of whole numbers.
  std::optional<WholePair> wholePair(const std::string& key);
  /// A present value "{x,y}" of numbers, read as the game reads a point.
  bool checkPoint(const std::string& key, const std::string& value, float& x, float& y);
  /// A present decimal number, read as the game reads a float.
  std::optional<double> decimal(const std::string& key, const std::string& value);
  /// A required text that is not empty.
  const std::string* nonEmpty(const std::string& key);

  void error(const std::string& key, const std::string& message);
  void warning(const std::string& key, const std::string& message);
  /// Warns once per key that no check read; `why` says what the game reads instead.
  void warnUnreadKeys(const std::string& why);

  const std::string& name() const { return m_section; }

 private:
  std::string m_file;
  std::string m_section;
  const kob::KobIniFile::Section& m_keys;
  Report& m_report;
  std::set<std::string> m_read;
};

}  // namespace datacheck
