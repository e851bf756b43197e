#pragma once

#include "LoopbackServer.h"

// Loopback servers that misbehave in one way each, one per file.
namespace nettest::faults {

/// Reads the request and never answers, holding the connection open.
LoopbackServer::Responder neverAnswers();
/// Announces a reply, sends half of it and closes the connection.
LoopbackServer::Responder closesMidReply();
/// Answers HTTP 500 with a JSON body.
LoopbackServer::Responder answersHttp500();
/// Answers 200 with a body that is no JSON.
LoopbackServer::Responder answersNotJson();
/// Answers 200 with "{}".
LoopbackServer::Responder answersEmptyObject();
/// Answers 200 with a JSON object of 40960 bytes, one more than the client takes.
LoopbackServer::Responder answersOversized();
/// Answers 200 announcing 100 bytes, then sends one byte a second.
LoopbackServer::Responder tricklesOneBytePerSecond();

}  // namespace nettest::faults
