/*
 * Checks that UTF-8 bytes decode to the right code points and that encoding undoes decoding. A
 * table pairs byte strings with the code points expected, and each ill-formed piece must come out
 * as replacement characters without swallowing the good bytes after it. A second test sends
 * characters through Encode and back through Decode, then gives Encode two values it must refuse.
 */
#include "engine/text/Utf8Decoder.h"

#include <gtest/gtest.h>

namespace {

using Engine::Utf8Decoder;

constexpr char32_t BAD = Utf8Decoder::REPLACEMENT_CHARACTER;

struct DecodeCase {
    const char* name;
    // Holds its own length, so a case can carry a NUL byte: the length 3 keeps the "b" after it.
    std::string bytes;
    std::u32string expected;
};

TEST(Utf8Decoder, DecodesWellFormedAndReplacesEachMaximalBadPart) {
    const DecodeCase cases[] = {
        {"empty", "", U""},
        {"ascii and embedded NUL", std::string("a\0b", 3), std::u32string(U"a\0b", 3)},
        {"two, three and four bytes", "\xC3\xA9\xE5\x85\xB3\xF0\x9F\x98\x80", U"\u00E9\u5173\U0001F600"},
        {"largest code point", "\xF4\x8F\xBF\xBF", U"\U0010FFFF"},
        {"stray continuation bytes",
         "a\x80\xBF"
         "b",
         {U'a', BAD, BAD, U'b'}},
        {"truncated at the end", "a\xE5\x85", {U'a', BAD}},
        {"truncated by an ascii byte",
         "\xE5\x85"
         "a",
         {BAD, U'a'}},
        {"truncated by a new lead", "\xE5\xC3\xA9", {BAD, U'\u00E9'}},
        {"overlong slash", "\xC0\xAF", {BAD, BAD}},
        {"overlong three bytes", "\xE0\x80\xAF", {BAD, BAD, BAD}},
        {"surrogate", "\xED\xA0\x80", {BAD, BAD, BAD}},
        {"past U+10FFFF", "\xF4\x90\x80\x80", {BAD, BAD, BAD, BAD}},
        {"invalid lead bytes", "\xF5\xFF", {BAD, BAD}},
    };
    for (const DecodeCase& c : cases) {
        EXPECT_EQ(Utf8Decoder::Decode(c.bytes), c.expected) << c.name;
    }
}

TEST(Utf8Decoder, EncodeRoundTripsAndRefusesNonCharacters) {
    for (const char32_t c : {U'A', U'\u00E9', U'\u5173', U'\uF005', U'\U0001F600', U'\U0010FFFF'}) {
        EXPECT_EQ(Utf8Decoder::Decode(Utf8Decoder::Encode(c)), std::u32string(1, c));
    }
    // The first surrogate and the first value past U+10FFFF: both encode as U+FFFD.
    EXPECT_EQ(Utf8Decoder::Encode(0xD800), "\xEF\xBF\xBD");
    EXPECT_EQ(Utf8Decoder::Encode(0x110000), "\xEF\xBF\xBD");
}

} // namespace
