#pragma once

#include "social/PlatformReply.h"

namespace engine {
class Ref;
}

/// One requester of a MultiPlatform operation: told through `selector` on
/// `target` (retained until then), at the latest when the time is up.
struct PlatformCbStruct {
  engine::Ref* target = nullptr;
  PlatformSelector selector = nullptr;
  float secondsLeft = 0.0f;
  int page = 0;  ///< friends: the page asked for
};
