/*
 * Pins down, byte for byte, which files the ini reader accepts and what sections it makes of them.
 * One table pairs accepted bytes with their exact sections; another lists rejected ones, which
 * must leave the object's earlier sections alone. The last test compares the reader with the
 * literal parser on random files, for input no table thought of. iniFile puts the required mark in
 * front and parseInto runs the reader; file objects are reference counted and end with release().
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "data/IniBytes.h"
#include "data/KobIniFile.h"
#include "data/LiteralIniParser.h"

namespace {

using Sections = kob::KobIniFile::Sections;

/// A fresh file object, released at the end of the test.
class KobIniFileFormatTest : public ::testing::Test {
 protected:
  void TearDown() override { m_file->release(); }
  kob::KobIniFile* m_file = new kob::KobIniFile();
};

// The bytes include the mark, and the sections are compared whole, so an extra key or section
// fails as much as a missing one.
struct AcceptedCase {
  const char* what;
  std::string bytes;
  Sections expected;
};

// Several odd results follow one rule: at the end of the bytes, the last key and value seen are
// stored once more in the section then open. So a final [b] without keys gets k=v, a cut-off key k
// gets the last value 1, and an empty file gets an unnamed section with an empty pair. A section
// without keys that is followed by another, like [ A b ], stays empty.
const std::vector<AcceptedCase>& acceptedCases() {
  // CR ends a value, and the byte after it is dropped whatever it is, as the X in "[a]\rXk=v".
  // Inside a key CR has no such meaning, so a line without '=' grows into the next one. LF alone
  // ends nothing.
  static const std::vector<AcceptedCase> cases = {
      {"one section, CR LF", iniFile("[a]\r\nk=v\r\n"), {{"a", {{"k", "v"}}}}},
      {"LF is an ordinary byte", iniFile("[a]\nk=v\n"), {{"a", {{"\nk", "v\n"}}}}},
      {"spaces around '=' stay in key and value", iniFile("[a]\r\nk = v\r\n"), {{"a", {{"k ", " v"}}}}},
      {"leading spaces of a line are dropped, tabs are not", iniFile("[a]\r\n   k=v\r\n\tt=1\r\n"),
       {{"a", {{"k", "v"}, {"\tt", "1"}}}}},
      {"comments, and a last line without CR LF", iniFile("; note\r\n[a]\r\nx=1\r\n;c\r\ny=2"),
       {{"a", {{"x", "1"}, {"y", "2"}}}}},
      {"a repeated section replaces the first entirely",
       iniFile("[a]\r\nx=1\r\n[b]\r\ny=2\r\n[a]\r\nz=3\r\n"), {{"a", {{"z", "3"}}}, {"b", {{"y", "2"}}}}},
      {"a repeated key keeps the last value", iniFile("[a]\r\nk=1\r\nk=2\r\n"), {{"a", {{"k", "2"}}}}},
      {"a section without keys gets the previous section's last pair", iniFile("[a]\r\nk=v\r\n[b]\r\n"),
       {{"a", {{"k", "v"}}}, {"b", {{"k", "v"}}}}},
      {"an empty file", iniFile(""), {{"", {{"", ""}}}}},
      {"only empty lines and comments", iniFile("\r\n;x\r\n\r\n"), {{"", {{"", ""}}}}},
      {"text after ']' starts a key", iniFile("[a]x=1\r\n"), {{"a", {{"x", "1"}}}}},
      {"';' and '[' inside a key, '=' and ';' inside a value", iniFile("[a]\r\nk;[=v=w;c\r\n"),
       {{"a", {{"k;[", "v=w;c"}}}}},
      {"a line starting with '=' has a key starting with '='", iniFile("[a]\r\n==v\r\n"),
       {{"a", {{"=", "v"}}}}},
      {"section names keep spaces and case", iniFile("[ A b ]\r\n[a]\r\n"),
       {{" A b ", {}}, {"a", {{"", ""}}}}},
      {"the byte after CR is skipped unseen", iniFile("[a]\rXk=v\r;y=2\r\n"),
       {{"a", {{"k", "v"}, {"y", "2"}}}}},
      {"a line without '=' runs into the next line's key", iniFile("[a]\r\nk\r\nx=1\r\n"),
       {{"a", {{"k\r\nx", "1"}}}}},
      {"a key cut off by the end takes the last value", iniFile("[a]\r\nx=1\r\nk"),
       {{"a", {{"x", "1"}, {"k", "1"}}}}},
      {"a section name cut off by the end", iniFile("[a]\r\nx=1\r\n[bc"),
       {{"a", {{"x", "1"}}}, {"bc", {{"x", "1"}}}}},
      {"a lone CR at the end", iniFile("[a]\r\nk=v\r"), {{"a", {{"k", "v"}}}}},
      {"multi-byte UTF-8 in names and values", iniFile("[名]\r\n键=值 €\r\n"), {{"名", {{"键", "值 €"}}}}},
      {"a sequence cut off by the end is no fault", iniFile("[a]\r\nk=\xE4\xB8"), {{"a", {{"k", "\xE4\xB8"}}}}},
      {"NUL is an ordinary byte", iniFile(std::string("[a]\r\nk=a\0b\r\n", 12)),
       {{"a", {{"k", std::string("a\0b", 3)}}}}},
  };
  return cases;
}

TEST_F(KobIniFileFormatTest, AcceptedFilesGiveExactlyTheirSections) {
  for (const AcceptedCase& c : acceptedCases()) {
    SCOPED_TRACE(c.what);
    // A new object for each case, so nothing left from an earlier parse can pass for this one's
    // result.
    auto* file = new kob::KobIniFile();
    EXPECT_TRUE(parseInto(*file, c.bytes));
    EXPECT_EQ(file->sections(), c.expected);
    file->release();
  }
}

struct RejectedCase {
  const char* what;
  std::string bytes;
};

TEST_F(KobIniFileFormatTest, RejectedFilesLeaveTheSectionsAsTheyWere) {
  // Ahead of the first section, comments and CR LF lines pass, but a key, a space or a bare LF
  // rejects the file. A UTF-8 sequence broken by another byte is rejected even inside a comment,
  // although one cut off by the end of the file is accepted.
  const RejectedCase cases[] = {
      {"no byte order mark", "[a]\r\nk=v\r\n"},
      {"a cut byte order mark", "\xEF\xBB"},
      {"nothing at all", ""},
      {"LF-only file starting with an empty line", iniFile("\n[a]\nk=v\n")},
      {"a key before the first section", iniFile("k=v\r\n[a]\r\n")},
      {"a space before the first section", iniFile(" [a]\r\n")},
      {"a continuation byte where a character starts", iniFile("[a]\r\nk=\x80\r\n")},
      {"a byte above 0xF7", iniFile("[a]\r\nk=\xF8\x80\x80\x80\r\n")},
      {"a lead byte without its continuation", iniFile("[a]\r\nk=\xC3(\r\n")},
      {"a bad byte after a long run of ASCII", iniFile("[a]\r\nk=" + std::string(40, 'x') + "\xFF")},
      {"bad UTF-8 inside a comment", iniFile(";\xE4\x41\r\n[a]\r\n")},
  };
  // Starts from a good file, so that a rejected parse which cleared or half filled the sections
  // would be seen.
  ASSERT_TRUE(parseInto(*m_file, iniFile("[kept]\r\nk=v\r\n")));
  // A copy, not a reference, or the comparison after each parse would be of the sections with
  // themselves.
  const Sections before = m_file->sections();
  for (const RejectedCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(parseInto(*m_file, c.bytes));
    EXPECT_EQ(m_file->sections(), before);
  }
  // The same rule for an object that never held anything: a rejected file leaves it empty, with no
  // partial section.
  auto* fresh = new kob::KobIniFile();
  EXPECT_FALSE(parseInto(*fresh, "[a]\r\nk=v\r\n"));
  EXPECT_TRUE(fresh->sections().empty());
  fresh->release();
}

TEST_F(KobIniFileFormatTest, ANewParseReplacesAllEarlierSections) {
  ASSERT_TRUE(parseInto(*m_file, iniFile("[old]\r\nk=v\r\n")));
  ASSERT_TRUE(parseInto(*m_file, iniFile("[new]\r\nk=w\r\n")));
  EXPECT_EQ(m_file->sections(), (Sections{{"new", {{"k", "w"}}}}));
  // A null pointer is refused even when the size claims ten bytes.
  EXPECT_FALSE(m_file->initWithCString(nullptr, 10));
}

TEST_F(KobIniFileFormatTest, TheCallersBytesAreNotChanged) {
  const std::string bytes = iniFile("[a]\r\nk=v\r\n");
  // A second string is parsed and then compared with the first, so a reader that wrote into its
  // input, for example to end a name in place, would be caught.
  std::string buffer = bytes;
  ASSERT_TRUE(m_file->initWithCString(reinterpret_cast<const unsigned char*>(buffer.data()), buffer.size()));
  EXPECT_EQ(buffer, bytes);
}

/// Random files made mostly of the bytes the format gives meaning to.
std::string randomFile(std::mt19937& generator) {
  // CR and LF are listed twice, which gives each 2 chances in 16 and makes line ends common.
  static const std::string kAlphabet = "[]=; \r\n\r\nab\t{},\"";
  // The first three are whole characters of two, three and four bytes. The last three are faulty
  // on their own: a stray continuation byte, a lone lead byte and a byte above 0xF7.
  static const std::vector<std::string> kUtf8 = {"\xC3\xA9", "\xE5\x90\x8D", "\xF0\x9F\x98\x80", "\x80",
                                                  "\xC3",     "\xF8"};
  std::string body;
  const int length = std::uniform_int_distribution<int>(0, 40)(generator);
  for (int i = 0; i < length; ++i) {
    const int pick = std::uniform_int_distribution<int>(0, 99)(generator);
    // With at most 40 picks, 3 in 100 averages about 0.6 such pieces in a file, so bad UTF-8 turns
    // up without rejecting nearly everything.
    if (pick < 3) {
      body += kUtf8[std::uniform_int_distribution<std::size_t>(0, kUtf8.size() - 1)(generator)];
    } else {
      body += kAlphabet[std::uniform_int_distribution<std::size_t>(0, kAlphabet.size() - 1)(generator)];
    }
  }
  // Out of 20 values, 0 leaves the mark out and 1 cuts it short. Values 2 to 9 open a section
  // first, so the body gets past the rule about the first section; the other ten leave even that
  // to chance.
  const int prefix = std::uniform_int_distribution<int>(0, 19)(generator);
  if (prefix == 0) return body;
  if (prefix == 1) return "\xEF\xBB" + body;
  if (prefix < 10) return iniFile("[s]\r\n" + body);
  return iniFile(body);
}

// The reader scans runs of bytes at once; the literal reader walks the format's
// state table byte by byte. Any difference between them is a fault of the fast one.
TEST_F(KobIniFileFormatTest, AgreesWithTheByteByByteStateMachineOnRandomFiles) {
  // A fixed seed, so that with the same standard library a failing file comes up again on the next
  // run.
  std::mt19937 generator(20240611);
  int accepted = 0;
  for (int round = 0; round < 30000; ++round) {
    const std::string bytes = randomFile(generator);
    literal_ini::Sections expected;
    const bool literalAccepts = literal_ini::parse(bytesOf(bytes), bytes.size(), expected);
    auto* file = new kob::KobIniFile();
    const bool accepts = parseInto(*file, bytes);
    // The assertion stops at the first difference and prints the bytes, which can then be added to
    // the tables above.
    ASSERT_EQ(accepts, literalAccepts) << ::testing::PrintToString(bytes);
    if (accepts) {
      ++accepted;
      // Compared only for accepted files, since a rejected one gives no sections to compare.
      ASSERT_EQ(file->sections(), expected) << ::testing::PrintToString(bytes);
    }
    file->release();
  }
  EXPECT_GT(accepted, 5000);  // the generator must reach deep into the grammar
}

}  // namespace
