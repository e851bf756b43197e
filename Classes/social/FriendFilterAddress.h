#pragma once

#include <string>

/// Where friend resolution is posted when the caller has no address of its
/// own: the game server's "/friend_filter".
class FriendFilterAddress {
 public:
  static std::string ofGameServer();
};
