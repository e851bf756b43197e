/*
 * Converts text between UTF-8 and Java strings by way of UTF-16. NewStringUTF is not used, as it
 * expects JNI's modified UTF-8, which encodes zero characters and those beyond U+FFFF differently.
 */
#include "persist/JavaText.h"

#include <vector>

#include "engine/base/Utf8.h"

namespace kob {

jstring newJavaString(JNIEnv* env, const std::string& text) {
  std::u16string units;
  if (!engine::utf8ToUtf16(text, units)) {
    return nullptr;
  }
  // The cast below reads char16_t units as jchar, which works only while both have the same size.
  static_assert(sizeof(jchar) == sizeof(char16_t), "jchar is a UTF-16 unit");
  return env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
}

bool javaStringToUtf8(JNIEnv* env, jstring string, std::string& out) {
  if (string == nullptr) {
    return false;
  }
  // Counts UTF-16 units, not characters: one beyond U+FFFF counts as 2. GetStringRegion takes the
  // same unit and copies, so there is nothing to release.
  const jsize count = env->GetStringLength(string);
  std::vector<jchar> units(static_cast<size_t>(count));
  env->GetStringRegion(string, 0, count, units.data());
  out = engine::utf16ToUtf8(reinterpret_cast<const char16_t*>(units.data()), units.size());
  return true;
}

}  // namespace kob
