/*
 * Turns JSON text into a Person, accepting it only as a whole. parse reads the object and passes
 * each field to readField, which checks it and gives the reason for a refusal.
 */
#include "social/PlatformPersonText.h"

#include <json/json.h>

#include <cstring>
#include <memory>

#include "engine/base/Utf8.h"

namespace {

bool readField(const Json::Value& object, const char* key, std::size_t maxBytes, std::string& out,
               std::string& why) {
  const Json::Value& value = object[key];
  // A missing or null field reads as empty; only the uid is required, and parse checks that
  // itself.
  if (value.isNull()) {
    out.clear();
    return true;
  }
  if (value.isString()) {
    out = value.asString();
  } else if (value.isIntegral()) {
    // An id sent as the number 12345 becomes the text "12345".
    out = value.asString();
  } else {
    why = std::string("\"") + key + "\" is neither text nor a whole number";
    return false;
  }
  if (out.size() > maxBytes) {
    why = std::string("\"") + key + "\" is longer than " + std::to_string(maxBytes) + " bytes";
    return false;
  }
  // The converted text is not used; the conversion only proves that the bytes are valid.
  std::u16string units;
  if (!engine::utf8ToUtf16(out, units)) {
    why = std::string("\"") + key + "\" is not UTF-8";
    return false;
  }
  // Checking single bytes is enough, since every byte of a multi-byte UTF-8 character is 0x80 or
  // above.
  for (unsigned char c : out) {
    if (c < 0x20 || c == 0x7f || c == '|') {
      why = std::string("\"") + key + "\" holds a control character or '|'";
      return false;
    }
  }
  return true;
}

}  // namespace

bool PlatformPersonText::parse(const char* text, Person& person, std::string& why) {
  if (text == nullptr) {
    why = "no text";
    return false;
  }
  Json::CharReaderBuilder builder;
  builder["collectComments"] = false;
  const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  Json::Value root;
  std::string errors;
  const std::size_t length = std::strlen(text);
  if (!reader->parse(text, text + length, &root, &errors) || !root.isObject()) {
    why = "not a JSON object";
    return false;
  }
  // Filled apart from the caller's person, which stays unchanged if a later field is refused.
  Person read;
  if (!readField(root, "uid", kMaxNameBytes, read.uid, why) || !readField(root, "name", kMaxNameBytes, read.name, why) ||
      !readField(root, "face", kMaxFaceBytes, read.face, why)) {
    return false;
  }
  if (read.uid.empty()) {
    why = "no \"uid\"";
    return false;
  }
  person = std::move(read);
  return true;
}
