/*
 * Replies with valid JSON that carries no status or other field.
 */
#include "faults/FaultServers.h"

namespace nettest::faults {

LoopbackServer::Responder answersEmptyObject() {
  return [](LoopbackConnection& connection) { connection.send(httpResponse(200, "{}")); };
}

}  // namespace nettest::faults
