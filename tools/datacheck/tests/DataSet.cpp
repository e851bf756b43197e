/*
 * Builds a set of INI documents in memory, lets a test change them, and writes them to a folder
 * for the checker to read. The builder functions fill one document per data file, and the DataSet
 * constructor stores them under their file names. A test then edits a document or supplies raw
 * bytes, and must do so before writeTo, which turns the current state into files. The target
 * folder must exist before that call and outlive the check that reads it.
 */
#include "DataSet.h"

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace datacheck_test {
namespace {

std::string number(int value) { return std::to_string(value); }

IniDocument levels() {
  IniDocument document;
  for (int level = 3; level <= 27; ++level) {
    const std::string name = "level" + number(level);
    document.set(name, "passScore", number(level * 1000)).set(name, "passReward", "100");
    document.set(name, "unit_0", "{500,100}").set(name, "unit_1", "{300,50}");
    for (int i = 2; i <= 20; ++i) document.set(name, "unit_" + number(i), "{10,0}");
    // init_num has to equal the number of init_ lines that follow it, so change them together.
    document.set(name, "init_num", "2").set(name, "init_0", "{11,3}").set(name, "init_1", "{41,1}");
  }
  return document;
}

IniDocument store() {
  IniDocument document;
  for (int item = 0; item < 18; ++item) {
    const std::string name = number(item);
    document.set(name, "id", name).set(name, "coin", "100").set(name, "gold", "1");
    document.set(name, "ui_id", "item_" + name + ".png");
  }
  return document;
}

IniDocument achievements() {
  IniDocument document;
  for (int unit : {12, 13, 14, 15, 16, 17, 18, 19, 22, 23, 24, 25}) {
    const std::string name = number(unit);
    document.set(name, "an1", "10").set(name, "an2", "50").set(name, "an3", "200");
    document.set(name, "ag1", "10").set(name, "ag2", "20").set(name, "ag3", "30");
    document.set(name, "ar1", "1").set(name, "ar2", "2").set(name, "ar3", "3");
  }
  return document;
}

IniDocument tasks() {
  IniDocument document;
  // Variant counts per type, read as variants[type - 1]: section "1" type 3 gets the keys 3_U1 to
  // 3_U18, with the N and W keys beside them.
  const std::vector<std::pair<std::string, std::vector<int>>> sections = {{"1", {30, 30, 18, 11}},
                                                                          {"2", {31, 35, 18, 11}}};
  for (const auto& [name, variants] : sections) {
    for (int type = 1; type <= 4; ++type) {
      for (int variant = 1; variant <= variants[type - 1]; ++variant) {
        const std::string suffix = number(variant);
        document.set(name, number(type) + "_U" + suffix, "12");
        document.set(name, number(type) + "_N" + suffix, "3");
        document.set(name, number(type) + "_W" + suffix, "50");
      }
    }
  }
  return document;
}

IniDocument texts() {
  IniDocument document;
  for (const std::string name : {"english", "chinese"}) {
    const std::string mark = name == "english" ? "Text " : "\xE6\x96\x87\xE5\xAD\x97 ";  // "文字"
    for (int k = 0; k <= 140; ++k) document.set(name, "l_" + number(k), mark + number(k));
    for (int unit : {12, 13, 14, 15, 16, 17, 18, 19, 22, 23, 24, 25}) {
      document.set(name, "l_at" + number(unit), mark + number(unit));
    }
    for (int k = 0; k < 18; ++k) {
      document.set(name, "l_pn" + number(k), mark + number(k));
      document.set(name, "l_pi" + number(k), mark + number(k));
    }
  }
  // These replace the plain l_5 lines from the loop, so they must come after it. Both hold %d and
  // then %s; the 100%% is a literal percent sign, so the languages still match although one text
  // has it alone.
  document.set("english", "l_5", "Level %d: %s to go, 100%% done");
  document.set("chinese", "l_5", "\xE7\xAC\xAC%d\xE5\x85\xB3 %s");
  return document;
}

/// ui_02.ini with its sections "130" (3 entries) and "150" (7 entries).
IniDocument layout() {
  IniDocument document;
  for (const auto& [name, count] : std::vector<std::pair<std::string, int>>{{"130", 3}, {"150", 7}}) {
    for (int i = 0; i < count; ++i) {
      document.set(name, "png_" + number(i), "frame" + number(i));
      // The x values step by 10, so entry 6 of "150" lies at {160,240.5}, inside the 800 x 480
      // screen.
      document.set(name, "pos_" + number(i), "{" + number(100 + 10 * i) + ",240.5}");
    }
    document.set(name, "scale_x_0", "0.5").set(name, "scale_y_0", "2");
  }
  return document;
}

}  // namespace

// Finds a section by linear search, which keeps the sections in the order they were added. The
// reference points into the vector, so adding or removing a section may invalidate it; use it at
// once.
IniDocument::Pairs& IniDocument::section(const std::string& name) {
  for (auto& [sectionName, pairs] : m_sections) {
    if (sectionName == name) return pairs;
  }
  m_sections.emplace_back(name, Pairs());
  return m_sections.back().second;
}

// An existing key keeps its place and gets the new value, so set cannot produce a duplicate key. A
// test that needs one has to go through DataSet::setRaw.
IniDocument& IniDocument::set(const std::string& sectionName, const std::string& key, const std::string& value) {
  Pairs& pairs = section(sectionName);
  for (auto& pair : pairs) {
    if (pair.first == key) {
      pair.second = value;
      return *this;
    }
  }
  pairs.emplace_back(key, value);
  return *this;
}

// The lookup adds an absent section, so removing from an unknown one leaves an empty header in the
// file. Removing an absent key changes nothing.
IniDocument& IniDocument::remove(const std::string& sectionName, const std::string& key) {
  Pairs& pairs = section(sectionName);
  pairs.erase(std::remove_if(pairs.begin(), pairs.end(), [&](const auto& pair) { return pair.first == key; }),
              pairs.end());
  return *this;
}

IniDocument& IniDocument::removeSection(const std::string& name) {
  m_sections.erase(std::remove_if(m_sections.begin(), m_sections.end(),
                                  [&](const auto& section) { return section.first == name; }),
                   m_sections.end());
  return *this;
}

std::string IniDocument::bytes() const {
  std::string text = "\xEF\xBB\xBF; written by the checker's tests\r\n";
  for (const auto& [name, pairs] : m_sections) {
    text += "[" + name + "]\r\n";
    for (const auto& [key, value] : pairs) text += key + "=" + value + "\r\n";
  }
  return text;
}

DataSet::DataSet() {
  m_files["level.ini"] = levels();
  m_files["store.ini"] = store();
  m_files["achievement.ini"] = achievements();
  m_files["task.ini"] = tasks();
  m_files["language.ini"] = texts();
  m_files["ui_02.ini"] = layout();
}

void DataSet::writeTo(const std::string& folder) const {
  auto write = [&](const std::string& name, const std::string& bytes) {
    // Binary mode keeps the CR LF pairs as bytes() wrote them. A failed open also leaves the
    // stream failed, so the check after the write covers it.
    std::ofstream out(folder + "/" + name, std::ios::binary);
    out << bytes;
    if (!out) throw std::runtime_error("cannot write " + name);
  };
  for (const auto& [name, document] : m_files) {
    // Raw bytes win over a document of the same name. The second loop also writes raw files that
    // have no document at all.
    if (m_raw.count(name) == 0) write(name, document.bytes());
  }
  for (const auto& [name, bytes] : m_raw) write(name, bytes);
}

TempFolder::TempFolder() {
  // mkdtemp overwrites the six X characters in place, so this must be a writable array and not a
  // pointer to a literal.
  char path[] = "/tmp/datacheck_XXXXXX";
  if (mkdtemp(path) == nullptr) throw std::runtime_error("no temporary folder");
  m_path = path;
}

TempFolder::~TempFolder() {
  // Passing an error code keeps a failed removal from throwing out of the destructor, which would
  // end the test program.
  std::error_code error;
  std::filesystem::remove_all(m_path, error);
}

}  // namespace datacheck_test
