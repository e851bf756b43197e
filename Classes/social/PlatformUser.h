#pragma once

#include <string>

/// A platform user as MultiPlatform keeps it.
struct PlatformUser {
  std::string id;
  std::string name;
  std::string face;      ///< avatar picture address
  std::string faceFile;  ///< where the avatar was stored, "" before
};
