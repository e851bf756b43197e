/*
 * Keeps an INI file as nested maps of raw texts and converts a value anew on each lookup. Loading
 * runs from initWithFileName through initWithCString to parseBytes, which replaces the sections
 * only after the whole input has parsed. The value getters go through findValue, so an absent
 * section or key ends in an empty or zero result, or false from getImageInfo, rather than an
 * error.
 */
#include "data/KobIniFile.h"

#include <cstdlib>
#include <utility>

#include "data/KobIniParser.h"
#include "data/KobIniValue.h"
#include "data/StringConverter.h"
#include "data/StringUtil.h"
#include "engine/base/Assert.h"
#include "engine/base/Create.h"
#include "engine/base/FileUtils.h"

namespace kob {

KobIniFile* KobIniFile::create() {
  KobIniFile* file = new KobIniFile();
  // Hands the creator's reference to the autorelease pool, so a caller that keeps the file must
  // retain it.
  file->autorelease();
  return file;
}

KobIniFile* KobIniFile::createWithFileName(const char* path) {
  return engine::createWith<KobIniFile>(&KobIniFile::initWithFileName, path);
}

bool KobIniFile::initWithFileName(const char* path) {
  if (!KOB_ASSERT(path)) return false;
  std::vector<unsigned char> bytes;
  engine::FileUtils::getFileData(engine::FileUtils::fullPathForFilename(path), bytes);
  // The bytes stay empty for a missing file, and the data pointer of an empty vector may be null;
  // parseBytes rejects that.
  return initWithCString(bytes.data(), bytes.size());
}

bool KobIniFile::initWithCString(const unsigned char* data, unsigned long size) {
  std::string rejection;
  return parseBytes(data, size, rejection);
}

bool KobIniFile::parseBytes(const unsigned char* data, unsigned long size, std::string& rejection) {
  if (!data) {
    rejection = "no data";
    return false;
  }
  // Parsed into a local map and moved over only on success, so a rejected file cannot leave a mix
  // of old and new sections.
  Sections parsed;
  if (!parseIniBytes(data, size, parsed, &rejection)) return false;
  m_sections = std::move(parsed);
  return true;
}

// Uses find rather than indexing, so a lookup never adds an entry. The pointer leads into the
// stored map and holds only until a later parse replaces the sections.
const std::string* KobIniFile::findValue(const std::string& section, const std::string& key) const {
  const auto sectionAt = m_sections.find(section);
  if (sectionAt == m_sections.end()) return nullptr;
  const auto keyAt = sectionAt->second.find(key);
  if (keyAt == sectionAt->second.end()) return nullptr;
  return &keyAt->second;
}

// A key with an empty value and a missing key both give "", so callers cannot tell them apart
// here.
std::string KobIniFile::getString(const std::string& section, const std::string& key) const {
  const std::string* value = findValue(section, key);
  return value ? *value : std::string();
}

int KobIniFile::getInt(const std::string& section, const std::string& key) const {
  const std::string* value = findValue(section, key);
  return value ? StringConverter::parseInt(*value) : 0;
}

float KobIniFile::getFloat(const std::string& section, const std::string& key) const {
  return static_cast<float>(getDouble(section, key));
}

double KobIniFile::getDouble(const std::string& section, const std::string& key) const {
  const std::string* value = findValue(section, key);
  // strtod reads the leading number and ignores the rest: "1.5x" gives 1.5, and text without a
  // number gives 0. It also accepts "nan" and "inf", so callers that need a finite value must
  // check.
  return value ? std::strtod(value->c_str(), nullptr) : 0.0;
}

engine::Point KobIniFile::getPoint(const std::string& section, const std::string& key) const {
  // The default point is the fallback: it is returned as it stands when the key is missing.
  engine::Point point;
  if (const std::string* value = findValue(section, key)) parseIniPoint(*value, point);
  return point;
}

engine::Size KobIniFile::getSize(const std::string& section, const std::string& key) const {
  engine::Size size;
  if (const std::string* value = findValue(section, key)) parseIniSize(*value, size);
  return size;
}

engine::Rect KobIniFile::getRect(const std::string& section, const std::string& key) const {
  engine::Rect rect;
  if (const std::string* value = findValue(section, key)) parseIniRect(*value, rect);
  return rect;
}

// Splits the text again on each call. For "10,20,30" index 1 gives 20 and index 3 gives 0; a
// negative index passed in wraps to a huge one and also gives 0.
int KobIniFile::getIntByIndex(const std::string& section, const std::string& key, unsigned index) const {
  const std::vector<std::string> parts = StringUtil::split(getString(section, key), ",");
  return index < parts.size() ? StringConverter::parseInt(parts[index]) : 0;
}

std::vector<std::string> KobIniFile::getStringList(const std::string& section, const std::string& key) const {
  const std::string* value = findValue(section, key);
  return value ? parseIniStringList(*value) : std::vector<std::string>();
}

bool KobIniFile::getImageInfo(const std::string& section, const std::string& key, std::string& name,
                              engine::Point& pos) const {
  const std::string* value = findValue(section, key);
  // A missing key stops at the first test, so the outputs are not touched.
  return value && parseIniImageInfo(*value, name, pos);
}

std::vector<std::string> KobIniFile::getSectionList() const {
  std::vector<std::string> names;
  names.reserve(m_sections.size());
  // The order is the map's, not the file's: "level10" comes before "level2".
  for (const auto& section : m_sections) names.push_back(section.first);
  return names;
}

}  // namespace kob
