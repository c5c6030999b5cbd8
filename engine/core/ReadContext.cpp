/*
 * Keeps a stack of path segments for the JSON value being read and turns it into a pointer
 * whenever a problem is reported. Errors and warnings have separate counters, which advance even
 * when no reporter is set. References by path are queued with the pointer current at that moment;
 * ResolveReferences later puts that pointer back on the stack, so a failed lookup goes through the
 * same Error path as a problem found while reading.
 */
#include "engine/core/ReadContext.h"

#include <nlohmann/json.hpp>

namespace Engine {
namespace {

// JSON pointer escaping: "~" becomes "~0" and "/" becomes "~1".
std::string EscapePointerSegment(std::string_view key) {
    // A single pass over the key, so the "~" of an escape just written is not escaped again:
    // "a/b~c" gives "a~1b~0c".
    std::string escaped;
    escaped.reserve(key.size());
    for (char ch : key) {
        if (ch == '~') {
            escaped += "~0";
        } else if (ch == '/') {
            escaped += "~1";
        } else {
            escaped += ch;
        }
    }
    return escaped;
}

} // namespace

ReadContext::ReadContext(std::string file, Reporter reporter, Reporter warningReporter)
    : _file(std::move(file)), _reporter(std::move(reporter)), _warningReporter(std::move(warningReporter)) {}

// Segments are stored already escaped, so joining is enough: key "items" then index 2 gives
// "/items/2".
std::string ReadContext::Pointer() const {
    std::string pointer;
    for (const std::string& segment : _segments) {
        pointer += '/';
        pointer += segment;
    }
    return pointer;
}

void ReadContext::PushKey(std::string_view key) {
    _segments.push_back(EscapePointerSegment(key));
}
void ReadContext::PushIndex(size_t index) {
    _segments.push_back(std::to_string(index));
}
void ReadContext::Pop() {
    if (!_segments.empty()) {
        _segments.pop_back();
    }
}

namespace {

// Values in messages are cut to this many bytes, so a huge string in a file cannot flood the log.
constexpr size_t DESCRIBE_LIMIT = 40;

// The replace handler matters: with the default one, dump throws on invalid UTF-8.
std::string Quoted(const nlohmann::json& value) {
    std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (text.size() > DESCRIBE_LIMIT) {
        // Cut on a UTF-8 character boundary.
        size_t cut = DESCRIBE_LIMIT;
        // text[cut] is the first byte dropped. If it continues a character, the cut moves back to
        // that character's start: a two-byte character at bytes 39 and 40 is dropped whole,
        // leaving 39 bytes before the dots.
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) {
            --cut;
        }
        text.resize(cut);
        text += "...";
    }
    return text;
}

} // namespace

std::string ReadContext::Describe(const nlohmann::json& value) {
    switch (value.type()) {
    case nlohmann::json::value_t::null:
        return "null";
    case nlohmann::json::value_t::boolean:
        return value.get<bool>() ? "true" : "false";
    case nlohmann::json::value_t::string:
        return "a string " + Quoted(value);
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
    case nlohmann::json::value_t::number_float:
        return "the number " + Quoted(value);
    case nlohmann::json::value_t::object:
        return "an object";
    case nlohmann::json::value_t::array:
        return "an array";
    case nlohmann::json::value_t::binary:
    case nlohmann::json::value_t::discarded:
        break;
    }
    return "a value of no JSON kind";
}

void ReadContext::Expected(std::string_view expected, const nlohmann::json& found) {
    Error("expected " + std::string(expected) + ", found " + Describe(found));
}

void ReadContext::Error(std::string_view message) {
    ++_errors;
    if (_reporter) {
        _reporter(_file, Pointer(), message);
    }
}

void ReadContext::Clamped(std::string_view expected, std::string_view found, std::string_view used) {
    ++_warnings;
    const std::string message = "expected " + std::string(expected) + ", found " + std::string(found) +
                                "; using " + std::string(used);
    // Without a warning reporter the message goes to the main one, yet still counts only as a
    // warning.
    if (_warningReporter) {
        _warningReporter(_file, Pointer(), message);
    } else if (_reporter) {
        _reporter(_file, Pointer(), message);
    }
}

void ReadContext::ForwardWarning(std::string_view file, std::string_view pointer, std::string_view message) {
    ++_warnings;
    if (_warningReporter) {
        _warningReporter(file, pointer, message);
    } else if (_reporter) {
        _reporter(file, pointer, message);
    }
}

void ReadContext::DeferReference(std::string path, std::string expected,
                                 std::function<bool(GameObject&)> assign) {
    // The pointer is saved as text now, since the segments change as reading goes on.
    _pending.push_back({Pointer(), std::move(path), std::move(expected), std::move(assign)});
}

void ReadContext::ResolveReferences(const std::function<GameObject*(std::string_view path)>& find) {
    std::vector<PendingReference> pending;
    // Emptying the queue first means a reference deferred by a callback waits for the next call
    // instead of growing the list being looped over.
    pending.swap(_pending);
    const std::vector<std::string> saved = _segments;
    for (PendingReference& reference : pending) {
        // Report at the pointer where the reference was written.
        _segments.clear();
        if (!reference.pointer.empty()) {
            size_t start = 1;
            // Splits "/a/0" into "a" and "0". The <= keeps an empty last key, as in "/a/".
            // Segments are pushed directly because PushKey would escape them twice, turning "~1"
            // into "~01".
            while (start <= reference.pointer.size()) {
                const size_t slash = reference.pointer.find('/', start);
                const size_t end = slash == std::string::npos ? reference.pointer.size() : slash;
                _segments.push_back(reference.pointer.substr(start, end - start));
                start = end + 1;
            }
        }
        GameObject* target = find(reference.path);
        if (target == nullptr) {
            Error("expected the path of an object in this file, found \"" + reference.path +
                  "\" (no such object)");
        } else if (!reference.assign(*target)) {
            Error("expected " + reference.expected + " on \"" + reference.path + "\", found none");
        }
    }
    // Restores the caller's position, so its remaining Pop calls still match their pushes.
    _segments = saved;
}

} // namespace Engine
