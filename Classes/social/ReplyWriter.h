#pragma once

#include <cstddef>
#include <string>

/// The largest reply the platform layer's requests take; a longer one fails
/// the transfer instead of filling the memory.
constexpr std::size_t kMaxPlatformReplyBytes = 256 * 1024;

/// libcurl's write function for the platform layer's requests: appends the
/// `size` x `count` bytes at `data` to `text` (a std::string*). Without a
/// text, or past kMaxPlatformReplyBytes, it takes nothing, which ends the
/// transfer.
std::size_t writer(char* data, std::size_t size, std::size_t count, void* text);
