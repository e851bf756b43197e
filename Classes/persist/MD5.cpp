/*
 * Computes MD5 digests incrementally. update() gathers bytes into 64-byte blocks and hands
 * complete ones to processBlocks(), which folds them into the four state words; an incomplete
 * block waits in m_pending for the next call. toString() pads and finishes a copy of the object,
 * then prints its state as hex. The total byte count is kept throughout because the padding ends
 * with the message length.
 */
#include "persist/MD5.h"

#include <algorithm>
#include <cstring>

namespace {

// `shift` must be 1 to 31, since a shift of 0 would also shift right by 32, which is undefined.
// The steps use 4 to 23.
inline std::uint32_t rotateLeft(std::uint32_t value, int shift) {
  return (value << shift) | (value >> (32 - shift));
}

// The message words are little-endian whatever the machine; on a
// little-endian machine the copy is a plain load.
inline std::uint32_t loadLittleEndian(const unsigned char* bytes) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  std::uint32_t word;
  // memcpy rather than a pointer cast, because update() passes on the caller's pointer, which need
  // not be aligned for a 32-bit read.
  std::memcpy(&word, bytes, sizeof word);
  return word;
#else
  return std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 | std::uint32_t{bytes[2]} << 16 |
         std::uint32_t{bytes[3]} << 24;
#endif
}

inline void storeLittleEndian(std::uint32_t word, unsigned char* bytes) {
  // The lowest byte goes first: 0x12345678 is stored as 78 56 34 12.
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<unsigned char>(word >> (8 * i));
}

// The four auxiliary functions, written so that each step has as few
// dependent operations on the chain through `b` as possible.
inline void stepF(std::uint32_t& a, std::uint32_t b, std::uint32_t c, std::uint32_t d,
                  std::uint32_t word, std::uint32_t constant, int shift) {
  a += word + constant;
  // Selects bit by bit: where b is 1 the result is c, because d cancels out, and where b is 0 it
  // is d. The additions wrap at 32 bits, which the algorithm relies on.
  a += d ^ (b & (c ^ d));
  a = rotateLeft(a, shift) + b;
}

inline void stepG(std::uint32_t& a, std::uint32_t b, std::uint32_t c, std::uint32_t d,
                  std::uint32_t word, std::uint32_t constant, int shift) {
  // (b & d) and (c & ~d) never share a bit, so adding them equals or-ing
  // them, and the part without `b` can be added before `b` is known.
  a += word + constant;
  a += c & ~d;
  a += b & d;
  a = rotateLeft(a, shift) + b;
}

inline void stepH(std::uint32_t& a, std::uint32_t b, std::uint32_t c, std::uint32_t d,
                  std::uint32_t word, std::uint32_t constant, int shift) {
  a += word + constant;
  // `b` is the result of the step before, so c ^ d is grouped to be computed without waiting for
  // it.
  a += b ^ (c ^ d);
  a = rotateLeft(a, shift) + b;
}

inline void stepI(std::uint32_t& a, std::uint32_t b, std::uint32_t c, std::uint32_t d,
                  std::uint32_t word, std::uint32_t constant, int shift) {
  a += word + constant;
  a += c ^ (b | ~d);
  a = rotateLeft(a, shift) + b;
}

const char kHexDigits[] = "0123456789abcdef";

}  // namespace

// Digests agree with other MD5 implementations only when the chain starts from these four words.
MD5::MD5() : m_state{0x67452301u, 0xefcdab89u, 0x98badcfeu, 0x10325476u}, m_pending{} {}

void MD5::update(const std::string& text) { update(text.data(), text.size()); }

void MD5::update(const void* data, std::size_t length) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  m_totalBytes += length;

  // Completes a block begun by an earlier call first, since blocks must be processed in message
  // order. With 10 bytes pending and 70 new ones, 54 fill the block and 16 remain for the code
  // below.
  if (m_pendingBytes > 0) {
    const std::size_t take = std::min(length, kBlockSize - m_pendingBytes);
    std::memcpy(m_pending + m_pendingBytes, bytes, take);
    m_pendingBytes += take;
    bytes += take;
    length -= take;
    // The block is still short, so its bytes must stay; going on would reset m_pendingBytes and
    // lose them.
    if (m_pendingBytes < kBlockSize) return;
    processBlocks(m_pending, 1);
    m_pendingBytes = 0;
  }

  // Whole blocks are read straight from the caller's bytes; only the tail is copied.
  const std::size_t wholeBlocks = length / kBlockSize;
  if (wholeBlocks > 0) processBlocks(bytes, wholeBlocks);
  bytes += wholeBlocks * kBlockSize;
  length -= wholeBlocks * kBlockSize;

  // m_pending is free by now, so the tail, at most 63 bytes, goes to its start.
  if (length > 0) std::memcpy(m_pending, bytes, length);
  m_pendingBytes = length;
}

