/*
 * Passes a finished line first to the live LogCapture objects, then to one spdlog logger built on
 * first use. The minimum level is held by that logger alone, so captures also receive lines that
 * it drops.
 */
#include "engine/core/Log.h"

#include "engine/core/LogCapture.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace Engine {
namespace {

spdlog::logger& Logger() {
    // Logs go to standard error so standard output stays free for command results.
    static std::shared_ptr<spdlog::logger> logger = [] {
        // spdlog registers the logger under this name and throws if the name is taken, so this
        // must run once.
        auto made = spdlog::stderr_color_mt("vornly");
        made->set_pattern("[%L] %v");
        made->set_level(spdlog::level::info);
        return made;
    }();
    return *logger;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
    switch (level) {
    case LogLevel::Debug:
        return spdlog::level::debug;
    case LogLevel::Info:
        return spdlog::level::info;
    case LogLevel::Warning:
        return spdlog::level::warn;
    case LogLevel::Error:
        return spdlog::level::err;
    }
    return spdlog::level::info;
}

} // namespace

void Log::Write(LogLevel level, std::string_view message) {
    LogCapture::Dispatch(level, message);
    // The message goes in as an argument, so braces inside it are printed and not parsed.
    Logger().log(ToSpd(level), "{}", message);
}

void Log::SetMinimumLevel(LogLevel level) {
    Logger().set_level(ToSpd(level));
}

} // namespace Engine
