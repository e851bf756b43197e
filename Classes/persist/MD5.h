#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

/// The RFC 1321 message digest. Feed bytes with `update` in as many pieces as
/// convenient; `toString` gives the digest of everything fed so far.
class MD5 {
 public:
  MD5();

  /// Appends `length` bytes at `data` to the message.
  void update(const void* data, std::size_t length);
  /// Appends the bytes of `text` (any bytes, zeros included).
  void update(const std::string& text);

  /// The digest as 32 lower-case hex digits. Leaves the running state
  /// untouched, so more text may follow and the call may be repeated.
  std::string toString() const;

  /// Digest of one whole text as 32 lower-case hex digits.
  static std::string hexDigest(const std::string& text);

 private:
  static constexpr std::size_t kBlockSize = 64;

  /// Runs the compression function over `blockCount` consecutive 64-byte blocks.
  void processBlocks(const unsigned char* blocks, std::size_t blockCount);

  std::uint32_t m_state[4];
  std::uint64_t m_totalBytes = 0;       //!< message length so far, in bytes
  unsigned char m_pending[kBlockSize];  //!< start of a block not yet complete
  std::size_t m_pendingBytes = 0;       //!< bytes used in m_pending, 0..63
};
