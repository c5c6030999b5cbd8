/*
 * Walks the data under the asset roots in a fixed order (build list, templates, scenes, data
 * records) and gathers the problems in one Diagnostics, which Validate returns. Templates get a
 * second pass: once the library has built a prototype, CheckPrototype goes down its tree and lets
 * components that implement IDataCheck judge their own values. Validate also works on the
 * SceneManager it is given, because reading the build list replaces the list held there.
 */
#include "engine/assets/DataValidator.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/IDataCheck.h"
#include "engine/assets/SceneManager.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <vector>

namespace Engine {

namespace {

// Calls CheckData on every component of the prototype tree that has one; the pointer of a
// component follows the file's layout (children by index, components by index after the
// transform, which the file does not list).
void CheckPrototype(const GameObject& object, const std::string& file, const std::string& pointer,
                    Diagnostics& problems) {
    // Index 0 is the transform, which has no entry in the file, so the loop starts at 1 and writes
    // i - 1: component 3 of the object is "/components/2".
    std::vector<Component*> components;
    object.GetComponents<Component>(components);
    for (size_t i = 1; i < components.size(); ++i) {
        if (const auto* checked = dynamic_cast<const IDataCheck*>(components[i])) {
            DataCheck check(problems, file, pointer + "/components/" + std::to_string(i - 1));
            checked->CheckData(check);
        }
    }
    const Transform& transform = object.GetTransform();
    // The pointer grows with the recursion: the root passes "", its third child gets
    // "/children/2", and that child's first listed component becomes "/children/2/components/0".
    for (int i = 0; i < transform.GetChildCount(); ++i) {
        CheckPrototype(transform.GetChild(i).GetGameObject(), file,
                       pointer + "/children/" + std::to_string(i), problems);
    }
}

} // namespace

Diagnostics DataValidator::Validate(AssetDatabase& assets, TemplateLibrary& templates, SceneManager& scenes,
                                    int& filesChecked, const std::map<std::string, FileCheck>& otherFiles) {
    Diagnostics problems;
    filesChecked = 0;
    if (scenes.LoadBuildList(problems)) {
        ++filesChecked;
        for (int i = 0; i < scenes.SceneCountInBuildSettings(); ++i) {
            // Both dereferences rest on the successful LoadBuildList above: i stays below the
            // list's length, and each name was parsed there as "scene:" plus the name before it
            // was kept.
            const std::string name = *scenes.NameOfBuildIndex(i);
            if (!assets.Resolve(*AssetId::Parse("scene:" + name), problems)) {
                problems.Error("data:build", "/scenes/" + std::to_string(i), "a scene that exists",
                               "\"" + name + "\", which has no file");
            }
        }
    }
    for (const AssetId& id : assets.ListIds(AssetKind::Template, problems)) {
        ++filesChecked;
        // A template that fails to load gives null and has no tree to walk.
        if (const GameObject* prototype = templates.Load(id, problems)) {
            const std::optional<std::filesystem::path> file = assets.Resolve(id);
            CheckPrototype(*prototype, file ? file->generic_string() : id.ToString(), "", problems);
        }
    }
    for (const AssetId& id : assets.ListIds(AssetKind::Scene, problems)) {
        ++filesChecked;
        scenes.Validate(id.Path(), problems);
    }
    for (const AssetId& id : assets.ListIds(AssetKind::Data, problems)) {
        if (id.Path() == "build") {
            continue; // the build list, checked above
        }
        ++filesChecked;
        // Unreadable JSON skips both branches, so a FileCheck is handed only a parsed document.
        if (std::optional<LoadedJson> loaded = assets.ReadJson(id, problems)) {
            auto other = otherFiles.find(id.Path());
            if (other != otherFiles.end()) {
                other->second(*loaded, problems);
            } else {
                // Only the problems reported by the build matter here; its result is not used.
                assets.BuildData(loaded->document, loaded->file, problems);
            }
        }
    }
    return problems;
}

} // namespace Engine
