/*
 * Flattens the client's state into one sorted map of names to texts, so that a test can take it
 * before and after a server call and compare the two. takeSnapshot passes a single map through the
 * add functions, which write under separate names and so never overwrite one another. The profile
 * and tables come from the shared GameState, BattleState and GameInfo, the records from the store.
 * changesBetween works on two finished maps alone and reads no game state.
 */
#include "ClientSnapshot.h"

#include <cstdio>

#include "data/GameInfo.h"
#include "net/BattleState.h"
#include "persist/PlayerState.h"
#include "persist/UserRecord.h"
#include "persist/sgpgz.h"
#include "rules/GameState.h"

namespace nettest {
namespace {

/// Bank item ids the server sends: the Chinese packs and the others.
constexpr int kBankItemIds[] = {1, 2, 3, 4, 5, 11, 12, 13, 14, 15};

std::string flag(bool value) { return value ? "1" : "0"; }

void addProfile(Snapshot& snapshot, const PlayerState& player) {
  snapshot["nickName"] = player.getNickName();
  snapshot["headImage"] = std::to_string(player.getHeadImage());
  snapshot["honour"] = std::to_string(player.getHonour());
  snapshot["score"] = std::to_string(player.getScore());
  snapshot["gold"] = std::to_string(player.getGold());
  snapshot["money"] = std::to_string(player.getMoney());
  snapshot["strength"] = std::to_string(player.getStrength());
  snapshot["power"] = std::to_string(player.getPower());
  snapshot["platform"] = std::to_string(player.getPlatform());
  snapshot["isReadSnsState"] = flag(player.getIsReadSnsState());
  snapshot["token"] = player.getToken();
  snapshot["playerId"] = player.getPlayerId();
  snapshot["account"] = player.getAccount();
  snapshot["password"] = player.getPassword();
  snapshot["inviteCode"] = player.getInviteCode();
  snapshot["isReward"] = flag(player.getIsReward());
  // One entry per platform, so a platform that disappears from the SNS state shows up as "<gone>"
  // in changesBetween.
  for (const auto& [platform, sns] : player.getSnsState()) {
    snapshot["sns." + std::to_string(platform)] = sns.name + "," + sns.uid + "," + sns.headUrl;
  }
}

void addTables(Snapshot& snapshot, const GameState& game) {
  snapshot["purchaseState"] = flag(game.getPurchaseState());
  snapshot["ladyBought"] = flag(game.getIfPurchaseLady());
  snapshot["manBought"] = flag(game.getIfPurchaseMan());
  for (const int id : kBankItemIds) {
    const std::pair<int, float> price = game.getItemPrice(id);
    // An item with both numbers zero gets no entry, so its first price appears as a new name.
    if (price.first == 0 && price.second == 0) continue;
    char text[64];
    // Two decimals keep float noise out of the comparison: 6 and 0.99f give "6/0.99".
    std::snprintf(text, sizeof text, "%d/%.2f", price.first, price.second);
    snapshot["itemPrice." + std::to_string(id)] = text;
  }
  for (const auto& [id, price] : game.getPropsGoldPrice())
    snapshot["propsPrice." + std::to_string(id)] = price;
  const Rank rank = game.getRankState();
  snapshot["rank.player"] = rank.playerRank;
  std::string rows;
  // The separator goes before each row but the first; an empty ranking still gets an entry, with
  // empty text.
  for (const RankUserInfo& row : rank.rows)
    rows += (rows.empty() ? "" : ";") + rankRow(row.photo, row.name, row.score);
  snapshot["rank.rows"] = rows;
  snapshot["battle.matchStatus"] = std::to_string(BattleState::getMatchStatus());
  snapshot["battle.roomId"] = BattleState::getRoomId();
  const GameInfo* info = GameInfo::shareGameInfo();
  for (int item = 0; item < 8; ++item)
    snapshot["owned." + std::to_string(item)] = std::to_string(info->getSceneInfo(item));
}

void addRecords(Snapshot& snapshot) {
  std::string user;
  sgpgz::KobGetStringByDecipher(UserRecord::kKey, user);
  const auto fields = sgpgz::splitFields(user);
  for (std::size_t index = 0; index < fields.size(); ++index) {
    if (static_cast<int>(index) == UserRecord::kPassword) continue;  // stored protected; compared revealed
    snapshot["User." + std::to_string(index)] = fields[index];
  }
  snapshot["User.password"] = UserRecord::password();
  std::string level;
  sgpgz::KobGetStringByDecipher("Level2", level);
  snapshot["Level2"] = level;
}

}  // namespace

Snapshot takeSnapshot(bool withRecords) {
  Snapshot snapshot;
  GameState* game = GameState::sharedGameState();
  addProfile(snapshot, *game->getPlayerState());
  addTables(snapshot, *game);
  // Compare only snapshots taken with the same `withRecords`; otherwise the record entries all
  // show as new or as "<gone>".
  if (withRecords) addRecords(snapshot);
  return snapshot;
}

// The first pass finds new and changed entries, the second those that vanished. With gold "5" and
// "sns.2" before, and only gold "7" after, the result is gold "7" and "sns.2" "<gone>".
Snapshot changesBetween(const Snapshot& before, const Snapshot& after) {
  Snapshot changes;
  for (const auto& [name, value] : after) {
    auto old = before.find(name);
    if (old == before.end() || old->second != value) changes[name] = value;
  }
  for (const auto& [name, value] : before) {
    if (after.count(name) == 0) changes[name] = "<gone>";
  }
  return changes;
}

// addTables builds its rows here too, so an expected row such as "3:Ann:50" has the same format as
// the snapshot.
std::string rankRow(int photo, const std::string& name, const std::string& score) {
  return std::to_string(photo) + ":" + name + ":" + score;
}

}  // namespace nettest
