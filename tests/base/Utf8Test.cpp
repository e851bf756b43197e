/*
 * Pins down the UTF-8 helpers with tables of byte strings and expected results. Three levels of
 * strictness are kept apart: counting looks only at which bytes can start a character, the shape
 * check also wants the right number of continuation bytes, and decoding refuses overlong forms,
 * surrogates and values past U+10FFFF as well. The conversions to UTF-16 and to the JVM's modified
 * UTF-8 refuse what the strict decoder refuses, while the way back puts U+FFFD in place of what it
 * cannot read. One list of malformed strings serves the decoder and both conversions.
 */
#include "engine/base/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace engine;
using namespace std::string_literals;  // "a\0b"s keeps its zero byte

// ---- Counting by bytes ------------------------------------------------------

TEST(Utf8CountingTest, EveryByteButAContinuationByteIsACharacter) {
  // Offsets are in bytes: in the two-byte letter's row the letter fills bytes 1 and 2, so the next
  // character starts at 3. Bytes 0x80 to 0xBF start nothing, wherever they stand.
  const struct {
    const char* what;
    std::string text;
    int characters;
    std::vector<std::size_t> starts;  ///< without the end offset
  } cases[] = {
      {"empty", "", 0, {}},
      {"ASCII", "ab", 2, {0, 1}},
      {"one two-byte letter", "h\xC3\xA9llo", 5, {0, 1, 3, 4, 5}},
      {"two CJK characters", "\xE4\xB8\xAD\xE6\x96\x87", 2, {0, 3}},
      {"a four-byte character", "\xF0\x9F\x98\x80", 1, {0}},
      {"a sequence cut by the end counts as one", "a\xE4\xB8", 2, {0, 1}},
      {"a cut sequence before another character", "\xE4\xB8" "a", 2, {0, 2}},
      {"continuation bytes where a character should start add none", "\x80\xBF" "a", 1, {2}},
      {"bytes above 0xF7 each start one", "\xF8\xFF", 2, {0, 1}},
      {"an overlong form is one character", "\xC0\xAF", 1, {0}},
      {"NUL is a character", "a\0b"s, 3, {0, 1, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(utf8CharacterCount(c.text), c.characters);
    std::vector<std::size_t> starts = c.starts;
    // The function ends its list with the text's size, so character i spans starts[i] to starts[i
    // + 1]. Empty text therefore gives {0}, not an empty list.
    starts.push_back(c.text.size());
    EXPECT_EQ(utf8CharacterStarts(c.text), starts);
  }
}

// The count is in characters and the cut falls on a character start: \"a\" plus a three-byte
// character with count 2 keeps 4 bytes. A count of -1 keeps the whole text, while 0 keeps nothing.
TEST(Utf8CountingTest, TheFirstCharactersKeepWholeCharacters) {
  const std::string zhong = "\xE4\xB8\xAD";
  const struct {
    std::string text;
    int count;
    std::string first;
  } cases[] = {
      {"abcdefgh", 6, "abcdef"},
      {"a" + zhong + "b", 2, "a" + zhong},
      {zhong + zhong + zhong, 1, zhong},
      {"ab", 5, "ab"},
      {"ab", 2, "ab"},
      {"ab", 0, ""},
      {"ab", -1, "ab"},
      {"", 3, ""},
      {"\xF0\x9F\x98\x80" "a", 1, "\xF0\x9F\x98\x80"},
      // A cut sequence is one character; stray continuation bytes stay with
      // the character before them.
      {"\xE4\xB8" "ab", 1, "\xE4\xB8"},
      {"a\x80\x80" "b", 1, "a\x80\x80"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text + " / " + std::to_string(c.count));
    EXPECT_EQ(utf8FirstCharacters(c.text, c.count), c.first);
  }
}

// This is the rule a backspace relies on: cutting the text at the returned offset lowers the count
// by exactly one. For \"ab\" and a three-byte character the offset is 2, and the count goes from 3
// to 2.
TEST(Utf8CountingTest, DeletingFromTheLastCharacterStartRemovesOneCharacter) {
  const struct {
    std::string text;
    std::size_t lastStart;
  } cases[] = {
      {"", 0},
      {"abc", 2},
      {"ab\xE4\xB8\xAD", 2},
      {"a\xF0\x9F\x98\x80", 1},
      {"a\xC3\xA9", 1},
      {"a\xE4\xB8", 1},      // a cut sequence goes whole
      {"a\x80", 0},          // a stray continuation byte goes with the character before it
      {"\x80\x80", 0},       // nothing starts a character: everything goes
      {"ab\xF8", 2},         // a byte above 0xF7 is a character of its own
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const std::size_t start = utf8LastCharacterStart(c.text);
    EXPECT_EQ(start, c.lastStart);
    const int before = utf8CharacterCount(c.text);
    // Text made only of continuation bytes already counts 0 characters, so there is nothing to
    // subtract.
    EXPECT_EQ(utf8CharacterCount(c.text.substr(0, start)), before > 0 ? before - 1 : 0);
  }
}

// The first byte alone decides. U+2FFF is E2 BF BF and U+3000 is E3 80 80, so the limit falls
// exactly between the lead bytes 0xE2 and 0xE3, and four-byte leads lie above it.
TEST(Utf8CountingTest, CharactersFromU3000OnAreWide) {
  const struct {
    const char* text;
    bool wide;
  } cases[] = {
      {"a", false},
      {"\xC3\xA9", false},          // U+00E9
      {"\xE2\x80\x94", false},      // U+2014, a dash
      {"\xE2\xBF\xBF", false},      // U+2FFF, the last before the CJK symbols
      {"\xE3\x80\x81", true},       // U+3001, the ideographic comma
      {"\xE3\x81\x82", true},       // U+3042, hiragana
      {"\xE4\xB8\xAD", true},       // U+4E2D
      {"\xEA\xB0\x80", true},       // U+AC00, Hangul
      {"\xF0\x9F\x98\x80", true},   // past the basic plane
  };
  for (const auto& c : cases) {
    EXPECT_EQ(startsWideCharacter(static_cast<unsigned char>(c.text[0])), c.wide) << c.text;
  }
}

// Here the lead byte is not enough, because the limit lies inside the 0xE2 range: E2 B9 BF is
// below it and E2 BA 80 is on it. The second byte has to be read, and it may be absent at the end
// of the text.
TEST(Utf8CountingTest, TextFromU2E80OnNeedsTheChineseFont) {
  const struct {
    const char* text;
    bool cjk;
  } cases[] = {
      {"", false},
      {"Start", false},
      {"caf\xC3\xA9 \xE2\x80\x94", false},   // U+00E9 and a dash
      {"\xE2\xB9\xBF", false},               // U+2E7F, the last before the radicals
      {"\xE2\xBA\x80", true},                // U+2E80, the first radical
      {"ab\xE4\xB8\xAD", true},              // U+4E2D after Latin
      {"\xE4", true},                       // a cut sequence counts by its lead
      {"\xE2", false},                      // a lead with nothing after it is below U+2E80
  };
  for (const auto& c : cases) {
    EXPECT_EQ(hasCjkCharacters(c.text), c.cjk) << c.text;
  }
}

// ---- The data files' check --------------------------------------------------

TEST(Utf8ShapeTest, LeadBytesAskForTheirContinuationBytes) {
  // The pairs are the two ends of each range of lead bytes. -1 marks a byte that cannot start a
  // character, which differs from 0, a character complete in one byte. 0xC0 still asks for one
  // byte, since overlong forms are not judged here.
  const struct {
    unsigned lead;
    int following;
  } cases[] = {
      {0x00, 0}, {0x7F, 0}, {0x80, -1}, {0xBF, -1}, {0xC0, 1}, {0xDF, 1},
      {0xE0, 2}, {0xEF, 2}, {0xF0, 3}, {0xF7, 3}, {0xF8, -1}, {0xFF, -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(utf8FollowingBytes(static_cast<unsigned char>(c.lead)), c.following) << std::hex << c.lead;
  }
}

// Passes the size along with the pointer, so a zero byte inside the text does not end the check
// early.
bool shaped(const std::string& text) {
  return isUtf8Shaped(reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

// A sequence may be incomplete only where the text itself ends: E4 B8 passes as the last two
// bytes, but E4 B8 followed by \"a\" fails. Values are not judged, so surrogates and overlong
// forms pass here although decodeUtf8 refuses them.
TEST(Utf8ShapeTest, OnlyTheShapeOfTheSequencesIsChecked) {
  const struct {
    const char* what;
    std::string text;
    bool accepted;
  } cases[] = {
      {"empty", "", true},
      {"ASCII longer than a word", "[section]\r\nkey=value\r\n", true},
      {"NUL", "a\0b"s, true},
      {"two-, three- and four-byte characters", "\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80", true},
      {"cut by the end after one byte of three", "abc\xE4", true},
      {"cut by the end after two bytes of three", "abc\xE4\xB8", true},
      {"cut by the end after three bytes of four", "\xF0\x9F\x98", true},
      {"cut by the end after an ASCII word", "abcdefgh\xE4\xB8", true},
      {"an overlong form is not looked at", "\xC0\xAF", true},
      {"a surrogate is not looked at", "\xED\xA0\x80", true},
      {"past U+10FFFF is not looked at", "\xF4\x90\x80\x80", true},
      {"a continuation byte where a character should start", "\x80", false},
      {"one continuation byte too many", "\xC3\xA9\xA9", false},
      {"a continuation byte after an ASCII word", "abcdefgh\xBF", false},
      {"a byte above 0xF7", "\xF8\x88\x80\x80\x80", false},
      {"0xFF", "a\xFF", false},
      {"a missing continuation byte", "\xE4\x41\xAD", false},
      {"cut, but not by the end", "\xE4\xB8" "a", false},
      {"a line end inside a sequence", "\xC3\r\n", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(shaped(c.text), c.accepted) << c.what;
  }
}

TEST(Utf8ShapeTest, ABadByteIsFoundWhereverItSitsInALongText) {
  // The check reads ASCII a word at a time: a bad byte at any offset of the
  // word, or past the last whole word, must still be seen.
  for (std::size_t at = 0; at < 20; ++at) {
    // With eight-byte words, 20 bytes make two whole words and a tail of four, so the loop puts
    // the bad byte at each offset of both words and of the tail.
    std::string text(20, 'a');
    text[at] = '\x80';
    EXPECT_FALSE(shaped(text)) << "at " << at;
    text[at] = '\xC3';
    // A lead byte followed by 'a' lacks its continuation byte; only at offset 19 is it cut by the
    // end of the text, which is accepted.
    EXPECT_EQ(shaped(text), at == 19) << "a lead byte followed by ASCII at " << at;
  }
}

// ---- Strict and lenient decoding ----------------------------------------------

TEST(Utf8DecodeTest, WellFormedCharactersDecodeToTheirCodePoint) {
  // The codes sit on the edges: the last and first of neighbouring sequence lengths, such as 0x7FF
  // and 0x800, the values on both sides of the surrogates, and the highest code point.
  const struct {
    const char* bytes;
    char32_t code;
  } cases[] = {
      {"\x7F", 0x7F},
      {"\xC2\x80", 0x80},
      {"\xDF\xBF", 0x7FF},
      {"\xE0\xA0\x80", 0x800},
      {"\xED\x9F\xBF", 0xD7FF},
      {"\xEE\x80\x80", 0xE000},
      {"\xEF\xBF\xBF", 0xFFFF},
      {"\xF0\x90\x80\x80", 0x10000},
      {"\xF4\x8F\xBF\xBF", 0x10FFFF},
  };
  for (const auto& c : cases) {
    // The added \"z\" shows that the decoder stops after one character: the result must be the
    // length of the sequence alone, one less than the whole text.
    const std::string text = std::string(c.bytes) + "z";
    char32_t code = 0;
    EXPECT_EQ(decodeUtf8(text, 0, code), text.size() - 1) << c.bytes;
    EXPECT_EQ(code, c.code) << c.bytes;
    std::string encoded;
    appendUtf8(encoded, c.code);
    EXPECT_EQ(encoded, c.bytes);
  }
  // Starts at 1 so that the 0 must be written by the decoder. The returned length of 1 is what
  // tells a decoded NUL from a refusal, which returns 0.
  char32_t code = 1;
  EXPECT_EQ(decodeUtf8("\0"s, 0, code), 1u);
  EXPECT_EQ(code, 0u);
}

// Refused by the strict decoder, and so by every conversion to Java.
const char* const kMalformed[] = {
    "\x80",              // a continuation byte where a character should start
    "\xBF",
    "a\xE4\xB8",         // cut by the end
    "\xF0\x9F\x98",
    "\xE4\x41\xAD",      // a missing continuation byte
    "\xC3" "A",
    "\xC0\xAF",          // overlong "/"
    "\xC1\xBF",
    "\xE0\x80\xAF",
    "\xE0\x9F\xBF",
    "\xF0\x8F\xBF\xBF",
    "\xED\xA0\x80",      // surrogates
    "\xED\xBF\xBF",
    "\xF4\x90\x80\x80",  // past U+10FFFF
    "\xF5\x80\x80\x80",
    "\xF8\x88\x80\x80\x80",  // bytes above 0xF7
    "\xFF",
};

// Some entries begin with a good character, such as \"a\" before a cut sequence, so the loop steps
// over whole characters until one is refused.
TEST(Utf8DecodeTest, MalformedSequencesAreRefused) {
  for (const char* text : kMalformed) {
    const std::string bytes = text;
    bool refused = false;
    for (std::size_t at = 0; at < bytes.size();) {
      char32_t code;
      const std::size_t length = decodeUtf8(bytes, at, code);
      // A length of 0 would never move the offset forward, so the loop has to stop here.
      if (length == 0) {
        refused = true;
        break;
      }
      at += length;
    }
    EXPECT_TRUE(refused) << bytes;
  }
}

// Where the strict decoder refuses, nextCodePointOrByte gives the single byte as the value and
// moves on by one. For C3 41 42 that is 0xC3, then 'A', then 'B'; for E4 C3 A9 it is 0xE4, then
// the intact character 0xE9.
TEST(Utf8DecodeTest, MeasuringReadsEachBadByteAsACharacterOfItsOwn) {
  const struct {
    const char* what;
    std::string text;
    std::vector<char32_t> points;
  } cases[] = {
      {"well-formed", "a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80", {'a', 0xE9, 0x4E2D, 0x1F600}},
      {"a lead byte does not swallow the ASCII after it", "\xC3" "AB", {0xC3, 'A', 'B'}},
      {"a three-byte lead before a character", "\xE4\xC3\xA9", {0xE4, 0xE9}},
      {"a cut sequence at the end", "a\xE4\xB8", {'a', 0xE4, 0xB8}},
      {"stray continuation bytes", "\x80\xBF", {0x80, 0xBF}},
      {"bytes above 0xF7 are no four-byte leads", "\xF8\x88\x80\x80", {0xF8, 0x88, 0x80, 0x80}},
      {"an overlong form", "\xC0\xAF", {0xC0, 0xAF}},
      {"a surrogate", "\xED\xA0\x80", {0xED, 0xA0, 0x80}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<char32_t> points;
    // The call advances the offset itself, by at least one byte even on bad input, so the loop
    // needs no step of its own and still ends.
    for (std::size_t at = 0; at < c.text.size();) points.push_back(nextCodePointOrByte(c.text, at));
    EXPECT_EQ(points, c.points);
  }
}

// ---- UTF-16 -------------------------------------------------------------------

TEST(Utf8Utf16Test, Utf8AndUtf16MapExactly) {
  // Holds both sides of the switch to surrogate pairs: U+FFFF is still one unit, U+10000 already
  // takes two.
  const struct {
    std::string utf8;
    std::u16string utf16;
  } cases[] = {
      {"", u""},
      {"a|b", u"a|b"},
      {"a\0b"s, u"a\0b"s},
      {"\xc3\xa4", u"\u00e4"},
      {"\xe4\xb8\xad", u"\u4e2d"},
      {"\xef\xbf\xbf", u"\uffff"},
      {"\xf0\x9f\x98\x80", u"\U0001F600"},
      {"\xf0\x90\x80\x80", u"\U00010000"},
      {"\xf4\x8f\xbf\xbf", u"\U0010FFFF"},
  };
  for (const auto& c : cases) {
    std::u16string units;
    ASSERT_TRUE(utf8ToUtf16(c.utf8, units)) << c.utf8;
    EXPECT_EQ(units, c.utf16) << c.utf8;
    EXPECT_EQ(utf16ToUtf8(units.data(), units.size()), c.utf8);
  }
}

TEST(Utf8Utf16Test, MalformedUtf8IsRefused) {
  for (const char* text : kMalformed) {
    std::u16string units;
    EXPECT_FALSE(utf8ToUtf16(text, units)) << text;
  }
}

// A surrogate without its partner is replaced alone and its neighbour is kept: D800 followed by
// 'b' gives U+FFFD and then \"b\".
TEST(Utf8Utf16Test, AnUnpairedSurrogateBecomesTheReplacementCharacter) {
  const char16_t lone[] = {u'a', 0xD800, u'b', 0xDC00};
  EXPECT_EQ(utf16ToUtf8(lone, 4), "a\xef\xbf\xbd" "b\xef\xbf\xbd");
  // Both halves are there but in the wrong order, so they form no pair and each is replaced.
  const char16_t reversed[] = {0xDC00, 0xD800};
  EXPECT_EQ(utf16ToUtf8(reversed, 2), "\xef\xbf\xbd\xef\xbf\xbd");
  const char16_t highLast[] = {u'x', 0xDBFF};
  EXPECT_EQ(utf16ToUtf8(highLast, 2), "x\xef\xbf\xbd");
}

// ---- The JVM's modified UTF-8 ---------------------------------------------------

TEST(ModifiedUtf8Test, NulAndSupplementaryCharactersTakeTheJvmsForm) {
  // Differs from plain UTF-8 in two places: NUL becomes C0 80, and a character past U+FFFF becomes
  // its two surrogates at three bytes each. For U+1F600 the surrogates are D83D and DE00, written
  // ED A0 BD and ED B8 80, so four bytes become six.
  const struct {
    const char* what;
    std::string utf8;
    std::string modified;
  } cases[] = {
      {"empty", "", ""},
      {"ASCII", "key=1", "key=1"},
      {"NUL", "a\0b"s, "a\xC0\x80" "b"},
      {"NUL alone", "\0"s, "\xC0\x80"},
      {"two bytes", "\xC3\xA9", "\xC3\xA9"},
      {"three bytes", "\xE4\xB8\xAD", "\xE4\xB8\xAD"},
      {"U+FFFF", "\xEF\xBF\xBF", "\xEF\xBF\xBF"},
      {"U+10000", "\xF0\x90\x80\x80", "\xED\xA0\x80\xED\xB0\x80"},
      {"an emoji", "\xF0\x9F\x98\x80", "\xED\xA0\xBD\xED\xB8\x80"},
      {"U+10FFFF", "\xF4\x8F\xBF\xBF", "\xED\xAF\xBF\xED\xBF\xBF"},
      {"mixed", "a\xF0\x9F\x98\x80" "b\0"s, "a\xED\xA0\xBD\xED\xB8\x80" "b\xC0\x80"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string modified;
    ASSERT_TRUE(utf8ToModifiedUtf8(c.utf8, modified));
    EXPECT_EQ(modified, c.modified);
    EXPECT_EQ(modified.find('\0'), std::string::npos) << "JNI reads it up to its first zero byte";
    EXPECT_EQ(modifiedUtf8ToUtf8(c.modified.data(), c.modified.size()), c.utf8);
  }
}

TEST(ModifiedUtf8Test, MalformedUtf8HasNoModifiedForm) {
  for (const char* text : kMalformed) {
    std::string modified;
    EXPECT_FALSE(utf8ToModifiedUtf8(text, modified)) << text;
  }
}

TEST(ModifiedUtf8Test, WhatIsNoModifiedUtf8BecomesTheReplacementCharacter) {
  const std::string r = "\xEF\xBF\xBD";
  // A lone surrogate gives one replacement for its three bytes, while other bad input gives one
  // for each byte: the four-byte sequence turns into four and the cut E4 B8 into two.
  const struct {
    const char* what;
    std::string modified;
    std::string utf8;
  } cases[] = {
      {"a lone high surrogate", "a\xED\xA0\x80" "b", "a" + r + "b"},
      {"a lone low surrogate", "\xED\xB0\x80", r},
      {"a low surrogate before a high one", "\xED\xB0\x80\xED\xA0\x80", r + r},
      {"a high surrogate at the end", "x\xED\xA0\xBD", "x" + r},
      {"a four-byte sequence is not modified UTF-8", "\xF0\x9F\x98\x80", r + r + r + r},
      {"a stray continuation byte", "a\x80", "a" + r},
      {"an overlong form other than NUL's", "\xC1\x81", r + r},
      {"an overlong three-byte form", "\xE0\x81\x81", r + r + r},
      {"cut by the end", "a\xE4\xB8", "a" + r + r},
      {"a byte above 0xF7", "\xFF", r},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(modifiedUtf8ToUtf8(c.modified.data(), c.modified.size()), c.utf8) << c.what;
  }
}

}  // namespace
