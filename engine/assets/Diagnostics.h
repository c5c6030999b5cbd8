#pragma once
// Diagnostics: the problems found in data files while loading or validating them.
//
// Every loader (assets, templates, scenes, data assets) reports into a Diagnostics that its caller
// passes in, instead of throwing or logging; the caller decides to log them (a run), print them
// (`--validate-data`) or assert on them (tests). One problem reads
//   "data/templates/tiles/road.json: /components/2/_speed: expected a number, found a string \"fast\""
// - `file` is the file as found (root joined with its relative path), or the asset id when no file
//   was found;
// - `pointer` is an RFC 6901 JSON pointer into the file ("/components/2/_speed"); "" is the whole
//   document, or a problem with the file itself, and is then left out of the line. Build pointers
//   with nlohmann::json::json_pointer (`(ptr / "components" / 2).to_string()`), which escapes '~'
//   and '/' in keys.
// A problem is an error (the value could not be used: a template with one does not load) or a
// warning (a value outside its declared range, which the loader replaced: the object still loads).
// `--validate-data` reports both; a run logs both at their level.
// Main thread or any one thread at a time (no locking).
#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class Severity { Error, Warning };

struct Diagnostic {
    std::string file;
    std::string pointer;
    std::string message;
    Severity severity = Severity::Error;

    /// "file: pointer: message", or "file: message" when the pointer is "".
    std::string ToString() const;
    bool operator==(const Diagnostic&) const = default;
};

class Diagnostics {
public:
    /// Records "expected <expected>, found <found>" at the pointer of the file.
    void Error(std::string file, std::string pointer, std::string_view expected, std::string_view found);
    /// Records a problem in words ("is 9000000 bytes, larger than the limit of 8388608").
    void Error(std::string file, std::string pointer, std::string message);
    /// Records a warning: a value the loader replaced ("expected at least 0, found -1; using 0").
    void Warning(std::string file, std::string pointer, std::string message);
    /// Records every problem of `other`, in order.
    void Append(const Diagnostics& other);

    const std::vector<Diagnostic>& Entries() const { return _entries; }
    /// Every problem, errors and warnings.
    int Count() const { return static_cast<int>(_entries.size()); }
    /// The errors only: what makes a load fail.
    int ErrorCount() const;
    bool Empty() const { return _entries.empty(); }
    void Clear() { _entries.clear(); }

    /// Writes every problem to the log as one line each, at its severity.
    void LogAll() const;
    /// Every problem as a line, joined by newlines (for printing and test failure messages).
    std::string ToString() const;

    /// A JSON value as a "found" phrase: "a string \"fast\"", "the number 3", "an object", "null".
    /// Long strings are cut; invalid UTF-8 is replaced, so the result is always printable.
    static std::string Describe(const nlohmann::json& value);

private:
    std::vector<Diagnostic> _entries;
};

} // namespace Engine
