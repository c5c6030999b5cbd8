#pragma once
// InstallLayout: where the game's two asset roots lie, found from the executable's own folder so
// that an installed copy runs wherever its prefix is put or moved. The layout is the same in an
// install and in the build tree:
//
//   <prefix>/bin/vornly                      (the build tree: <build>/app/vornly)
//   <prefix>/share/vornly/data               the designers' data
//   <prefix>/share/vornly/generated-art      the asset baker's output
//
// The build tree mirrors it with links (<build>/share/vornly/data leads to the source's data/),
// so a designer's edit shows at the next run. `--data` and `--art` override either root.
// A value type; built once at start-up.
#include <filesystem>

class InstallLayout {
public:
    /// The layout around the running executable (/proc/self/exe, else `argv0` when it names a
    /// path). Both directories are empty when the executable cannot be found.
    static InstallLayout OfRunningExecutable(const char* argv0);
    /// The layout around an executable in `binDirectory` (made absolute and normalised).
    static InstallLayout Around(const std::filesystem::path& binDirectory);

    /// The designers' data directory; empty when unknown.
    const std::filesystem::path& DataDirectory() const { return _data; }
    /// The generated-art directory; empty when unknown.
    const std::filesystem::path& ArtDirectory() const { return _art; }

private:
    std::filesystem::path _data;
    std::filesystem::path _art;
};
