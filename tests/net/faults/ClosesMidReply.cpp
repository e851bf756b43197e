/*
 * Promises the whole body's length in the header but returns after half of it, leaving the client
 * truncated JSON.
 */
#include "faults/FaultServers.h"

namespace nettest::faults {

LoopbackServer::Responder closesMidReply() {
  return [](LoopbackConnection& connection) {
    const std::string body = R"({"status":0,"player_id":"99","token":"tok-99","num":500})";
    connection.send(httpHeaderOnly(body.size()) + body.substr(0, body.size() / 2));
  };
}

}  // namespace nettest::faults
