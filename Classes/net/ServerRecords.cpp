#include "net/ServerRecords.h"

#include "engine/base/Log.h"
#include "persist/UserRecord.h"
#include "persist/sgpgz.h"

const char* const ServerRecords::kEndlessLevelKey = "Level2";

namespace {

/// A level record before its first save: best score, saved score, enemy
/// counts, hand, storage and 36 cells at 0, six gold allowances of 5, three
/// empty task slots.
std::string defaultLevelRecord() {
  std::string record = "0";
  for (int i = 0; i < 41; ++i) record += "|0";
  for (int i = 0; i < 6; ++i) record += "|5";
  for (int i = 0; i < 15; ++i) record += "|-1";
  return record;
}

bool store(const char* key, std::string value) { return sgpgz::KobPutStringByEncrypt(key, value); }

}  // namespace

std::set<int> ServerRecords::markOwned(const std::vector<int>& propsIds) {
  std::set<int> owned;
  std::size_t refused = 0;
  for (const int propsId : propsIds) {
    if (propsId >= kFirstOwnedProps && propsId <= kLastOwnedProps) {
      owned.insert(propsId);
    } else {
      ++refused;
    }
  }
  if (refused > 0) engine::log("%zu props ids of the player info are no owned items: not recorded", refused);
  if (owned.empty()) return owned;

  auto lock = sgpgz::lockRecords();
  std::string user;
  if (!sgpgz::KobGetStringByDecipher(UserRecord::kKey, user) ||
      sgpgz::splitFields(user).size() < UserRecord::kFieldCount) {
    engine::log("User record unreadable: the owned items are not recorded");
    return {};
  }
  for (const int propsId : owned) sgpgz::AlterStringData(user, propsId, 1);
  if (!store(UserRecord::kKey, user)) return {};
  return owned;
}

bool ServerRecords::mergeBestScore(const std::string& playerId, int score) {
  auto lock = sgpgz::lockRecords();
  std::string user;
  if (!sgpgz::KobGetStringByDecipher(UserRecord::kKey, user) ||
      sgpgz::splitFields(user).size() < UserRecord::kFieldCount) {
    engine::log("User record unreadable: the best score is not merged");
    return false;
  }
  std::string level;
  if (!sgpgz::KobGetStringByDecipher(kEndlessLevelKey, level)) return false;
  if (level.empty()) level = defaultLevelRecord();

  std::string owner;
  sgpgz::GetStringByString(user, UserRecord::kBestScorePlayer, owner);
  if (owner == playerId) {
    int best = 0;
    sgpgz::GetIntByString(level, 0, best);
    return score < best || (sgpgz::AlterStringData(level, 0, score) && store(kEndlessLevelKey, level));
  }
  if (!sgpgz::AlterStringData(user, UserRecord::kBestScorePlayer, playerId) ||
      !sgpgz::AlterStringData(level, 0, score)) {
    return false;
  }
  // The score before its owner: a start cut short in between finds the
  // owner unchanged and takes the next reply's score as it is.
  return store(kEndlessLevelKey, level) && store(UserRecord::kKey, user);
}
