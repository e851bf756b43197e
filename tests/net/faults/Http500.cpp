/*
 * Pairs HTTP 500 with a success-like body, so only the HTTP status signals failure.
 */
#include "faults/FaultServers.h"

namespace nettest::faults {

LoopbackServer::Responder answersHttp500() {
  return [](LoopbackConnection& connection) {
    connection.send(httpResponse(500, R"({"status":0,"player_id":"99","token":"tok-99","num":500})"));
  };
}

}  // namespace nettest::faults
