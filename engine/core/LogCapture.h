#pragma once
// LogCapture: collects every log line written while it lives (for tests and the developer console).
// Captures nest; each sees all lines written during its own lifetime. Main thread only.
#include "engine/core/Log.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& Lines() const { return _lines; }
    /// Number of captured lines that contain the given text.
    int Count(std::string_view text) const;
    /// Number of captured lines at the given level.
    int CountAt(LogLevel level) const;
    bool Contains(std::string_view text) const { return Count(text) > 0; }
    /// Captured lines joined by newlines, for failure messages.
    std::string Text() const;

    /// Called by Log for every line; not for other callers.
    static void Dispatch(LogLevel level, std::string_view text);

private:
    std::vector<Line> _lines;
};

} // namespace Engine
