#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "social/PlatformReply.h"

namespace socialtest {

/// A requester of the platform facade that writes down what it was told, as
/// short texts ("ok me fb-1 fb-2 +", "timedOut", ...; "+" for more pages).
class RecordingRequester : public engine::Ref {
 public:
  void told(const PlatformReply& reply) {
    std::string text = reply.ok ? "ok" : (reply.timedOut ? "timedOut" : "failed");
    if (!reply.me.id.empty()) text += " me " + reply.me.id;
    for (const PlatformUser& user : reply.friends) text += " " + user.id;
    if (reply.morePages) text += " +";
    replies.push_back(text);
  }
  std::vector<std::string> replies;
};

}  // namespace socialtest
