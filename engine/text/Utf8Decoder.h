#pragma once
// Utf8Decoder: turns UTF-8 bytes into code points for shaping and layout.
//
// Never fails: each ill-formed part becomes one U+FFFD REPLACEMENT CHARACTER, following the
// Unicode "maximal subpart" practice (a truncated sequence is one U+FFFD, a stray continuation
// byte is one each), so text from data or saves always lays out. Overlong forms, UTF-16
// surrogates and values past U+10FFFF are ill-formed. Any thread.
#include <string>
#include <string_view>

namespace Engine {

class Utf8Decoder {
public:
    static constexpr char32_t REPLACEMENT_CHARACTER = 0xFFFD;

    /// The code points of `text`.
    static std::u32string Decode(std::string_view text);
    /// As Decode, into `out` (cleared first), so a caller can reuse its buffer.
    static void Decode(std::string_view text, std::u32string& out);
    /// UTF-8 of one code point (U+FFFD for a surrogate or a value past U+10FFFF).
    static std::string Encode(char32_t codePoint);
};

} // namespace Engine