std::string MD5::toString() const {
  // Padding goes through update() and changes the state, so it is fed to a copy.
  MD5 finished = *this;

  // Padding: one 1 bit, zeros up to 56 bytes into a block, then the message
  // length in bits as a little-endian 64-bit number.
  unsigned char tail[2 * kBlockSize] = {0x80};
  // With 3 bytes pending the padding is 53 bytes. With 60 pending the length no longer fits in the
  // block, so it is 60 bytes and a second block is filled: 60 + 60 + 8 = 128. The longest case is
  // 56 pending, with 64 bytes of padding and 8 of length, which fits in `tail`.
  const std::size_t padding =
      (m_pendingBytes < 56 ? 56 : 56 + kBlockSize) - m_pendingBytes;
  // Fixed before the padding is fed, as `finished` adds the padding to its own count. Three bytes
  // of text give 24.
  const std::uint64_t bitLength = m_totalBytes * 8;
  for (int i = 0; i < 8; ++i) tail[padding + i] = static_cast<unsigned char>(bitLength >> (8 * i));
  // Ends exactly on a block boundary, so nothing stays pending and the copy's state is final.
  finished.update(tail, padding + 8);

  unsigned char digest[16];
  for (int i = 0; i < 4; ++i) storeLittleEndian(finished.m_state[i], digest + 4 * i);

  std::string hex(32, '0');
  for (int i = 0; i < 16; ++i) {
    // The high half of each byte is printed first: 0x9e becomes "9e".
    hex[2 * i] = kHexDigits[digest[i] >> 4];
    hex[2 * i + 1] = kHexDigits[digest[i] & 0x0f];
  }
  return hex;
}

std::string MD5::hexDigest(const std::string& text) {
  MD5 md5;
  md5.update(text);
  return md5.toString();
}

