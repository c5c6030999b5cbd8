#pragma once
// JsonDepth: finds where a JSON text nests too deep before any parser recurses into it, so that a
// hostile file (a save or a data file nested a hundred thousand deep) is refused instead of
// overflowing the stack. Brackets inside strings do not count; a malformed text is left for the
// parser to report. Any thread.
#include <cstddef>
#include <string_view>

namespace Engine {

class JsonDepth {
public:
    /// The index of the byte where nesting first goes deeper than `limit`, or npos.
    static size_t FindTooDeep(std::string_view text, int limit);
};

} // namespace Engine
