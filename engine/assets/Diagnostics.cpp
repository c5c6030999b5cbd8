/*
 * Collects problems as Diagnostic entries in the order they are reported, and turns them into text
 * only when they are logged or printed. Both Error overloads and Warning append to the same list,
 * so severity is what tells entries apart later.
 */
#include "engine/assets/Diagnostics.h"

#include "engine/core/Log.h"
#include "engine/core/ReadContext.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace Engine {
std::string Diagnostic::ToString() const {
    if (pointer.empty()) {
        return fmt::format("{}: {}", file, message);
    }
    return fmt::format("{}: {}: {}", file, pointer, message);
}

void Diagnostics::Error(std::string file, std::string pointer, std::string_view expected,
                        std::string_view found) {
    // The initializer leaves out the severity, so the member's default, Severity::Error, applies.
    _entries.push_back(
        {std::move(file), std::move(pointer), fmt::format("expected {}, found {}", expected, found)});
}

void Diagnostics::Error(std::string file, std::string pointer, std::string message) {
    _entries.push_back({std::move(file), std::move(pointer), std::move(message)});
}

void Diagnostics::Warning(std::string file, std::string pointer, std::string message) {
    _entries.push_back({std::move(file), std::move(pointer), std::move(message), Severity::Warning});
}

int Diagnostics::ErrorCount() const {
    int count = 0;
    for (const Diagnostic& entry : _entries) {
        // Warnings add 0, so a load that only had values replaced still counts no errors.
        count += entry.severity == Severity::Error ? 1 : 0;
    }
    return count;
}

void Diagnostics::Append(const Diagnostics& other) {
    _entries.insert(_entries.end(), other._entries.begin(), other._entries.end());
}

void Diagnostics::LogAll() const {
    for (const Diagnostic& entry : _entries) {
        if (entry.severity == Severity::Warning) {
            // The text goes in as an argument, not as the format string, because messages quote
            // file content that may contain braces.
            Log::Warning("{}", entry.ToString());
        } else {
            Log::Error("{}", entry.ToString());
        }
    }
}

std::string Diagnostics::ToString() const {
    std::string text;
    for (const Diagnostic& entry : _entries) {
        // Each entry contains at least ": ", so the text is empty only before the first one and no
        // leading newline appears.
        text += text.empty() ? "" : "\n";
        text += entry.ToString();
    }
    return text;
}

std::string Diagnostics::Describe(const nlohmann::json& value) {
    return ReadContext::Describe(value);
}

} // namespace Engine
