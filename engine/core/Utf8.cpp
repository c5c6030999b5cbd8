#include "engine/core/Utf8.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstddef>

namespace Engine {
namespace {

// The length of the well-formed sequence that starts at `index`, or 0 when the bytes there are not
// one.
size_t SequenceLength(std::string_view text, size_t index) {
    const auto byteAt = [&](size_t at) { return static_cast<unsigned char>(text[at]); };
    const unsigned char lead = byteAt(index);
    if (lead < 0x80) {
        return 1;
    }
    // The lead byte fixes the length and the allowed range of the second byte; the narrowed ranges
    // are what rule out overlong forms, surrogates and code points past U+10FFFF.
    size_t length = 0;
    unsigned char secondMin = 0x80;
    unsigned char secondMax = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) {
            secondMin = 0xA0;
        } else if (lead == 0xED) {
            secondMax = 0x9F;
        }
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) {
            secondMin = 0x90;
        } else if (lead == 0xF4) {
            secondMax = 0x8F;
        }
    } else {
        return 0;
    }
    if (text.size() - index < length || byteAt(index + 1) < secondMin || byteAt(index + 1) > secondMax) {
        return 0;
    }
    for (size_t k = 2; k < length; ++k) {
        if ((byteAt(index + k) & 0xC0) != 0x80) {
            return 0;
        }
    }
    return length;
}

} // namespace

bool Utf8::IsValid(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        const size_t length = SequenceLength(text, i);
        if (length == 0) {
            return false;
        }
        i += length;
    }
    return true;
}

std::string Utf8::Quoted(std::string_view text) {
    std::string quoted = "\"";
    for (size_t i = 0; i < text.size();) {
        const size_t length = SequenceLength(text, i);
        const auto byte = static_cast<unsigned char>(text[i]);
        if (length == 0 || byte < 0x20 || byte == 0x7F) {
            quoted += fmt::format("\\x{:02x}", byte);
            ++i;
            continue;
        }
        if (byte == '"' || byte == '\\') {
            quoted += '\\';
        }
        quoted.append(text.substr(i, length));
        i += length;
    }
    return quoted + "\"";
}

std::string Utf8::Excerpt(std::string_view text, size_t maxBytes) {
    if (text.size() <= maxBytes) {
        return Quoted(text);
    }
    size_t end = 0;
    while (end < maxBytes) {
        const size_t length = std::max<size_t>(SequenceLength(text, end), 1);
        if (end + length > maxBytes) {
            break;
        }
        end += length;
    }
    return Quoted(text.substr(0, end)) + "...";
}

} // namespace Engine
