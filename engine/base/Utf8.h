#pragma once

#include <cstddef>
#include <string>
#include <vector>

/// Every way the system reads or writes UTF-8. Each reader of text has its
/// own rule on what a character is and what a bad byte does, and the rules
/// differ on purpose, so each is a function of its own here:
///
/// - counting by bytes: a character is every byte that is not 10xxxxxx. Name
///   lengths, the text fields and line breaking count this way, and it never
///   fails on any bytes;
/// - the data files' check: lead bytes with their continuation bytes in
///   place, nothing more, and a sequence cut off by the end is let through;
/// - strict decoding, which the conversions to and from Java rely on;
/// - lenient decoding for measuring text, where a bad byte is one character;
/// - the JVM's modified UTF-8.
namespace engine {

// ---- Counting by bytes ----------------------------------------------------

/// A 10xxxxxx byte: it continues a character and never starts one.
constexpr bool isUtf8Continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

/// Characters of `text`: every byte that is not a continuation byte counts.
/// Nothing else is checked, so a cut sequence still counts as one character
/// and a stray continuation byte adds none.
int utf8CharacterCount(const std::string& text);

/// The byte offsets where the characters of `text` start (as counted above),
/// followed by text.size().
std::vector<std::size_t> utf8CharacterStarts(const std::string& text);

/// The first `count` characters of `text` with whatever continuation bytes
/// follow the last of them; all of `text` when it has no more (or `count` is
/// negative).
std::string utf8FirstCharacters(const std::string& text, int count);

/// Where the last character of `text` starts, so that erasing from there
/// deletes exactly one character: the last byte that is not a continuation
/// byte, or 0 when there is none (the whole text is one broken character).
/// 0 for an empty text.
std::size_t utf8LastCharacterStart(const std::string& text);

/// A lead byte of a character from U+3000 on (CJK punctuation, kana,
/// ideographs, Hangul, and everything past the basic plane): a line may break
/// before and after such a character, as there are no spaces between them.
constexpr bool startsWideCharacter(unsigned char lead) { return lead >= 0xE3; }

/// true when `text` holds a character from U+2E80 on (CJK radicals and
/// everything after), the text a Chinese font must draw. Read from the first
/// two bytes of each sequence, so a cut or damaged sequence still counts by
/// its lead.
bool hasCjkCharacters(const std::string& text);

// ---- The data files' check ------------------------------------------------

/// How many continuation bytes the lead byte `lead` asks for: 0 for
/// 0x00..0x7F, 1 for 0xC0..0xDF, 2 for 0xE0..0xEF, 3 for 0xF0..0xF7; -1 for a
/// byte that cannot start a character (0x80..0xBF, 0xF8..0xFF). Overlong
/// forms (0xC0, 0xC1) and surrogates are not told apart from other characters.
int utf8FollowingBytes(unsigned char lead);

/// true when every lead byte of the `size` bytes at `data` is followed by the
/// continuation bytes utf8FollowingBytes asks for. A sequence cut off by the
/// end of the data ends the check and is accepted.
bool isUtf8Shaped(const unsigned char* data, std::size_t size);

// ---- Strict and lenient decoding --------------------------------------------

/// Decodes the character at byte `at` of `text` into `code` and returns its
/// length in bytes; 0 (and `code` unspecified) when the bytes there are not a
/// well-formed character: a continuation byte or 0xF8..0xFF as lead, a missing
/// continuation byte, a sequence cut off by the end, an overlong form, a
/// surrogate (U+D800..U+DFFF) or a value past U+10FFFF. `at` must be inside.
std::size_t decodeUtf8(const std::string& text, std::size_t at, char32_t& code);

/// The character at byte `at`, moving `at` past it. A byte that does not
/// start a well-formed character stands for itself (0x80..0xFF read as
/// U+0080..U+00FF) and moves `at` by one, so broken text still measures one
/// character per bad byte. `at` must be inside.
char32_t nextCodePointOrByte(const std::string& text, std::size_t& at);

/// Appends the UTF-8 bytes of one code point (at most 0x10FFFF; the caller
/// decides what to do with anything else).
void appendUtf8(std::string& out, char32_t code);

// ---- UTF-16 -----------------------------------------------------------------

/// `text` as UTF-16, characters past the basic plane as surrogate pairs.
/// false (and `out` unspecified) when `text` is not well-formed (see decodeUtf8).
bool utf8ToUtf16(const std::string& text, std::u16string& out);

/// UTF-16 `units` as UTF-8; a surrogate without its partner becomes U+FFFD.
std::string utf16ToUtf8(const char16_t* units, std::size_t count);

// ---- The JVM's modified UTF-8 -------------------------------------------------

/// What JNI's "UTF" calls (GetStringUTFChars, NewStringUTF) speak: UTF-8 of
/// the UTF-16 units, so that NUL is C0 80 (the text never holds a zero byte)
/// and a character past the basic plane is its two surrogates, three bytes
/// each. false (and `out` unspecified) when `text` is not well-formed UTF-8:
/// JNI's behaviour on such bytes is undefined.
bool utf8ToModifiedUtf8(const std::string& text, std::string& out);

/// The `size` bytes of modified UTF-8 at `data` as UTF-8: C0 80 becomes a
/// zero byte and surrogate pairs become four-byte characters. A surrogate
/// without its partner and a byte that starts no unit of one to three bytes
/// become U+FFFD.
std::string modifiedUtf8ToUtf8(const char* data, std::size_t size);

}  // namespace engine