void MD5::processBlocks(const unsigned char* blocks, std::size_t blockCount) {
  // The state lives in locals across all blocks and is written back once after the last; each
  // block starts from the result of the one before.
  std::uint32_t a = m_state[0];
  std::uint32_t b = m_state[1];
  std::uint32_t c = m_state[2];
  std::uint32_t d = m_state[3];

  for (; blockCount > 0; --blockCount, blocks += kBlockSize) {
    std::uint32_t w[16];
    for (int i = 0; i < 16; ++i) w[i] = loadLittleEndian(blocks + 4 * i);

    const std::uint32_t startA = a;
    const std::uint32_t startB = b;
    const std::uint32_t startC = c;
    const std::uint32_t startD = d;

    // Each step overwrites one register, and the argument order rotates so that the next step uses
    // the fresh value as its `b`. After four steps the roles are back where they began. This round
    // takes the words in order.
    stepF(a, b, c, d, w[0], 0xd76aa478u, 7);
    stepF(d, a, b, c, w[1], 0xe8c7b756u, 12);
    stepF(c, d, a, b, w[2], 0x242070dbu, 17);
    stepF(b, c, d, a, w[3], 0xc1bdceeeu, 22);
    stepF(a, b, c, d, w[4], 0xf57c0fafu, 7);
    stepF(d, a, b, c, w[5], 0x4787c62au, 12);
    stepF(c, d, a, b, w[6], 0xa8304613u, 17);
    stepF(b, c, d, a, w[7], 0xfd469501u, 22);
    stepF(a, b, c, d, w[8], 0x698098d8u, 7);
    stepF(d, a, b, c, w[9], 0x8b44f7afu, 12);
    stepF(c, d, a, b, w[10], 0xffff5bb1u, 17);
    stepF(b, c, d, a, w[11], 0x895cd7beu, 22);
    stepF(a, b, c, d, w[12], 0x6b901122u, 7);
    stepF(d, a, b, c, w[13], 0xfd987193u, 12);
    stepF(c, d, a, b, w[14], 0xa679438eu, 17);
    stepF(b, c, d, a, w[15], 0x49b40821u, 22);

    // The second round moves five words on each step, modulo 16: 1, 6, 11, 0 and so on.
    stepG(a, b, c, d, w[1], 0xf61e2562u, 5);
    stepG(d, a, b, c, w[6], 0xc040b340u, 9);
    stepG(c, d, a, b, w[11], 0x265e5a51u, 14);
    stepG(b, c, d, a, w[0], 0xe9b6c7aau, 20);
    stepG(a, b, c, d, w[5], 0xd62f105du, 5);
    stepG(d, a, b, c, w[10], 0x02441453u, 9);
    stepG(c, d, a, b, w[15], 0xd8a1e681u, 14);
    stepG(b, c, d, a, w[4], 0xe7d3fbc8u, 20);
    stepG(a, b, c, d, w[9], 0x21e1cde6u, 5);
    stepG(d, a, b, c, w[14], 0xc33707d6u, 9);
    stepG(c, d, a, b, w[3], 0xf4d50d87u, 14);
    stepG(b, c, d, a, w[8], 0x455a14edu, 20);
    stepG(a, b, c, d, w[13], 0xa9e3e905u, 5);
    stepG(d, a, b, c, w[2], 0xfcefa3f8u, 9);
    stepG(c, d, a, b, w[7], 0x676f02d9u, 14);
    stepG(b, c, d, a, w[12], 0x8d2a4c8au, 20);

    // The third round starts at word 5 and moves three on each step: 5, 8, 11, 14, then 1.
    stepH(a, b, c, d, w[5], 0xfffa3942u, 4);
    stepH(d, a, b, c, w[8], 0x8771f681u, 11);
    stepH(c, d, a, b, w[11], 0x6d9d6122u, 16);
    stepH(b, c, d, a, w[14], 0xfde5380cu, 23);
    stepH(a, b, c, d, w[1], 0xa4beea44u, 4);
    stepH(d, a, b, c, w[4], 0x4bdecfa9u, 11);
    stepH(c, d, a, b, w[7], 0xf6bb4b60u, 16);
    stepH(b, c, d, a, w[10], 0xbebfbc70u, 23);
    stepH(a, b, c, d, w[13], 0x289b7ec6u, 4);
    stepH(d, a, b, c, w[0], 0xeaa127fau, 11);
    stepH(c, d, a, b, w[3], 0xd4ef3085u, 16);
    stepH(b, c, d, a, w[6], 0x04881d05u, 23);
    stepH(a, b, c, d, w[9], 0xd9d4d039u, 4);
    stepH(d, a, b, c, w[12], 0xe6db99e5u, 11);
    stepH(c, d, a, b, w[15], 0x1fa27cf8u, 16);
    stepH(b, c, d, a, w[2], 0xc4ac5665u, 23);

    // The last round moves seven on each step: 0, 7, 14, then 21 - 16 = 5.
    stepI(a, b, c, d, w[0], 0xf4292244u, 6);
    stepI(d, a, b, c, w[7], 0x432aff97u, 10);
    stepI(c, d, a, b, w[14], 0xab9423a7u, 15);
    stepI(b, c, d, a, w[5], 0xfc93a039u, 21);
    stepI(a, b, c, d, w[12], 0x655b59c3u, 6);
    stepI(d, a, b, c, w[3], 0x8f0ccc92u, 10);
    stepI(c, d, a, b, w[10], 0xffeff47du, 15);
    stepI(b, c, d, a, w[1], 0x85845dd1u, 21);
    stepI(a, b, c, d, w[8], 0x6fa87e4fu, 6);
    stepI(d, a, b, c, w[15], 0xfe2ce6e0u, 10);
    stepI(c, d, a, b, w[6], 0xa3014314u, 15);
    stepI(b, c, d, a, w[13], 0x4e0811a1u, 21);
    stepI(a, b, c, d, w[4], 0xf7537e82u, 6);
    stepI(d, a, b, c, w[11], 0xbd3af235u, 10);
    stepI(c, d, a, b, w[2], 0x2ad7d2bbu, 15);
    stepI(b, c, d, a, w[9], 0xeb86d391u, 21);

    // The block's starting values are added back in, which chains this block to everything hashed
    // before it.
    a += startA;
    b += startB;
    c += startC;
    d += startD;
  }

  m_state[0] = a;
  m_state[1] = b;
  m_state[2] = c;
  m_state[3] = d;
}
