#pragma once

// Runs the data-file reader and every typed getter over arbitrary bytes, as the
// fuzzer does and as the replay of its findings does. The reader must never
// crash nor read outside the bytes, and must agree with the literal reader.

#include <cstddef>
#include <string>

#include "data/KobIniFile.h"
#include "data/LiteralIniParser.h"

/// Empty when all went well, else what went wrong.
inline std::string exerciseIniReader(const unsigned char* data, std::size_t size) {
  literal_ini::Sections expected;
  const bool literalAccepts = literal_ini::parse(data, size, expected);

  auto* file = new kob::KobIniFile();
  const bool accepts = file->initWithCString(data, size);
  std::string fault;
  if (accepts != literalAccepts) {
    fault = accepts ? "accepted a file the format rejects" : "rejected a file the format accepts";
  } else if (accepts && file->sections() != expected) {
    fault = "sections differ from the byte-by-byte reading";
  }

  // The results do not matter here, only that every getter copes with every value.
  for (const std::string& section : file->getSectionList()) {
    for (const auto& pair : file->sections().at(section)) {
      const std::string& key = pair.first;
      file->getString(section, key);
      file->getInt(section, key);
      file->getFloat(section, key);
      file->getDouble(section, key);
      file->getPoint(section, key);
      file->getSize(section, key);
      file->getRect(section, key);
      for (unsigned index = 0; index < 4; ++index) file->getIntByIndex(section, key, index);
      file->getStringList(section, key);
      std::string name;
      engine::Point pos;
      file->getImageInfo(section, key, name, pos);
    }
    file->getString(section, "missing");
  }
  file->release();
  return fault;
}
