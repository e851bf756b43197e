/*
 * Brings the process-wide game state to one known starting point before each server-call test, and
 * runs calls against a loopback server. A test starts a server, which also points the client at
 * its port, then hands a call to runCall, which blocks until the completion has come and the
 * target is released. Afterwards the request that the server kept can be split into fields and its
 * checksum computed again without the client's code. The game object, settings and battle state
 * outlive a test, so whatever a test can change has to be reset in SetUp or TearDown.
 */
#include "CallFixture.h"

#include <openssl/evp.h>
#include <stdlib.h>

#include <cstdio>

#include "CallRecorder.h"
#include "data/GameInfo.h"
#include "engine/base/AutoreleasePool.h"
#include "net/BattleState.h"
#include "net/KobCurl.h"
#include "net/ServerSettings.h"
#include "persist/PlayerState.h"
#include "persist/UserRecord.h"
#include "persist/sgpgz.h"

/// What a fresh process would have: the characters not yet bought.
class GameStateTestAccess {
 public:
  // The shared game object keeps these flags between tests; a get_user_info reply that marks a
  // character as bought would otherwise leak into the next test.
  static void forgetCharacterPurchases(GameState& game) {
    game.m_ifPurchaseLady = false;
    game.m_ifPurchaseMan = false;
  }
};

namespace nettest {
namespace {

// Gives 0 to 15, or -1 for a character that is no hex digit.
int hexValue(char digit) {
  if (digit >= '0' && digit <= '9') return digit - '0';
  if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
  if (digit >= 'A' && digit <= 'F') return digit - 'A' + 10;
  return -1;
}

/// Percent-decoding as a form reader does it; "+" stays itself, since the
/// client encodes a space as %20.
std::string percentDecoded(const std::string& text) {
  std::string decoded;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Both digits must be present and valid, or the "%" is copied as it stands: "%20" becomes
    // character 2 * 16 + 0 = 32, while "%4" at the end and "%zz" stay unchanged.
    if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
      decoded += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
      // With the loop's own step this passes all three characters.
      i += 2;
    } else {
      decoded += text[i];
    }
  }
  return decoded;
}

std::string md5Hex(const std::string& text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr);
  std::string hex;
  for (unsigned int i = 0; i < length; ++i) {
    // Two digits and the closing null; "%02x" keeps a leading zero, so MD5's 16 bytes always give
    // 32 characters.
    char pair[3];
    std::snprintf(pair, sizeof pair, "%02x", digest[i]);
    hex += pair;
  }
  return hex;
}

}  // namespace

void ServerCallTest::SetUp() {
  // The game's start-up, once per process, in the folder the VM started
  // with: each test then gets a store of its own, set up below.
  m_game = GameState::sharedGameState();
  JvmTest::SetUp();
  // A proxy from the environment must not carry loopback requests away.
  setenv("no_proxy", "127.0.0.1", 1);
  ASSERT_TRUE(kob::KobCurl::globalInit());
  ASSERT_TRUE(UserRecord::prepareStore());
  // A test may switch the language, and the game's requests carry it.
  GameInfo::shareGameInfo()->setLanguage(0);
  GameInfo::shareGameInfo()->readSceneInfo();

  PlayerState& player = *m_game->getPlayerState();
  player = PlayerState();
  player.setPlayerId(kPlayerId);
  player.setToken(kToken);
  player.setAccount(kAccount);
  player.setPassword(kPassword);
  m_game->resetRank();
  m_game->setPlayerRank("");
  m_game->setPurchaseState(false);
  GameStateTestAccess::forgetCharacterPurchases(*m_game);
  BattleState::reset();

  // expectedChecksum uses the same key, so the two must stay equal.
  ASSERT_TRUE(kob::ServerSettings::setGameKey(kGameKey));
  kob::ServerSettings::setHost("127.0.0.1");
  clearLog();
}

