/*
 * Gives the schema checks typed access to the keys of one section, and turns each failed read into
 * a finding with the file and section filled in. The typed readers go through require and find,
 * which records each key it finds in m_read; warnUnreadKeys then compares that set with the
 * section, so it must be called after the other reads. An empty result means the problem has
 * already been reported, and callers just skip the value.
 */
#include "SectionReader.h"

#include <cmath>
#include <cstdlib>

#include "ValueShapes.h"
#include "data/KobIniValue.h"
#include "data/StringConverter.h"

namespace datacheck {

// The section and the report are held by reference, so both must outlive the reader; the two names
// are copied.
SectionReader::SectionReader(const std::string& file, const std::string& section,
                             const kob::KobIniFile::Section& keys, Report& report)
    : m_file(file), m_section(section), m_keys(keys), m_report(report) {}

// The pointer leads into the section's own storage and is valid only as long as that entry exists.
// An absent key is not recorded as read.
const std::string* SectionReader::find(const std::string& key) {
  const auto found = m_keys.find(key);
  if (found == m_keys.end()) return nullptr;
  m_read.insert(key);
  return &found->second;
}

const std::string* SectionReader::require(const std::string& key) {
  const std::string* value = find(key);
  if (value == nullptr) error(key, "missing");
  return value;
}

std::optional<int> SectionReader::wholeNumber(const std::string& key, int minimum) {
  const std::string* value = require(key);
  if (value == nullptr) return std::nullopt;
  // The shape is tested before the conversion because parseInt is lenient: "12abc" has to end as
  // an error here, not as 12.
  if (!isWholeNumber(*value)) {
    error(key, "\"" + *value + "\" is not a whole number");
    return std::nullopt;
  }
  const int number = StringConverter::parseInt(*value);
  if (number < minimum) {
    error(key, std::to_string(number) + " is below " + std::to_string(minimum));
    return std::nullopt;
  }
  return number;
}

std::optional<WholePair> SectionReader::wholePair(const std::string& key) {
  const std::string* value = require(key);
  if (value == nullptr) return std::nullopt;
  engine::Point point;
  // The shape test comes first and is the stricter one: "{10,0}" passes, while "{10, 0}" is
  // refused for its space before parseIniPoint is tried.
  if (!isPointShape(*value, true) || !kob::parseIniPoint(*value, point)) {
    error(key, "\"" + *value + "\" is not {a,b} with whole numbers a and b");
    return std::nullopt;
  }
  return WholePair{static_cast<int>(point.x), static_cast<int>(point.y)};
}

// On failure x and y are left untouched, so the caller must look at the result before using them.
bool SectionReader::checkPoint(const std::string& key, const std::string& value, float& x, float& y) {
  engine::Point point;
  if (!isPointShape(value, false) || !kob::parseIniPoint(value, point)) {
    error(key, "\"" + value + "\" is not a point {x,y}");
    return false;
  }
  x = point.x;
  y = point.y;
  return true;
}

std::optional<double> SectionReader::decimal(const std::string& key, const std::string& value) {
  if (!isDecimalNumber(value)) {
    error(key, "\"" + value + "\" is not a number");
    return std::nullopt;
  }
  return std::strtod(value.c_str(), nullptr);
}

// Reports one error at most: "missing" for an absent key or "empty" for a key without text. Both
// give null.
const std::string* SectionReader::nonEmpty(const std::string& key) {
  const std::string* value = require(key);
  if (value != nullptr && value->empty()) {
    error(key, "empty");
    return nullptr;
  }
  return value;
}

void SectionReader::error(const std::string& key, const std::string& message) {
  m_report.keyError(m_file, m_section, key, message);
}

void SectionReader::warning(const std::string& key, const std::string& message) {
  m_report.keyWarning(m_file, m_section, key, message);
}

void SectionReader::warnUnreadKeys(const std::string& why) {
  for (const auto& [key, value] : m_keys) {
    // Keys are compared exactly, so "coin " with a trailing space is reported as unknown even when
    // "coin" was read.
    if (m_read.count(key) == 0) warning(key, "unknown key: " + why);
  }
}

}  // namespace datacheck
