/*
 * Builds the address and the form body of a server request, together with its checksum.
 * build_post_fields and calc_cs walk the same ordered map, but the body carries urlencoded values
 * while the checksum covers the raw ones. The token and key enter only the checksum and are not
 * added to the body.
 */
#include "net/RequestSigning.h"

#include "persist/MD5.h"

namespace kob {
namespace {

// Characters such as '-', '_', '.' and the space are not listed and so get escaped.
bool isSentUnchanged(unsigned char byte) {
  if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9')) {
    return true;
  }
  switch (byte) {
    case '!':
    case '\'':
    case '(':
    case ')':
    case '*':
    case '~':
      return true;
    default:
      return false;
  }
}

}  // namespace

std::string build_host_address(const std::string& host, const std::string& method) {
  return host + "/" + method;
}

std::string build_post_fields(const RequestFields& fields, const std::string& method,
                              const std::string& key, const std::string& token,
                              const std::string& extra) {
  if (fields.empty()) return std::string();

  std::string body;
  for (const auto& [name, value] : fields) {
    body += name;
    body += '=';
    body += urlencode(value);
    body += '&';
  }
  // The last field already ended with '&', so a=1 and b="x y" give "a=1&b=x%20y&cs=" and the
  // checksum.
  body += "cs=";
  body += calc_cs(fields, method, key, token, extra);
  return body;
}

std::string calc_cs(const RequestFields& fields, const std::string& method,
                    const std::string& key, const std::string& token, const std::string& extra) {
  MD5 md5;
  md5.update(method);
  // An empty extra, as runServerRequest passes, adds nothing, not even the "p".
  if (!extra.empty()) {
    md5.update("p");
    md5.update(MD5::hexDigest(extra));
  }
  for (const auto& [name, value] : fields) {
    md5.update(name);
    md5.update(value);
  }
  // The update order is part of the checksum. An empty token adds no bytes, which is how requests
  // with signedWithToken false are hashed.
  md5.update(token);
  md5.update(key);
  return md5.toString();
}

std::string urlencode(const std::string& text) {
  std::string encoded;
  // An escaped byte takes three characters, so this covers the worst case without reallocation.
  encoded.reserve(text.size() * 3);
  for (const char character : text) {
    const auto byte = static_cast<unsigned char>(character);
    if (isSentUnchanged(byte)) {
      encoded += character;
    } else {
      encoded += '%';
      encoded += char2hex(byte);
    }
  }
  return encoded;
}

std::string char2hex(unsigned char byte) {
  static const char kHexDigits[] = "0123456789abcdef";
  // For '/', 0x2f, the high nibble 2 and the low nibble 15 give "2f".
  return {kHexDigits[byte >> 4], kHexDigits[byte & 0x0f]};
}

std::string int_to_string(int value) { return std::to_string(value); }

}  // namespace kob