void ServerCallTest::TearDown() {
  // The server stops before the settings and the store under it are put back.
  m_server.reset();
  kob::ServerSettings::restoreDefaults();
  // Read before the base class takes the test's environment down.
  EXPECT_FALSE(logContains("Assert error"));
  EXPECT_EQ(engine::AutoreleasePool::mainPool().size(), 0u) << "a call left objects in the main pool";
  JvmTest::TearDown();
}

void ServerCallTest::startServer(LoopbackServer::Responder responder, bool concurrent) {
  m_server = std::make_unique<LoopbackServer>(std::move(responder), concurrent);
  ASSERT_TRUE(kob::ServerSettings::setPort(m_server->port()));
}

void ServerCallTest::startAnswering(const std::string& body) {
  // The body is captured by value, because the responder is used long after this function returns.
  startServer([body](LoopbackConnection& connection) { connection.send(httpResponse(200, body)); });
}

int ServerCallTest::runCall(const CallStart& start) {
  RecorderHandle recorder;
  if (!start(*m_game, recorder.recorder, CallRecorder::callback())) {
    ADD_FAILURE() << "the call did not start";
    return ErrorState::kNoResult;
  }
  if (!recorder->waitForCompletion()) {
    ADD_FAILURE() << "no completion came";
    return ErrorState::kNoResult;
  }
  // Waiting for the release comes before counting, so a second completion made before the call let
  // go is counted too.
  EXPECT_TRUE(recorder->waitUntilReleased()) << "the call kept its target";
  EXPECT_EQ(recorder->calls(), 1);
  EXPECT_FALSE(recorder->ranOnMainThread());
  // The worker's own reference, and the target's: the test's and the call's.
  EXPECT_EQ(recorder->stateReferences(), 1u);
  EXPECT_EQ(recorder->targetReferences(), 2u);
  return recorder->code();
}

ReceivedFields ServerCallTest::receivedFields() const {
  ReceivedFields fields;
  const std::optional<HttpRequest> request = m_server->lastRequest();
  // No request gives the same empty map as an empty body.
  if (!request) return fields;
  std::size_t start = 0;
  const std::string& body = request->body;
  while (start < body.size()) {
    std::size_t end = body.find('&', start);
    if (end == std::string::npos) end = body.size();
    const std::string pair = body.substr(start, end - start);
    // For "player_id=17&cs=ab" the first pair ends at 12 and its "=" is at 9, giving "player_id"
    // and "17"; the next pair starts at 13. Without "=" the whole pair is the name.
    const std::size_t equals = pair.find('=');
    fields[pair.substr(0, equals)] =
        equals == std::string::npos ? "" : percentDecoded(pair.substr(equals + 1));
    start = end + 1;
  }
  return fields;
}

std::string ServerCallTest::expectedChecksum(const std::string& method, const ReceivedFields& fields,
                                             const std::string& token) {
  std::string text = method;
  // The map runs in name order, whatever order the fields were sent in: get_user_money for player
  // 17 gives "get_user_moneyplayer_id17", followed by token and key.
  for (const auto& [name, value] : fields) {
    if (name != "cs") text += name + value;
  }
  return md5Hex(text + token + kGameKey);
}

void ServerCallTest::expectNotLogged(const std::vector<std::string>& secrets) {
  for (const std::string& line : logLines()) {
    for (const std::string& secret : secrets) {
      // An empty text is found in every line and would fail the test for nothing.
      if (secret.empty()) continue;
      EXPECT_EQ(line.find(secret), std::string::npos) << "logged: " << line;
    }
  }
}

void storeRecord(const std::string& key, const std::string& value) {
  // The store call gets a copy, so the caller's value stays as it was.
  std::string signedValue = value;
  ASSERT_TRUE(sgpgz::KobPutStringByEncrypt(key, signedValue));
}

void setUserField(int index, const std::string& value) {
  ASSERT_TRUE(sgpgz::AlterData(UserRecord::kKey, index, value));
}

}  // namespace nettest
