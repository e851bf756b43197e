#pragma once

#include <vector>

#include "engine/base/MemberCallback.h"
#include "social/PlatformUser.h"

/// What MultiPlatform hands a requester when its operation is over.
struct PlatformReply {
  int platform = 0;
  bool ok = false;
  bool timedOut = false;              ///< no answer within the request's time
  PlatformUser me;                    ///< sign-in: the signed-in user
  std::vector<PlatformUser> friends;  ///< friends: the page asked for
  bool morePages = false;             ///< friends: a page follows this one
};

using PlatformSelector = engine::MemberCallback<const PlatformReply&>;
