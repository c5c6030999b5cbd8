/*
 * Converts between UTF-8 bytes and code points. Decode reads a lead byte, which gives the sequence
 * length, the first value bits and the allowed range of the second byte, then takes continuation
 * bytes while they fit. Each pass of its loop consumes at least one byte and emits exactly one
 * code point, so bad input cannot stall it. Encode goes the other way for a single code point.
 */
#include "engine/text/Utf8Decoder.h"

#include <cstddef>

namespace Engine {
namespace {

// What a lead byte says about its sequence. The second-byte range is inclusive, and `bits` holds
// the payload of the lead byte alone.
struct Lead {
    size_t length = 0; // 0: not a lead byte
    unsigned char secondMin = 0x80;
    unsigned char secondMax = 0xBF;
    char32_t bits = 0;
};

// The narrowed range of the second byte is what rules out overlong forms, surrogates and code
// points past U+10FFFF (RFC 3629, table 3-7 of the Unicode standard).
Lead ReadLead(unsigned char byte) {
    // C0 and C1 are left out because they could only encode values below 0x80, which need one
    // byte.
    if (byte >= 0xC2 && byte <= 0xDF) {
        return {2, 0x80, 0xBF, char32_t(byte & 0x1F)};
    }
    // After E0 a second byte below A0 would give a value under 0x800; after ED one above 9F would
    // give a surrogate.
    if (byte >= 0xE0 && byte <= 0xEF) {
        return {3, byte == 0xE0 ? static_cast<unsigned char>(0xA0) : static_cast<unsigned char>(0x80),
                byte == 0xED ? static_cast<unsigned char>(0x9F) : static_cast<unsigned char>(0xBF),
                char32_t(byte & 0x0F)};
    }
    // F0 90 starts at U+10000 and F4 8F ends at U+10FFFF.
    if (byte >= 0xF0 && byte <= 0xF4) {
        return {4, byte == 0xF0 ? static_cast<unsigned char>(0x90) : static_cast<unsigned char>(0x80),
                byte == 0xF4 ? static_cast<unsigned char>(0x8F) : static_cast<unsigned char>(0xBF),
                char32_t(byte & 0x07)};
    }
    // Reached by stray continuation bytes and by C0, C1 and F5 to FF.
    return {};
}

} // namespace

std::u32string Utf8Decoder::Decode(std::string_view text) {
    std::u32string out;
    Decode(text, out);
    return out;
}

void Utf8Decoder::Decode(std::string_view text, std::u32string& out) {
    out.clear();
    const auto byteAt = [&](size_t at) { return static_cast<unsigned char>(text[at]); };
    size_t i = 0;
    while (i < text.size()) {
        const unsigned char first = byteAt(i);
        if (first < 0x80) {
            out.push_back(first);
            ++i;
            continue;
        }
        const Lead lead = ReadLead(first);
        if (lead.length == 0) {
            out.push_back(REPLACEMENT_CHARACTER);
            ++i;
            continue;
        }
        char32_t value = lead.bits;
        size_t taken = 1;
        for (; taken < lead.length && i + taken < text.size(); ++taken) {
            const unsigned char next = byteAt(i + taken);
            // Only the second byte has a narrowed range; later ones may be anything from 80 to BF.
            const unsigned char low = taken == 1 ? lead.secondMin : 0x80;
            const unsigned char high = taken == 1 ? lead.secondMax : 0xBF;
            if (next < low || next > high) {
                break;
            }
            // Each byte adds six bits. For E2 82 AC the value goes from 0x2 to 0x82 to 0x20AC.
            value = (value << 6) | char32_t(next & 0x3F);
        }
        // A sequence cut short (by a bad byte or the end) is one replacement for the bytes read;
        // the byte that broke it starts the next character.
        out.push_back(taken == lead.length ? value : REPLACEMENT_CHARACTER);
        // For E2 82 41 `taken` is 2: one replacement is emitted and the next pass reads 41 as 'A'.
        i += taken;
    }
}

std::string Utf8Decoder::Encode(char32_t codePoint) {
    // Replaced before the length is chosen, so such a value comes out as the three bytes of
    // U+FFFD.
    if ((codePoint >= 0xD800 && codePoint <= 0xDFFF) || codePoint > 0x10FFFF) {
        codePoint = REPLACEMENT_CHARACTER;
    }
    std::string out;
    if (codePoint < 0x80) {
        out.push_back(static_cast<char>(codePoint));
    } else if (codePoint < 0x800) {
        // U+00E9 gives C3 A9: the top bits 3 go in the lead byte and the low six bits, 0x29, in
        // the second.
        out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else if (codePoint < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else {
        // U+1F600 gives F0 9F 98 80.
        out.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
    return out;
}

} // namespace Engine
