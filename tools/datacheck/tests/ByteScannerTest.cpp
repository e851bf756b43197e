// The byte format: each fault of a small file is reported at its line.
#include <gtest/gtest.h>

#include <string>

#include "ByteScanner.h"
#include "Findings.h"

namespace {

using datacheck::Report;
using datacheck::Severity;
using datacheck_test::allFindings;
using datacheck_test::hasLineFinding;

// The three bytes of the UTF-8 byte order mark. Nearly all samples begin with it, so that its
// absence does not add a fault of its own.
const std::string kBom = "\xEF\xBB\xBF";

// One faulty file and the finding it must cause. The bytes are a std::string because most of them
// are joined with kBom at run time; a char pointer would be left pointing into a destroyed
// temporary.
struct ByteCase {
  const char* what;
  std::string bytes;
  int line;
  Severity severity;
  const char* fragment;
};

// Checks severity, line and a piece of the message for each fault, without demanding that it is
// the only finding: a file cut off inside a character, for instance, also lacks its final CR LF.
TEST(ByteScannerTest, ReportsEachFaultAtItsLine) {
  const ByteCase cases[] = {
      {"no byte order mark", "[a]\r\nk=v\r\n", 1, Severity::Error, "byte order mark"},
      {"bare LF", kBom + "[a]\r\nk=v\nx=1\r\n", 2, Severity::Error, "bare LF"},
      {"CR without LF", kBom + "[a]\rk=v\r\n", 1, Severity::Error, "CR not followed by LF"},
      {"last line without CR LF", kBom + "[a]\r\nk=v", 2, Severity::Error, "last line is not ended by CR LF"},
      {"bad continuation byte", kBom + "[a]\r\nk=\xC3\x28\r\n", 2, Severity::Error, "byte 0x28 at column 4"},
      {"stray continuation byte", kBom + "[a]\r\nk=\x80\r\n", 2, Severity::Error, "byte 0x80 at column 3"},
      {"byte above F7", kBom + "[a]\r\n\r\nk=\xF8\r\n", 3, Severity::Error, "byte 0xF8"},
      {"character cut by the line end", kBom + "[a]\r\nk=\xE4\xB8\r\nx=1\r\n", 2, Severity::Error,
       "the line end at column 5"},
      {"character cut by the end of the file", kBom + "[a]\r\nk=\xE4\xB8", 2, Severity::Error, "cut off"},
      {"key before the first section", kBom + "k=v\r\n[a]\r\n", 1, Severity::Error, "before the first section"},
      {"space before the first section", kBom + " \r\n[a]\r\n", 1, Severity::Error, "before the first section"},
      {"text after ']'", kBom + "; c\r\n[a] x\r\nk=v\r\n", 2, Severity::Error, "text after ']' of [a]"},
      {"unclosed header", kBom + "[a\r\nk=v\r\n", 1, Severity::Error, "without ']'"},
      {"empty section name", kBom + "[]\r\nk=v\r\n", 1, Severity::Error, "empty section name"},
      {"space in a section name", kBom + "[a ]\r\nk=v\r\n", 1, Severity::Error, "space in the section name"},
      {"space before '='", kBom + "[a]\r\nk =v\r\n", 2, Severity::Error, "space before '='"},
      {"space after '='", kBom + "[a]\r\nk= v\r\n", 2, Severity::Error, "space after '='"},
      {"leading space", kBom + "[a]\r\n k=v\r\n", 2, Severity::Error, "leading space"},
      {"leading tab", kBom + "[a]\r\n\tk=v\r\n", 2, Severity::Error, "leading tab"},
      {"no '='", kBom + "[a]\r\nkv\r\nx=1\r\n", 2, Severity::Error, "no '='"},
      {"empty key", kBom + "[a]\r\n=v\r\n", 2, Severity::Error, "empty key"},
      {"repeated section", kBom + "[a]\r\nk=1\r\n[b]\r\n[a]\r\nk=2\r\n", 4, Severity::Error,
       "[a] repeated (first at line 1)"},
      {"repeated key", kBom + "[a]\r\nk=1\r\nx=0\r\nk=2\r\n", 4, Severity::Error,
       "key k repeated in [a] (first at line 2)"},
  };
  for (const ByteCase& c : cases) {
    // A new report for each case, so a finding from an earlier sample cannot satisfy a later one.
    Report report;
    datacheck::scanBytes("f.ini", c.bytes, report);
    EXPECT_TRUE(hasLineFinding(report, c.severity, "f.ini", c.line, c.fragment))
        << c.what << ": expected line " << c.line << " \"" << c.fragment << "\", got\n"
        << allFindings(report);
  }
}

// Collects the forms that could be mistaken for faults: a comment and a blank line before the
// first section, "=", ";" and brackets inside a value, three-byte characters, an empty value and a
// space at the end of a value. The list of findings must be empty, so a warning fails the test as
// well.
TEST(ByteScannerTest, AcceptsTheFormatTheDataFilesUse) {
  const std::string bytes = kBom +
                            "; comment before the first section\r\n"
                            "\r\n"
                            "[english]\r\n"
                            "l_0=Lantern Valley = fun; [really]\r\n"
                            ";l_1=commented out\r\n"
                            "\r\n"
                            "[chinese]\r\n"
                            "l_0=\xE7\x81\xAF\xE7\xAC\xBC\xE8\xB0\xB7\r\n"
                            "l_1=\r\n"
                            "l_2=joined with what follows: \r\n"
                            "[level3]\r\n"
                            "k=v\r\n";
  Report report;
  datacheck::scanBytes("f.ini", bytes, report);
  EXPECT_TRUE(report.findings().empty()) << allFindings(report);
}

// Repeats are judged within one section. The schemas depend on this, since level3 to level27 all
// use the same key names.
TEST(ByteScannerTest, SameKeyInTwoSectionsIsNoRepeat) {
  Report report;
  datacheck::scanBytes("f.ini", kBom + "[a]\r\nk=1\r\n[b]\r\nk=1\r\n", report);
  EXPECT_TRUE(report.findings().empty()) << allFindings(report);
}

}  // namespace
