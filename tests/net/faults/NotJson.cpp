/*
 * Sends HTML under status 200, its success-like words being no JSON fields.
 */
#include "faults/FaultServers.h"

namespace nettest::faults {

LoopbackServer::Responder answersNotJson() {
  return [](LoopbackConnection& connection) {
    connection.send(httpResponse(200, "<html>status 0, player_id 99</html>"));
  };
}

}  // namespace nettest::faults
