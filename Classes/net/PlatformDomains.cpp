#include "net/PlatformDomains.h"

namespace {

struct Domain {
  const char* name;
  int platform;
};

// GREE (3) and Tencent (7) have no name on the server.
constexpr Domain kDomains[] = {{"fb", 0},     {"weibo", 1},  {"renren", 2},
                               {"me2day", 4}, {"kaixin", 5}, {"mixi", 6}};

}  // namespace

int PlatformDomains::platformOf(const std::string& domainName, int unknown) {
  for (const Domain& domain : kDomains) {
    if (domainName == domain.name) return domain.platform;
  }
  return unknown;
}
