#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// What the engine reads and writes of picture files without a picture
/// library: the size of a PNG or JPEG from its header, and PNG files of raw
/// pixels (stored without compression, which every reader accepts).
class ImageFile {
 public:
  ImageFile() = delete;

  /// False when the file is missing or not a PNG or JPEG picture.
  static bool readSize(const std::string& path, int& width, int& height);
  /// `rgba`: width x height pixels of 4 bytes, top row first.
  static bool writePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba);
};

}  // namespace engine
