// The modified UTF-8 conversions against the VM's own: what NewStringUTF
// reads and GetStringUTFChars writes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "JvmFixture.h"
#include "engine/base/Utf8.h"
#include "persist/JavaText.h"

namespace {

using namespace std::string_literals;

using ModifiedUtf8JvmTest = kobtest::JvmTest;

// The zero byte and the characters past U+FFFF are where the modified form differs. Zero becomes
// C0 80, and U+10000, four bytes in UTF-8, becomes two surrogates of three bytes each: ED A0 80 ED
// B0 80. The s suffix keeps what follows a zero inside the literal.
const std::string kTexts[] = {
    "",
    "key=1",
    "a\0b"s,
    "\xC3\xA9t\xC3\xA9",
    "\xE4\xB8\xAD\xE6\x96\x87",
    "\xEF\xBF\xBF",
    "\xF0\x90\x80\x80",
    "a\xF0\x9F\x98\x80" "b",
    "\xF4\x8F\xBF\xBF\0"s,
};

std::u16string unitsOf(JNIEnv* env, jstring string) {
  // Sized in UTF-16 units, which is what GetStringRegion copies; it is not relied on to add a
  // terminator.
  std::u16string units(static_cast<std::size_t>(env->GetStringLength(string)), u'\0');
  env->GetStringRegion(string, 0, env->GetStringLength(string), reinterpret_cast<jchar*>(units.data()));
  return units;
}

TEST_F(ModifiedUtf8JvmTest, TheVmReadsWhatWeWrite) {
  JNIEnv* env = mainEnv();
  ASSERT_NE(env, nullptr);
  for (const std::string& text : kTexts) {
    std::string modified;
    ASSERT_TRUE(engine::utf8ToModifiedUtf8(text, modified)) << text;
    // NewStringUTF stops at a zero byte, so "a\0b" arrives whole only because its zero was encoded
    // as C0 80.
    jstring fromModified = env->NewStringUTF(modified.c_str());
    jstring exact = kob::newJavaString(env, text);
    ASSERT_NE(fromModified, nullptr);
    ASSERT_NE(exact, nullptr);
    EXPECT_EQ(unitsOf(env, fromModified), unitsOf(env, exact)) << text;
    // Local references would otherwise pile up over the loop, as no return to Java frees them.
    env->DeleteLocalRef(fromModified);
    env->DeleteLocalRef(exact);
  }
}

TEST_F(ModifiedUtf8JvmTest, WeReadWhatTheVmWrites) {
  JNIEnv* env = mainEnv();
  ASSERT_NE(env, nullptr);
  for (const std::string& text : kTexts) {
    jstring string = kob::newJavaString(env, text);
    ASSERT_NE(string, nullptr);
    const char* chars = env->GetStringUTFChars(string, nullptr);
    ASSERT_NE(chars, nullptr);
    // Counts modified bytes, not characters: 4 for "a\0b".
    const auto size = static_cast<std::size_t>(env->GetStringUTFLength(string));
    std::string modified;
    ASSERT_TRUE(engine::utf8ToModifiedUtf8(text, modified));
    EXPECT_EQ(std::string(chars, size), modified) << text;
    EXPECT_EQ(engine::modifiedUtf8ToUtf8(chars, size), text);
    env->ReleaseStringUTFChars(string, chars);
    env->DeleteLocalRef(string);
  }
}

}  // namespace
