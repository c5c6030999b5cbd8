#pragma once
// AssetRoots: the ordered list of directories that asset ids resolve in, and the rule that keeps
// every resolved file inside its root.
//
// The designers' `data/` comes first, then the generated art of the build; the first root that
// has a file for an id wins (within a root, a kind's extensions are tried in the order of the
// table in AssetKind.h). A file is used only when its canonical path (every link followed) lies
// inside the canonical path of its root, compared component by component, so neither a link to
// elsewhere nor a sibling whose name merely starts like the root (`data2` next to `data`) passes.
// A file that exists but is refused (leaves its root, is a dangling link, is not a regular file)
// ends the search with a problem: a later root does not stand in for a broken file. Names are
// matched exactly as the file system matches them (case sensitive on Linux).
// Owned by the AssetDatabase; main thread only.
#include "engine/assets/AssetId.h"
#include "engine/assets/Diagnostics.h"

#include <filesystem>
#include <optional>
#include <vector>

namespace Engine {

class AssetRoots {
public:
    /// Adds `directory` after the roots already there. It must be an existing directory; if it is
    /// not, nothing is added, a warning is logged and the result is false.
    bool Add(const std::filesystem::path& directory);
    int Count() const { return static_cast<int>(_roots.size()); }
    /// The root as it was added (used in messages and resolved paths).
    const std::filesystem::path& Root(int index) const { return _roots[static_cast<size_t>(index)].given; }

    /// The file of `id`: the root as added joined with the kind's folder and the path plus
    /// extension. Nullopt, with a problem reported, when no root has it or the file is refused.
    std::optional<std::filesystem::path> Resolve(const AssetId& id, Diagnostics& diagnostics) const;

    /// Every id of `kind` that some root has a file for, sorted and without repeats. Files that
    /// leave their root, dangling links and names that are no valid id are skipped and reported.
    /// Directory links that stay inside the root are followed (each directory once).
    std::vector<AssetId> ListIds(AssetKind kind, Diagnostics& diagnostics) const;

private:
    struct Directory {
        std::filesystem::path given;
        std::filesystem::path canonical;
    };

    std::vector<Directory> _roots;
};

} // namespace Engine
