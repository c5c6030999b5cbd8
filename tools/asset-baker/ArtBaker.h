#pragma once
// ArtBaker: bakes all generated art into a directory (see FigureBaker, PropBaker and SoundBaker for
// what and where). Used by the asset-baker tool and by the tests.
#include <cstdint>
#include <filesystem>

namespace Baker {

class ArtBaker {
public:
    struct Summary {
        int files = 0;
        uint64_t bytes = 0;
        int triangles = 0;
        bool ok = true;
    };

    /// Writes everything under `root` (made if missing); files already holding the same bytes are
    /// left untouched.
    static Summary Bake(const std::filesystem::path& root);
};

} // namespace Baker
