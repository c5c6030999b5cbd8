#pragma once
// Utf8: checks that bytes are well-formed UTF-8 before they reach a save file or a JSON document,
// and quotes untrusted bytes for log lines.
//
// Well-formed as in RFC 3629: shortest encodings only, no UTF-16 surrogates (U+D800..U+DFFF),
// nothing above U+10FFFF. Embedded NUL bytes are valid. Any thread.
#include <string>
#include <string_view>

namespace Engine {

class Utf8 {
public:
    static bool IsValid(std::string_view text);

    /// The text in double quotes for a log line: well-formed characters as they are, quotes and
    /// backslashes escaped, control characters and malformed bytes as `\xNN`.
    static std::string Quoted(std::string_view text);

    /// Quoted() of at most the first `maxBytes` bytes (cut on a character boundary), with "..."
    /// after the closing quote when the text was longer: a short, safe excerpt of untrusted text.
    static std::string Excerpt(std::string_view text, size_t maxBytes = 60);
};

} // namespace Engine
