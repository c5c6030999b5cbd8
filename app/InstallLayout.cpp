/*
 * Finds the folder of the running executable and derives the data and art directories from it.
 * OfRunningExecutable asks /proc first, falls back to argv[0], and passes the folder to Around,
 * which joins the build's relative paths to it. Failure shows as empty paths, which
 * CommandLine::Parse later reports.
 */
#include "InstallLayout.h"

#include <unistd.h>

#include <cstdlib>
#include <string_view>
#include <system_error>

namespace {

namespace fs = std::filesystem;

// Relative to the executable's folder; set by the build from the install rules' destinations.
constexpr std::string_view DATA_FROM_BIN = VORNLY_DATA_FROM_BIN;
constexpr std::string_view ART_FROM_BIN = VORNLY_ART_FROM_BIN;

/// Where `argv0` was run from when /proc is not there: a path as given, else the first match on PATH.
fs::path ExecutableFromArgv0(std::string_view argv0) {
    std::error_code error;
    // A name with a slash is resolved against the current directory and PATH is not searched, as
    // in a shell.
    if (argv0.find('/') != std::string_view::npos) {
        return fs::weakly_canonical(fs::absolute(argv0, error), error);
    }
    const char* const path = std::getenv("PATH");
    std::string_view folders = path != nullptr ? path : "";
    while (!argv0.empty() && !folders.empty()) {
        // For the last folder `colon` is npos, and substr then takes all that remains.
        const size_t colon = folders.find(':');
        const fs::path candidate = fs::path(folders.substr(0, colon)) / argv0;
        // Directories can pass the X_OK test too, hence the check for a regular file.
        if (access(candidate.c_str(), X_OK) == 0 && fs::is_regular_file(candidate, error)) {
            return fs::weakly_canonical(fs::absolute(candidate, error), error);
        }
        folders = colon == std::string_view::npos ? std::string_view() : folders.substr(colon + 1);
    }
    return {};
}

} // namespace

InstallLayout InstallLayout::OfRunningExecutable(const char* argv0) {
    std::error_code error;
    fs::path executable = fs::read_symlink("/proc/self/exe", error);
    if (error || executable.empty()) {
        executable = argv0 != nullptr ? ExecutableFromArgv0(argv0) : fs::path();
    }
    if (executable.empty()) {
        return {};
    }
    return Around(executable.parent_path());
}

InstallLayout InstallLayout::Around(const fs::path& binDirectory) {
    std::error_code error;
    const fs::path bin = fs::absolute(binDirectory, error);
    InstallLayout layout;
    if (error) {
        return layout;
    }
    // Folds ".." in the text alone, without touching the disk: "/opt/x/bin" joined with "../share"
    // becomes "/opt/x/share", whether or not it exists.
    layout._data = (bin / DATA_FROM_BIN).lexically_normal();
    layout._art = (bin / ART_FROM_BIN).lexically_normal();
    return layout;
}
