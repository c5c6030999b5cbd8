#include "InstallLayout.h"

#include <string_view>
#include <system_error>

namespace {

namespace fs = std::filesystem;

// Relative to the executable's folder; set by the build from the install rules' destinations.
constexpr std::string_view DATA_FROM_BIN = VORNLY_DATA_FROM_BIN;
constexpr std::string_view ART_FROM_BIN = VORNLY_ART_FROM_BIN;

} // namespace

InstallLayout InstallLayout::OfRunningExecutable(const char* argv0) {
    std::error_code error;
    fs::path executable = fs::read_symlink("/proc/self/exe", error);
    if (error && argv0 != nullptr && std::string_view(argv0).find('/') != std::string_view::npos) {
        executable = fs::weakly_canonical(fs::absolute(argv0, error), error);
    }
    if (error || executable.empty()) {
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
    layout._data = (bin / DATA_FROM_BIN).lexically_normal();
    layout._art = (bin / ART_FROM_BIN).lexically_normal();
    return layout;
}
