/*
 * Keeps the connection open without sending a single byte.
 */
#include "faults/FaultServers.h"

namespace nettest::faults {

LoopbackServer::Responder neverAnswers() {
  return [](LoopbackConnection& connection) { connection.holdOpen(); };
}

}  // namespace nettest::faults
