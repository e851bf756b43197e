/*
 * Exercises how a secret becomes protected text, is revealed again and is kept in the preference
 * store. protectSecret yields text starting with "enc1:", and revealSecret either restores the
 * secret or returns false. Both depend on a 32-byte key file in the preference folder, which the
 * fixture reads directly to search for the key elsewhere and to compare it across a reopening. The
 * tests protect a secret before they read that file.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <string>

#include "EmbeddedJvm.h"
#include "JvmFixture.h"
#include "persist/SharedPreferences.h"

namespace {

using kob::SharedPreferences;

class CredentialStorageTest : public kobtest::JvmTest {
 protected:
  std::string keyPath() const { return prefsFolder() + "/credential.key"; }
  // A missing file gives an empty string, which the size check of 32 bytes catches.
  std::string keyBytes() const {
    std::ifstream in(keyPath(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
};

std::string hex(const std::string& bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  // Unsigned bytes keep the table index between 0 and 15 for values above 127: 0xc3 gives "c3".
  for (unsigned char byte : bytes) {
    out += digits[byte >> 4];
    out += digits[byte & 15];
  }
  return out;
}

std::string base64(const std::string& bytes) {
  static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  // Encodes whole groups of three bytes only. A 32-byte key gives 10 groups and 40 characters,
  // leaving out the last two bytes and with them any padding.
  for (size_t i = 0; i + 2 < bytes.size(); i += 3) {
    const unsigned v = (unsigned char)bytes[i] << 16 | (unsigned char)bytes[i + 1] << 8 | (unsigned char)bytes[i + 2];
    for (int shift = 18; shift >= 0; shift -= 6) {
      out += alphabet[(v >> shift) & 63];
    }
  }
  return out;  // the whole groups are enough to be found in a text
}

TEST_F(CredentialStorageTest, ASecretRoundTripsAndIsNeverStoredPlain) {
  // Covers an empty secret, a plain one, one with multi-byte characters and the bar that separates
  // fields in the stored record, and a long one.
  const std::string secrets[] = {"", "hunter2", "p\xc3\xa4ss w\xe2\x82\xacrd|with bar", std::string(300, 'z')};
  for (const std::string& secret : secrets) {
    std::string protectedText;
    ASSERT_TRUE(SharedPreferences::protectSecret(secret, protectedText));
    EXPECT_EQ(protectedText.rfind("enc1:", 0), 0u);
    // Searching for an empty string succeeds at position 0, so the check would fail for the empty
    // secret.
    if (!secret.empty()) {
      EXPECT_EQ(protectedText.find(secret), std::string::npos);
    }
    std::string again;
    ASSERT_TRUE(SharedPreferences::protectSecret(secret, again));
    EXPECT_NE(again, protectedText) << "every protection takes a fresh nonce";
    std::string revealed;
    ASSERT_TRUE(SharedPreferences::revealSecret(protectedText, revealed));
    EXPECT_EQ(revealed, secret);
  }
}

TEST_F(CredentialStorageTest, TextsNotInTheProtectedFormDoNotReveal) {
  std::string protectedText;
  ASSERT_TRUE(SharedPreferences::protectSecret("hunter2", protectedText));
  std::string flipped = protectedText;
  // Index 10 lies behind the five-character prefix, so the form still looks right and one payload
  // character differs, whatever it was before.
  flipped[10] = flipped[10] == 'A' ? 'B' : 'A';
  std::string upper = protectedText;
  upper.replace(0, 4, "ENC1");
  const std::string cases[] = {
      "hunter2", "", upper, flipped, protectedText.substr(0, protectedText.size() - 4), "enc1:", "enc1:AAAA",
  };
  for (const std::string& stored : cases) {
    std::string out = "unchanged";
    EXPECT_FALSE(SharedPreferences::revealSecret(stored, out)) << stored;
  }
}

TEST_F(CredentialStorageTest, TheKeyIsTheUsersAloneAndStaysOutOfLogAndStore) {
  std::string protectedText;
  ASSERT_TRUE(SharedPreferences::protectSecret("hunter2", protectedText));
  ASSERT_TRUE(SharedPreferences::putString("User", "0|1|account|" + protectedText));
  std::string stored;
  ASSERT_TRUE(SharedPreferences::getString("User", "", stored));

  struct stat info {};
  ASSERT_EQ(stat(keyPath().c_str(), &info), 0);
  // Only the owner may read and write the key file.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  const std::string key = keyBytes();
  ASSERT_EQ(key.size(), 32u);

  const std::string file = preferenceFileText();
  EXPECT_NE(file.find(protectedText), std::string::npos);
  // The key is searched for as raw bytes, hex and base64, so writing it out in another common
  // encoding would also be noticed.
  for (const std::string& form : {key, hex(key), base64(key)}) {
    EXPECT_EQ(file.find(form), std::string::npos);
    for (const std::string& line : logLines()) {
      EXPECT_EQ(line.find(form), std::string::npos) << line;
    }
  }
  EXPECT_FALSE(logContains("hunter2"));
}

TEST_F(CredentialStorageTest, TheKeyOutlivesTheProcessesThatUseIt) {
  std::string protectedText;
  ASSERT_TRUE(SharedPreferences::protectSecret("hunter2", protectedText));
  const std::string key = keyBytes();
  // What the next run finds: the same folder opened afresh.
  ASSERT_TRUE(kob::EmbeddedJvm::usePreferenceFolder(prefsFolder()));
  std::string revealed;
  ASSERT_TRUE(SharedPreferences::revealSecret(protectedText, revealed));
  EXPECT_EQ(revealed, "hunter2");
  // Equal bytes show that reopening the folder kept the existing key. A new one would leave
  // earlier secrets unreadable.
  EXPECT_EQ(keyBytes(), key);
}

}  // namespace
