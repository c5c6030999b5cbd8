#pragma once
// DataValidator: checks every data file under the asset roots — the build list, each template,
// each scene and each data record — and collects every problem (`vornly --validate-data`).
// Needs the current World, AssetDatabase, TemplateLibrary and SceneManager, with every type
// registered. Scenes are built dormant and thrown away, so no game code runs.
#include "engine/assets/Diagnostics.h"

#include <functional>
#include <map>
#include <string>

namespace Engine {

class AssetDatabase;
class SceneManager;
class TemplateLibrary;

struct LoadedJson;

class DataValidator {
public:
    /// Checks a data file that is not a record (a settings file a subsystem reads itself).
    using FileCheck = std::function<void(const LoadedJson& file, Diagnostics& diagnostics)>;

    /// Problems found, in file order; files checked are counted in `filesChecked`. Data files
    /// whose path (as in `data:<path>`) is a key of `otherFiles` are checked by that function
    /// instead of as records.
    static Diagnostics Validate(AssetDatabase& assets, TemplateLibrary& templates, SceneManager& scenes,
                                int& filesChecked, const std::map<std::string, FileCheck>& otherFiles = {});
};

} // namespace Engine
