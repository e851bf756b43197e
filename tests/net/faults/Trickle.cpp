/*
 * Announces 100 bytes, then sends a space about every second until a send fails or the client
 * hangs up.
 */
#include "faults/FaultServers.h"

namespace nettest::faults {

LoopbackServer::Responder tricklesOneBytePerSecond() {
  return [](LoopbackConnection& connection) {
    if (!connection.send(httpHeaderOnly(100))) return;
    do {
      if (!connection.send(" ")) return;
    } while (!connection.waitForHangUp(std::chrono::seconds(1)));
  };
}

}  // namespace nettest::faults
