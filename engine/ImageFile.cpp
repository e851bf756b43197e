/*
 * Reads picture sizes from PNG and JPEG headers and writes uncompressed PNG files. `readSize`
 * loads the file and tries the PNG check, then the JPEG walk. `writePng` builds the picture in
 * memory, from filtered rows to a zlib stream to chunks, and opens the file only after that, so
 * bad arguments leave an existing file untouched.
 */
#include "engine/ImageFile.h"

#include <array>
#include <cstdio>
#include <memory>

#include "engine/base/FileUtils.h"

namespace engine {
namespace {

using FilePtr = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

std::uint32_t bigEndian32(const unsigned char* bytes) {
  return (std::uint32_t(bytes[0]) << 24) | (std::uint32_t(bytes[1]) << 16) | (std::uint32_t(bytes[2]) << 8) |
         std::uint32_t(bytes[3]);
}

bool readPngSize(const std::vector<unsigned char>& bytes, int& width, int& height) {
  static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // The 24 bytes are the 8-byte signature, then the first chunk's length, its type (12 to 15),
  // width (16 to 19) and height (20 to 23).
  if (bytes.size() < 24) return false;
  for (int i = 0; i < 8; ++i) {
    if (bytes[i] != signature[i]) return false;
  }
  if (bytes[12] != 'I' || bytes[13] != 'H' || bytes[14] != 'D' || bytes[15] != 'R') return false;
  const std::uint32_t w = bigEndian32(&bytes[16]);
  const std::uint32_t h = bigEndian32(&bytes[20]);
  if (w == 0 || h == 0 || w > 65535 || h > 65535) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

// Walks the marker segments from just after the two-byte start marker until one carries the size.
// A segment's length counts its own two bytes but not the marker: one at offset 2 with length 16
// puts the next at 2 + 2 + 16 = 20.
bool readJpegSize(const std::vector<unsigned char>& bytes, int& width, int& height) {
  if (bytes.size() < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8) return false;
  std::size_t at = 2;
  while (at + 4 <= bytes.size()) {
    if (bytes[at] != 0xFF) return false;
    const unsigned char marker = bytes[at + 1];
    // Extra 0xFF bytes may pad a marker, so step one byte and look again.
    if (marker == 0xFF) {
      ++at;
      continue;
    }
    const std::size_t length = (std::size_t(bytes[at + 2]) << 8) | bytes[at + 3];
    if (length < 2) return false;
    // Start-of-frame markers (baseline, progressive...) carry the size.
    const bool startOfFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (startOfFrame) {
      // Marker, length and one precision byte come first, then height before width, two bytes
      // each: nine bytes in all.
      if (at + 9 > bytes.size()) return false;
      height = static_cast<int>((std::size_t(bytes[at + 5]) << 8) | bytes[at + 6]);
      width = static_cast<int>((std::size_t(bytes[at + 7]) << 8) | bytes[at + 8]);
      return width > 0 && height > 0;
    }
    at += 2 + length;
  }
  return false;
}

// Works a byte at a time, from a table that holds the result of eight shift steps for every byte
// value. Inverting on entry and exit lets an earlier result be passed as `crc` to continue over
// more data.
std::uint32_t crc32(const unsigned char* data, std::size_t length, std::uint32_t crc = 0) {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  crc = ~crc;
  for (std::size_t i = 0; i < length; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

void put32(std::vector<unsigned char>& out, std::uint32_t value) {
  out.push_back(static_cast<unsigned char>(value >> 24));
  out.push_back(static_cast<unsigned char>(value >> 16));
  out.push_back(static_cast<unsigned char>(value >> 8));
  out.push_back(static_cast<unsigned char>(value));
}

// The checksum covers type and data but not the length, which is why the two are joined first.
void putChunk(std::vector<unsigned char>& out, const char* type, const std::vector<unsigned char>& data) {
  put32(out, static_cast<std::uint32_t>(data.size()));
  std::vector<unsigned char> typed(type, type + 4);
  typed.insert(typed.end(), data.begin(), data.end());
  out.insert(out.end(), typed.begin(), typed.end());
  put32(out, crc32(typed.data(), typed.size()));
}

}  // namespace

bool ImageFile::readSize(const std::string& path, int& width, int& height) {
  std::vector<unsigned char> bytes;
  if (!FileUtils::getFileData(path, bytes)) return false;
  return readPngSize(bytes, width, height) || readJpegSize(bytes, width, height);
}

bool ImageFile::writePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba) {
  if (width <= 0 || height <= 0 || rgba.size() != std::size_t(width) * std::size_t(height) * 4) return false;
  // Each row: filter byte 0, then the pixels.
  std::vector<unsigned char> raw;
  const std::size_t rowBytes = std::size_t(width) * 4;
  raw.reserve((rowBytes + 1) * std::size_t(height));
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);
    raw.insert(raw.end(), rgba.begin() + static_cast<long>(rowBytes * std::size_t(y)),
               rgba.begin() + static_cast<long>(rowBytes * std::size_t(y + 1)));
  }
  // A zlib stream of stored (uncompressed) deflate blocks.
  std::vector<unsigned char> zlib = {0x78, 0x01};
  std::size_t at = 0;
  // A stored block holds at most 65535 bytes; its header gives the last-block flag, the length and
  // the length's complement, low byte first. A 2 x 1 picture has 9 raw bytes, so its one block
  // starts 01 09 00 F6 FF.
  do {
    const std::size_t block = std::min<std::size_t>(65535, raw.size() - at);
    const bool last = at + block == raw.size();
    zlib.push_back(last ? 1 : 0);
    zlib.push_back(static_cast<unsigned char>(block & 0xFF));
    zlib.push_back(static_cast<unsigned char>(block >> 8));
    zlib.push_back(static_cast<unsigned char>(~block & 0xFF));
    zlib.push_back(static_cast<unsigned char>((~block >> 8) & 0xFF));
    zlib.insert(zlib.end(), raw.begin() + static_cast<long>(at), raw.begin() + static_cast<long>(at + block));
    at += block;
  } while (at < raw.size());
  // Adler-32 over the raw rows, without the block headers, closes the zlib stream. The remainder
  // at each step keeps both sums below 65521, so each fits its 16-bit half.
  std::uint32_t a = 1, b = 0;
  for (unsigned char byte : raw) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  put32(zlib, (b << 16) | a);

  std::vector<unsigned char> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  std::vector<unsigned char> header;
  put32(header, static_cast<std::uint32_t>(width));
  put32(header, static_cast<std::uint32_t>(height));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA, no interlace
  putChunk(png, "IHDR", header);
  putChunk(png, "IDAT", zlib);
  putChunk(png, "IEND", {});

  FilePtr file(std::fopen(path.c_str(), "wb"), std::fclose);
  if (!file) return false;
  return std::fwrite(png.data(), 1, png.size(), file.get()) == png.size();
}

}  // namespace engine
