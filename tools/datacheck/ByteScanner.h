#pragma once

#include <string>

#include "Report.h"

namespace datacheck {

/// Checks the bytes of one data file against the reader's byte format, line
/// by line, and reports every problem with its line number: the byte order
/// mark, UTF-8, CR LF line ends (the last line too), the line grammar
/// (section headers, comments, "key=value" with nothing around '='), and
/// repeated sections and keys, which the reader would merge silently.
void scanBytes(const std::string& file, const std::string& bytes, Report& report);

}  // namespace datacheck
