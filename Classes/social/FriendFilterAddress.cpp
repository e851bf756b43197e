/*
 * Joins the configured server host and port into a URL, reading the settings anew on each call.
 */
#include "social/FriendFilterAddress.h"

#include "net/ServerSettings.h"

std::string FriendFilterAddress::ofGameServer() {
  std::string host = kob::ServerSettings::host();
  if (host.find(':') != std::string::npos) host = "[" + host + "]";  // an IPv6 address
  return "http://" + host + ":" + std::to_string(kob::ServerSettings::port()) + "/friend_filter";
}
