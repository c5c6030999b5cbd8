#pragma once
// Log: the engine's one logging channel, over spdlog.
//
// Every subsystem reports through these functions so lines read the same everywhere and tests can
// capture them (see LogCapture). Main thread or any thread: spdlog's sinks are thread safe.
#include <fmt/format.h>

#include <string>
#include <string_view>

namespace Engine {

enum class LogLevel { Debug, Info, Warning, Error };

class Log {
public:
    template <typename... Args>
    static void Debug(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Debug, fmt::format(format, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Info(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Warning(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Error(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
    }

    /// Writes one finished line at the given level.
    static void Write(LogLevel level, std::string_view message);
    /// Lines below this level are dropped (default Info; Debug with --dev).
    static void SetMinimumLevel(LogLevel level);
};

} // namespace Engine
