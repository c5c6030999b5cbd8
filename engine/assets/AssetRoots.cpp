/*
 * Maps ids to files and files back to ids over an ordered list of root directories. Each root is
 * held in two forms: as given, for building paths and messages, and canonical, for containment
 * checks. Resolve stops at the first candidate that exists, while ListIds sends an IdWalk through
 * every root and merges the results in one set. Both follow links with fs::canonical before they
 * compare a path with its root.
 */
#include "engine/assets/AssetRoots.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>
#include <system_error>

namespace Engine {
namespace {

namespace fs = std::filesystem;

/// True when `path` is `root` or lies under it. Both are canonical; comparing whole components
/// keeps "/x/data2/a" out of "/x/data", which a string prefix test would let in.
bool IsInside(const fs::path& root, const fs::path& path) {
    auto pathPart = path.begin();
    for (auto rootPart = root.begin(); rootPart != root.end(); ++rootPart, ++pathPart) {
        // A path that runs out first lies above the root: "/x" is not inside "/x/data". Equal
        // paths pass and count as inside.
        if (pathPart == path.end() || *pathPart != *rootPart) {
            return false;
        }
    }
    return true;
}

bool Exists(const fs::path& path) {
    std::error_code error;
    // Does not follow a final link, so a broken link counts as existing and Resolve can report it
    // instead of moving on to the next root.
    const fs::file_status status = fs::symlink_status(path, error);
    return !error && fs::exists(status);
}

/// The relative file name of `id` with the given extension ("templates/tiles/road.json").
fs::path RelativeFile(const AssetId& id, std::string_view extension) {
    // The extension is appended, because replace_extension would cut dotted names: "v1.2" must
    // give "v1.2.json", not "v1.json".
    const std::string file = id.Path() + std::string(extension);
    const std::string_view folder = AssetKindFolder(id.Kind());
    return folder.empty() ? fs::path(file) : fs::path(folder) / file;
}

std::string Shown(const fs::path& path) {
    return path.generic_string();
}

/// Walks one kind's folder of one root, collecting ids.
class IdWalk {
public:
    IdWalk(AssetKind kind, const fs::path& rootGiven, const fs::path& rootCanonical, std::set<AssetId>& ids,
           Diagnostics& diagnostics)
        : _kind(kind), _rootGiven(rootGiven), _rootCanonical(rootCanonical), _ids(ids),
          _diagnostics(diagnostics) {}

    void Run(const fs::path& folder) {
        std::error_code error;
        const fs::path canonical = fs::canonical(folder, error);
        if (error || !fs::is_directory(canonical, error)) {
            return; // this root has no folder for the kind
        }
        // The kind's folder may itself be a link, so it is checked like any entry below it.
        if (!IsInside(_rootCanonical, canonical)) {
            ReportEscape(folder, canonical);
            return;
        }
        // Marked before the walk, so a link further down that leads back here does not start it
        // again.
        _visited.insert(canonical);
        Walk(folder, "");
    }

private:
    void Walk(const fs::path& directory, const std::string& prefix) {
        std::error_code listError;
        // Stepped with error codes: a folder changing or unreadable while it is walked is reported,
        // never thrown.
        for (fs::directory_iterator entries(directory, listError), end; !listError && entries != end;
             entries.increment(listError)) {
            Visit(*entries, prefix);
        }
        // Covers both a folder that could not be opened and a failed step. Ids found before the
        // error stay in the set, and the walk goes on with the parent's other entries.
        if (listError) {
            _diagnostics.Error(Shown(directory), "",
                               fmt::format("cannot be listed: {}", listError.message()));
        }
    }

    void Visit(const fs::directory_entry& entry, const std::string& prefix) {
        const std::string name = entry.path().filename().string();
        // An empty prefix means the top level. Without this skip, templates/a.json would become
        // `data:templates/a`, which AssetId::Parse refuses, and every such file would be reported.
        if (prefix.empty() && _kind == AssetKind::Data && IsReservedAssetFolder(name)) {
            return; // another kind's folder at the top of the root
        }
        std::error_code error;
        const fs::path canonical = fs::canonical(entry.path(), error);
        if (error) {
            _diagnostics.Error(Shown(entry.path()), "",
                               fmt::format("is a broken link ({}); skipped", error.message()));
            return;
        }
        // Links are fine as long as their target stays within the same root.
        if (!IsInside(_rootCanonical, canonical)) {
            ReportEscape(entry.path(), canonical);
            return;
        }
        if (fs::is_directory(canonical, error)) {
            // A folder is entered once per walk, which ends link cycles; one reachable under two
            // names is listed only under the name met first.
            if (_visited.insert(canonical).second) {
                // Continues with the entry's own path and name, not the link's target, so the ids
                // match what Resolve will look up.
                Walk(entry.path(), prefix + name + "/");
            }
        } else if (fs::is_regular_file(canonical, error)) {
            AddFile(entry.path(), prefix, name);
        }
    }

