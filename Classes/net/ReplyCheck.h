#pragma once

struct json_object;

/// What a parsed reply must be before any of it is used: every text (names
/// included) well-formed UTF-8 without a zero byte, every number within the
/// int range that the game reads numbers into, and a "status", when there is
/// one, an integer. A reply that breaks one of these is refused whole, so
/// that no call stores part of it.
///
/// Gives nullptr for a sound reply, else what is wrong with it, in words fit
/// for the log (never a value of the reply).
const char* replyFault(json_object* root);
