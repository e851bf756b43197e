/*
 * Collects transferred bytes in a string up to a fixed limit.
 */
#include "social/ReplyWriter.h"

std::size_t writer(char* data, std::size_t size, std::size_t count, void* text) {
  auto* reply = static_cast<std::string*>(text);
  if (reply == nullptr || data == nullptr) return 0;
  // Dividing the limit keeps size * count below from overflowing.
  if (size != 0 && count > kMaxPlatformReplyBytes / size) return 0;
  const std::size_t length = size * count;
  if (length > kMaxPlatformReplyBytes - reply->size()) return 0;
  reply->append(data, length);
  return length;
}
