/*
 * Keeps a list of the captures now alive: the constructor adds the object's address, the
 * destructor removes it, and Dispatch appends a copy of the line to each one listed. The list
 * holds plain pointers, so a capture must stay at one address while it lives.
 */
#include "engine/core/LogCapture.h"

#include <algorithm>

namespace Engine {
namespace {

std::vector<LogCapture*>& ActiveCaptures() {
    static std::vector<LogCapture*> captures;
    return captures;
}

} // namespace

LogCapture::LogCapture() {
    ActiveCaptures().push_back(this);
}

LogCapture::~LogCapture() {
    auto& captures = ActiveCaptures();
    // Removes by address, so captures need not end in reverse order of creation.
    captures.erase(std::remove(captures.begin(), captures.end(), this), captures.end());
}

int LogCapture::Count(std::string_view text) const {
    return static_cast<int>(std::count_if(_lines.begin(), _lines.end(), [&](const Line& line) {
        // An empty text is found in every line, so it counts them all.
        return line.text.find(text) != std::string::npos;
    }));
}

int LogCapture::CountAt(LogLevel level) const {
    return static_cast<int>(
        std::count_if(_lines.begin(), _lines.end(), [&](const Line& line) { return line.level == level; }));
}

std::string LogCapture::Text() const {
    std::string text;
    for (const Line& line : _lines) {
        text += line.text;
        text += '\n';
    }
    return text;
}

void LogCapture::Dispatch(LogLevel level, std::string_view text) {
    for (LogCapture* capture : ActiveCaptures()) {
        capture->_lines.push_back({level, std::string(text)});
    }
}

} // namespace Engine
