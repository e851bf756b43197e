#pragma once

#include <string>

#include "Report.h"

namespace datacheck_test {

/// Every finding of the report, one per line, for failure messages.
std::string allFindings(const datacheck::Report& report);

/// Whether the report holds a finding of this severity at this place whose
/// message contains `fragment`. `line` 0 matches a finding not tied to a line.
bool hasLineFinding(const datacheck::Report& report, datacheck::Severity severity, const std::string& file, int line,
                    const std::string& fragment);
bool hasKeyFinding(const datacheck::Report& report, datacheck::Severity severity, const std::string& file,
                   const std::string& section, const std::string& key, const std::string& fragment);

}  // namespace datacheck_test
