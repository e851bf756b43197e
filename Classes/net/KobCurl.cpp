#include "net/KobCurl.h"

#include <curl/curl.h>

#include <cstring>
#include <memory>
#include <mutex>

#include "engine/base/Log.h"

namespace kob {
namespace {

// Collects the reply; refuses the chunk that would leave no room for the
// terminating zero, which makes libcurl end the transfer with a write error.
// Left uninitialised: only the bytes received are read, and clearing 40 KB
// on a call's fresh thread cost more than its signing and json-c together.
struct ReplyBuffer {
  std::unique_ptr<char[]> bytes{new char[KobCurl::kReplyBufferSize]};
  std::size_t used = 0;
};

std::size_t appendReplyChunk(char* chunk, std::size_t size, std::size_t count, void* userData) {
  auto* buffer = static_cast<ReplyBuffer*>(userData);
  const std::size_t length = size * count;
  engine::log("length: %d", static_cast<int>(length));
  if (length > KobCurl::kReplyBufferSize - 1 - buffer->used) return 0;
  std::memcpy(buffer->bytes.get() + buffer->used, chunk, length);
  buffer->used += length;
  return length;
}

struct EasyHandleCleanup {
  void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};

}  // namespace

bool KobCurl::globalInit() {
  static std::once_flag once;
  static bool initialised = false;
  std::call_once(once, [] { initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; });
  return initialised;
}

int KobCurl::sendAndReceive(const std::string& host, int port, const RequestFields& fields,
                            const std::string& method, std::string& reply,
                            const std::string& extra) {
  // Normally done at start-up already; this only guards a forgotten call,
  // since libcurl's own lazy set-up is not safe on concurrent threads.
  globalInit();

  std::unique_ptr<CURL, EasyHandleCleanup> handle(curl_easy_init());
  if (!handle) {
    engine::log("Error! Can not init curl!!!");
    return kFailure;
  }

  const std::string body = build_post_fields(fields, method, key, token, extra);
  const std::string address = build_host_address(host, method);
  ReplyBuffer buffer;
  char errorMessage[CURL_ERROR_SIZE] = {};

  CURL* curl = handle.get();
  curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
  curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
  curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.c_str());
  curl_easy_setopt(curl, CURLOPT_URL, address.c_str());
  curl_easy_setopt(curl, CURLOPT_PORT, static_cast<long>(port));
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendReplyChunk);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &buffer);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, kTimeoutSeconds);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorMessage);
  // Requests run on worker threads, where libcurl must not use signals for
  // its time-outs.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);

  const CURLcode result = curl_easy_perform(curl);
  handle.reset();

  if (result != CURLE_OK) {
    reply = errorMessage[0] != '\0' ? errorMessage : curl_easy_strerror(result);
    return result == CURLE_OPERATION_TIMEDOUT ? kTimedOut : kFailure;
  }
  buffer.bytes[buffer.used] = '\0';
  reply.assign(buffer.bytes.get());
  return kSuccess;
}

}  // namespace kob
