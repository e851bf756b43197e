#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace kob {

/// One INI data file: sections of key/value texts, converted on request.
///
/// The byte format is strict and the data files are written to it: a UTF-8
/// byte order mark, valid UTF-8, lines ended by CR LF (the byte after a CR is
/// skipped unseen), "[name]" section lines, "key=value" lines taken byte for
/// byte (spaces included), and ";" comments at the start of a line. Anything
/// but a section header, a comment or an empty line before the first header
/// rejects the file. Names are case-sensitive.
class KobIniFile : public engine::Ref {
 public:
  using Section = std::map<std::string, std::string>;
  using Sections = std::map<std::string, Section>;

  KobIniFile() = default;

  /// An empty file (every lookup yields "" or 0), autoreleased.
  static KobIniFile* create();
  /// The parsed file found through the resource search path, autoreleased;
  /// null when it is missing or rejected.
  static KobIniFile* createWithFileName(const char* path);

  /// Reads the file found through the resource search path and parses it; a
  /// missing file reads as no data. False when rejected; a null path is a
  /// failed check.
  virtual bool initWithFileName(const char* path);
  /// Parses `size` bytes at `data`, which are only read. On success the
  /// sections are exactly the file's; on rejection they stay as they were.
  virtual bool initWithCString(const unsigned char* data, unsigned long size);
  /// The same parse; on rejection `rejection` says why.
  bool parseBytes(const unsigned char* data, unsigned long size, std::string& rejection);

  /// The text; "" when the section or key is missing.
  std::string getString(const std::string& section, const std::string& key) const;
  /// The leading decimal number of the text, 0 when there is none.
  int getInt(const std::string& section, const std::string& key) const;
  float getFloat(const std::string& section, const std::string& key) const;
  double getDouble(const std::string& section, const std::string& key) const;
  /// "{x,y}"; any other shape gives (0,0).
  engine::Point getPoint(const std::string& section, const std::string& key) const;
  /// "{w,h}"; any other shape gives (0,0).
  engine::Size getSize(const std::string& section, const std::string& key) const;
  /// "{{x,y},{w,h}}"; any other shape gives the empty rectangle at (0,0).
  engine::Rect getRect(const std::string& section, const std::string& key) const;
  /// Part `index` of the comma-separated text as a number; 0 past the end.
  int getIntByIndex(const std::string& section, const std::string& key, unsigned index) const;
  /// The contents of each pair of double quotes, in order.
  std::vector<std::string> getStringList(const std::string& section, const std::string& key) const;
  /// Reads `"name,{x,y}"`; false, with the outputs untouched, for any other shape.
  bool getImageInfo(const std::string& section, const std::string& key, std::string& name,
                    engine::Point& pos) const;
  /// Every section name, in byte order.
  std::vector<std::string> getSectionList() const;

  const Sections& sections() const { return m_sections; }

 protected:
  ~KobIniFile() override = default;

 private:
  /// The value text, or null when the section or key is missing.
  const std::string* findValue(const std::string& section, const std::string& key) const;

  Sections m_sections;
};

}  // namespace kob
