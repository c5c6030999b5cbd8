/*
 * Runs the four kinds of check in a fixed order, build list, templates, scenes, then data files,
 * and gathers their problems into one list. A failed check does not stop the later ones.
 */
#include "engine/assets/DataValidator.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/SceneManager.h"
#include "engine/assets/TemplateLibrary.h"

namespace Engine {

Diagnostics DataValidator::Validate(AssetDatabase& assets, TemplateLibrary& templates, SceneManager& scenes,
                                    int& filesChecked, const std::map<std::string, FileCheck>& otherFiles) {
    Diagnostics problems;
    filesChecked = 0;
    if (scenes.LoadBuildList(problems)) {
        ++filesChecked;
        for (int i = 0; i < scenes.SceneCountInBuildSettings(); ++i) {
            const std::string name = *scenes.NameOfBuildIndex(i);
            // Parse can be dereferenced because LoadBuildList accepts only names that form a scene
            // id.
            if (!assets.Resolve(*AssetId::Parse("scene:" + name), problems)) {
                problems.Error("data:build", "/scenes/" + std::to_string(i), "a scene that exists",
                               "\"" + name + "\", which has no file");
            }
        }
    }
    for (const AssetId& id : assets.ListIds(AssetKind::Template, problems)) {
        ++filesChecked;
        templates.Load(id, problems);
    }
    for (const AssetId& id : assets.ListIds(AssetKind::Scene, problems)) {
        ++filesChecked;
        scenes.Validate(id.Path(), problems);
    }
    for (const AssetId& id : assets.ListIds(AssetKind::Data, problems)) {
        // Building it as a record would be wrong, and counting it again would raise filesChecked
        // twice for one file.
        if (id.Path() == "build") {
            continue; // the build list, checked above
        }
        ++filesChecked;
        // An unreadable file still counts as checked; ReadJson reports into the same list.
        if (std::optional<LoadedJson> loaded = assets.ReadJson(id, problems)) {
            auto other = otherFiles.find(id.Path());
            if (other != otherFiles.end()) {
                other->second(*loaded, problems);
            } else {
                // The built record is dropped at once, since only the problems matter here.
                assets.BuildData(loaded->document, loaded->file, problems);
            }
        }
    }
    return problems;
}

} // namespace Engine
