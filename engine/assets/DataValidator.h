#pragma once
// DataValidator: checks every data file under the asset roots — the build list, each template,
// each scene and each data record — and collects every problem (`vornly --validate-data`).
// Needs the current World, AssetDatabase, TemplateLibrary and SceneManager, with every type
// registered. Scenes are built dormant and thrown away, so no game code runs.
#include "engine/assets/Diagnostics.h"

namespace Engine {

class AssetDatabase;
class SceneManager;
class TemplateLibrary;

class DataValidator {
public:
    /// Problems found, in file order; files checked are counted in `filesChecked`.
    static Diagnostics Validate(AssetDatabase& assets, TemplateLibrary& templates, SceneManager& scenes,
                                int& filesChecked);
};

} // namespace Engine
