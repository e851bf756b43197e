/*
 * Checks the MD5 class against two references: the published test messages with their known
 * digests, and OpenSSL on pseudo-random bytes. Each message is digested whole and also in pieces,
 * since the result must not depend on how the updates cut it.
 */
#include "persist/MD5.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/base/Random.h"

namespace {

std::string openSslHex(const void* data, std::size_t length) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int digestLength = 0;
  EXPECT_EQ(EVP_Digest(data, length, digest, &digestLength, EVP_md5(), nullptr), 1);
  std::string hex;
  // Two hex digits and the terminating zero that snprintf writes.
  char pair[3];
  for (unsigned int i = 0; i < digestLength; ++i) {
    std::snprintf(pair, sizeof pair, "%02x", digest[i]);
    hex += pair;
  }
  return hex;
}

std::vector<unsigned char> randomBytes(std::size_t length) {
  std::vector<unsigned char> bytes(length);
  for (auto& byte : bytes) byte = static_cast<unsigned char>(engine::nextRandom() >> 7);
  return bytes;
}

// Feeds `bytes` in pieces of random length (0 included) so that every
// fill level of the partial block meets every kind of piece.
std::string digestInRandomPieces(const unsigned char* bytes, std::size_t length,
                                 std::size_t largestPiece) {
  MD5 md5;
  std::size_t offset = 0;
  while (offset < length) {
    // The remainder gives pieces from 0 to largestPiece, capped at what is left. A piece of 0
    // leaves the offset as it is, so the loop simply draws again.
    const std::size_t piece =
        std::min(length - offset, static_cast<std::size_t>(engine::nextRandom()) % (largestPiece + 1));
    md5.update(bytes + offset, piece);
    offset += piece;
  }
  return md5.toString();
}

class MD5Test : public ::testing::Test {
 protected:
  // A fixed seed, so that a failing length can be repeated with the same bytes.
  void SetUp() override { engine::seedRandom(1321); }
  void TearDown() override { engine::setRandomSource({}); }
};

TEST_F(MD5Test, MatchesTheRfc1321TestSuiteWholeAndSplitAnywhere) {
  const struct {
    const char* message;
    const char* digest;
  } suite[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
       "d174ab98d277d9f5a5611c2c9f419d9f"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  for (const auto& entry : suite) {
    const std::string message = entry.message;
    SCOPED_TRACE(message);
    EXPECT_EQ(MD5::hexDigest(message), entry.digest);

    // Both ends are included, so one of the two pieces is empty at split 0 and at the full size.
    // The 80-character message is longer than a 64-byte block, so its splits fall before, on and
    // after the block's end.
    for (std::size_t split = 0; split <= message.size(); ++split) {
      MD5 md5;
      // The first piece takes the text overload and the second the pointer and length one, so both
      // must feed the same state.
      md5.update(message.substr(0, split));
      md5.update(message.data() + split, message.size() - split);
      ASSERT_EQ(md5.toString(), entry.digest) << "split at " << split;
    }

    MD5 byteByByte;
    for (char character : message) byteByByte.update(&character, 1);
    EXPECT_EQ(byteByByte.toString(), entry.digest);
  }
}

TEST_F(MD5Test, AgreesWithOpenSslOnRandomBytesOfEveryLengthUpTo300) {
  // 300 is 4 * 64 + 44, so every remainder of a 64-byte block occurs, including those from 56 up,
  // where the padding and the 8-byte length need a further block.
  for (std::size_t length = 0; length <= 300; ++length) {
    SCOPED_TRACE(length);
    const std::vector<unsigned char> bytes = randomBytes(length);
    const std::string expected = openSslHex(bytes.data(), length);

    MD5 whole;
    whole.update(bytes.data(), length);
    EXPECT_EQ(whole.toString(), expected);
    // The text overload takes any bytes, zeros and bytes above 0x7f included.
    EXPECT_EQ(MD5::hexDigest(std::string(bytes.begin(), bytes.end())), expected);
    // Pieces of up to 70 bytes can stay inside a 64-byte block, fill it exactly or run past it.
    EXPECT_EQ(digestInRandomPieces(bytes.data(), length, 70), expected);
  }
}

TEST_F(MD5Test, AgreesWithOpenSslOnMegabytesFromAnUnalignedStart) {
  const std::size_t length = 3 * 1024 * 1024 + 17;
  // One byte more than is digested, because the message starts at the second byte, an odd address.
  const std::vector<unsigned char> storage = randomBytes(length + 1);
  const unsigned char* unaligned = storage.data() + 1;
  const std::string expected = openSslHex(unaligned, length);

  MD5 whole;
  whole.update(unaligned, length);
  EXPECT_EQ(whole.toString(), expected);
  EXPECT_EQ(digestInRandomPieces(unaligned, length, 100000), expected);
}

TEST_F(MD5Test, ReadingTheDigestLeavesTheMessageOpen) {
  MD5 md5;
  md5.update("message ");
  const std::string first = md5.toString();
  EXPECT_EQ(first, MD5::hexDigest("message "));
  EXPECT_EQ(md5.toString(), first);

  md5.update("digest");
  // Known digest of "message digest": the two reads in between have not closed or changed the
  // message begun with "message ".
  EXPECT_EQ(md5.toString(), "f96b697d7cb7938d525a2f31aaf161d0");
}

}  // namespace
