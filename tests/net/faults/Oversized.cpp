#include "faults/FaultServers.h"

namespace nettest::faults {

LoopbackServer::Responder answersOversized() {
  return [](LoopbackConnection& connection) {
    // Valid JSON, so only its size can be what the client refuses.
    const std::string head = R"({"status":0,"num":500,"pad":")";
    const std::string tail = "\"}";
    const std::string body = head + std::string(40960 - head.size() - tail.size(), 'x') + tail;
    connection.send(httpResponse(200, body));
  };
}

}  // namespace nettest::faults
