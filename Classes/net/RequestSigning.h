#pragma once

#include <map>
#include <string>

namespace kob {

/// A request's form fields, name to value. The ordered map keeps them in
/// byte-wise ascending name order, which is the order of the body and of
/// the checksum.
using RequestFields = std::map<std::string, std::string>;

/// host + "/" + method; no scheme, so the request goes out as plain HTTP.
std::string build_host_address(const std::string& host, const std::string& method);

/// The form body: name=urlencode(value)& for every field, then cs=checksum.
/// Empty fields give an empty body without a checksum.
std::string build_post_fields(const RequestFields& fields, const std::string& method,
                              const std::string& key, const std::string& token,
                              const std::string& extra);

/// The "cs" checksum, 32 lower-case hex digits: the MD5 of the method, the
/// "p" + MD5 of a non-empty extra text, each name and raw value, the token
/// and the key, run together without separators.
std::string calc_cs(const RequestFields& fields, const std::string& method,
                    const std::string& key, const std::string& token, const std::string& extra);

/// Copies ASCII letters, digits and ! ' ( ) * ~; every other byte becomes
/// "%" and two lower-case hex digits.
std::string urlencode(const std::string& text);

/// The byte as two lower-case hex digits, high nibble first.
std::string char2hex(unsigned char byte);

/// The number in decimal.
std::string int_to_string(int value);

}  // namespace kob
