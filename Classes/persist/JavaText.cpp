#include "persist/JavaText.h"

#include <vector>

#include "engine/base/Utf8.h"

namespace kob {
namespace {

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

bool utf8ToUtf16(const std::string& text, std::u16string& out) {
  out.clear();
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    size_t length;
    char32_t code;
    char32_t smallest;
    if (lead < 0x80) {
      out += static_cast<char16_t>(lead);
      ++i;
      continue;
    } else if ((lead & 0xE0) == 0xC0) {
      length = 2, code = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3, code = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4, code = lead & 0x07, smallest = 0x10000;
    } else {
      return false;
    }
    if (text.size() - i < length) {
      return false;
    }
    for (size_t k = 1; k < length; ++k) {
      const auto byte = static_cast<unsigned char>(text[i + k]);
      if (!isContinuation(byte)) {
        return false;
      }
      code = (code << 6) | (byte & 0x3F);
    }
    if (code < smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
      return false;
    }
    if (code >= 0x10000) {
      code -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (code >> 10));
      out += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
    } else {
      out += static_cast<char16_t>(code);
    }
    i += length;
  }
  return true;
}

std::string utf16ToUtf8(const char16_t* units, size_t count) {
  std::string out;
  out.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    const char16_t unit = units[i];
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < count && units[i + 1] >= 0xDC00 &&
        units[i + 1] <= 0xDFFF) {
      engine::appendUtf8(out, 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(units[i + 1]) - 0xDC00));
      ++i;
    } else if (unit >= 0xD800 && unit <= 0xDFFF) {
      engine::appendUtf8(out, 0xFFFD);
    } else {
      engine::appendUtf8(out, unit);
    }
  }
  return out;
}

jstring newJavaString(JNIEnv* env, const std::string& text) {
  std::u16string units;
  if (!utf8ToUtf16(text, units)) {
    return nullptr;
  }
  static_assert(sizeof(jchar) == sizeof(char16_t), "jchar is a UTF-16 unit");
  return env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
}

bool javaStringToUtf8(JNIEnv* env, jstring string, std::string& out) {
  if (string == nullptr) {
    return false;
  }
  const jsize count = env->GetStringLength(string);
  std::vector<jchar> units(static_cast<size_t>(count));
  env->GetStringRegion(string, 0, count, units.data());
  out = utf16ToUtf8(reinterpret_cast<const char16_t*>(units.data()), units.size());
  return true;
}

}  // namespace kob