    void AddFile(const fs::path& file, const std::string& prefix, const std::string& name) {
        for (const std::string_view extension : AssetKindExtensions(_kind)) {
            // A file called just ".json" has no name left for an id and is passed over, as are
            // files with other extensions.
            if (name.size() <= extension.size() || !name.ends_with(extension)) {
                continue;
            }
            // For a mesh, prefix "figures/" and name "run_03.glb" give `mesh:figures/run_03`. A
            // run_03.gltf beside it gives the same id, which the set keeps once.
            const std::string text =
                fmt::format("{}:{}{}", AssetKindName(_kind), prefix,
                            std::string_view(name).substr(0, name.size() - extension.size()));
            std::string problem;
            // The file system allows names that ids do not, such as one with a colon on Linux;
            // Parse sorts these out by the same rules as for written ids.
            if (std::optional<AssetId> id = AssetId::Parse(text, problem)) {
                _ids.insert(std::move(*id));
            } else {
                _diagnostics.Error(Shown(file), "",
                                   fmt::format("has no valid asset id ({}); skipped", problem));
            }
            return;
        }
    }

    void ReportEscape(const fs::path& path, const fs::path& canonical) {
        _diagnostics.Error(Shown(path), "",
                           fmt::format("leads to {}, outside the asset root {}; skipped", Shown(canonical),
                                       Shown(_rootGiven)));
    }

    AssetKind _kind;
    // These refer to the caller's objects, so a walk must not outlive the ListIds call that made
    // it.
    const fs::path& _rootGiven;
    const fs::path& _rootCanonical;
    std::set<AssetId>& _ids;
    Diagnostics& _diagnostics;
    std::set<fs::path> _visited;
};

} // namespace

bool AssetRoots::Add(const fs::path& directory) {
    std::error_code error;
    fs::path canonical = fs::canonical(directory, error);
    // fs::canonical fails for a path that does not exist, so missing directories and plain files
    // both end here.
    if (error || !fs::is_directory(canonical, error)) {
        Log::Warning("Asset root {} is not a directory; not used", Shown(directory));
        return false;
    }
    // The given path is kept as written, so a relative root depends on the working directory
    // staying the same.
    _roots.push_back({directory, std::move(canonical)});
    return true;
}

std::optional<fs::path> AssetRoots::Resolve(const AssetId& id, Diagnostics& diagnostics) const {
    if (id.Empty()) {
        diagnostics.Error("(no file)", "", "the empty asset id names no file");
        return std::nullopt;
    }
    // Roots are the outer loop, so a .glb in an earlier root wins over a .gltf in a later one.
    for (const Directory& root : _roots) {
        for (const std::string_view extension : AssetKindExtensions(id.Kind())) {
            const fs::path candidate = root.given / RelativeFile(id, extension);
            if (!Exists(candidate)) {
                continue;
            }
            std::error_code error;
            const fs::path canonical = fs::canonical(candidate, error);
            if (error) {
                diagnostics.Error(Shown(candidate), "",
                                  fmt::format("{} is a broken link ({})", id.ToString(), error.message()));
                // An entry that exists but is unusable ends the search, here and in the two checks
                // below; falling through to a later root would hide the problem behind another
                // file.
                return std::nullopt;
            }
            if (!IsInside(root.canonical, canonical)) {
                diagnostics.Error(Shown(candidate), "",
                                  fmt::format("{} leads to {}, outside the asset root {}; refused",
                                              id.ToString(), Shown(canonical), Shown(root.given)));
                return std::nullopt;
            }
            if (!fs::is_regular_file(canonical, error)) {
                diagnostics.Error(Shown(candidate), "",
                                  fmt::format("{} is not a regular file", id.ToString()));
                return std::nullopt;
            }
            // Returned in the root's given form, not the canonical one, so later messages show the
            // name under the root.
            return candidate;
        }
    }
    // For `mesh:a/b` this becomes "meshes/a/b.gltf or meshes/a/b.glb".
    std::string looked;
    for (const std::string_view extension : AssetKindExtensions(id.Kind())) {
        looked += looked.empty() ? "" : " or ";
        looked += Shown(RelativeFile(id, extension));
    }
    std::string roots;
    for (const Directory& root : _roots) {
        roots += roots.empty() ? "" : ", ";
        roots += Shown(root.given);
    }
    diagnostics.Error(id.ToString(), "",
                      fmt::format("not found (looked for {} in the asset roots: {})", looked,
                                  roots.empty() ? "none" : roots));
    return std::nullopt;
}

std::vector<AssetId> AssetRoots::ListIds(AssetKind kind, Diagnostics& diagnostics) const {
    // The set sorts by kind and path and merges an id found in several roots into one.
    std::set<AssetId> ids;
    for (const Directory& root : _roots) {
        const std::string_view folder = AssetKindFolder(kind);
        // A new walk for each root starts with an empty _visited, so a folder seen from one root
        // does not block it in another.
        IdWalk walk(kind, root.given, root.canonical, ids, diagnostics);
        walk.Run(folder.empty() ? root.given : root.given / folder);
    }
    return {ids.begin(), ids.end()};
}

} // namespace Engine
