// The battle calls of GameState. No screen starts them; they keep the
// process's battle state for a battle screen to come.
#include "net/BattleState.h"
#include "net/JsonReply.h"
#include "net/ServerCall.h"
#include "net/ServerCallParams.h"
#include "rules/GameState.h"

namespace {

/// battle_match: in a room, still waiting for an opponent.
constexpr int kWaitingForOpponent = 9;

/// The room of a reply, kept only once the player has been matched.
int keepRoomOnceMatched(const JsonReply& reply) {
  // Tests the status left by the last battle_match, not the status of this reply. After a 0 the
  // room is replaced by this reply's room_id; after 9, still waiting, or the initial -1, the
  // stored room stays.
  if (BattleState::getMatchStatus() == ErrorState::kSuccess) BattleState::setRoomId(reply.getText("room_id"));
  return ErrorState::kTransportFailure;
}

int doUserBattleReadyImpl(UserBattleReadyParams& params) {
  ServerRequest request{"user_battle_ready",
                        {{"player_id", params.playerId()}, {"name", params.name()}},
                        true,
                        ErrorState::kRoomTimedOut};
  return runServerRequest(request, [](const JsonReply&, int) { return ErrorState::kTransportFailure; });
}

// Comes before the skill and check calls: it is the one that records the match status
// keepRoomOnceMatched relies on.
int doBattleMatchImpl(BattleMatchParams& params) {
  ServerRequest request{"battle_match", {{"player_id", params.playerId()}}, true, ErrorState::kRoomTimedOut};
  return runServerRequest(request, [](const JsonReply& reply, int status) {
    // Recorded before it is judged and whatever its value, so a later error code replaces an
    // earlier 0 and the other calls then stop updating the room.
    BattleState::setMatchStatus(status);
    // A player who waits already has a room, so 9 stores it as 0 does. Other codes leave the
    // previous room in place.
    if (status == kWaitingForOpponent || status == ErrorState::kSuccess) {
      BattleState::setRoomId(reply.getText("room_id"));
    }
    // The completion gets the reply's z value, not the status; the status is read through
    // BattleState::getMatchStatus().
    return reply.getInt("z");
  });
}

// The room sent is the caller's text; the one held in BattleState is not consulted for the
// request.
int doBattleUpdateSkillImpl(BattleUpdateSkillParams& params) {
  ServerRequest request{
      "battle_update_skill",
      {{"player_id", params.playerId()}, {"room_id", params.roomId()}, {"skill", params.skill()}},
      true,
      ErrorState::kRoomTimedOut};
  return runServerRequest(request, [](const JsonReply& reply, int) { return keepRoomOnceMatched(reply); });
}

// Sends the grid count as grid_num, and treats the reply's room just as the skill update does.
int doUserCheckBattleImpl(UserCheckBattleParams& params) {
  ServerRequest request{
      "user_check_battle",
      {{"player_id", params.playerId()}, {"room_id", params.roomId()}, {"grid_num", params.gridCount()}},
      true,
      ErrorState::kRoomTimedOut};
  return runServerRequest(request, [](const JsonReply& reply, int) { return keepRoomOnceMatched(reply); });
}

}  // namespace

bool GameState::doUserBattleReady(const std::string& playerId, const std::string& name, engine::Ref* target,
                                  ServerCallback callback) {
  return startCall<UserBattleReadyParams, doUserBattleReadyImpl>({playerId, name}, target, callback);
}

bool GameState::doBattleMatch(const std::string& playerId, engine::Ref* target, ServerCallback callback) {
  return startCall<BattleMatchParams, doBattleMatchImpl>({playerId}, target, callback);
}

bool GameState::doBattleUpdateSkill(const std::string& playerId, const std::string& roomId,
                                    const std::string& skill, engine::Ref* target, ServerCallback callback) {
  return startCall<BattleUpdateSkillParams, doBattleUpdateSkillImpl>({playerId, roomId, skill}, target,
                                                                     callback);
}

// The three texts go in by position: player, room, grid count.
bool GameState::doUserCheckBattle(const std::string& playerId, const std::string& roomId,
                                  const std::string& gridCount, engine::Ref* target,
                                  ServerCallback callback) {
  return startCall<UserCheckBattleParams, doUserCheckBattleImpl>({playerId, roomId, gridCount}, target,
                                                                 callback);
}
