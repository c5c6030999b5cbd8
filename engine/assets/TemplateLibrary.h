#pragma once
// TemplateLibrary: loads templates (object trees the designers write as JSON) into live
// prototypes, once per id, and builds the object trees of scenes.
//
// A template file is one object:
//
//     {"name": "Gate", "active": true, "layer": "Default",
//      "position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//      "components": [{"type": "BoxCollider", "enabled": true, "size": [7, 2, 0.2]}],
//      "children": [
//          {"name": "Label", "components": [...]},
//          {"template": "template:gates/side", "name": "Left", "position": [-1.75, 0, 0],
//           "overrides": [{"path": "Pivot", "component": "GateSide", "fields": {"_value": 10}}]}]}
//
// Every member is optional; "name" defaults to the file name. A child with "template" nests a
// copy of that template; its own "name", "active", "layer", pose, extra "components" and
// "children" apply on top, and "overrides" set fields of components inside the copy (by path
// from the copy's root and component type). Paths in reference fields are relative to the root
// of the file that holds them ("" is the root).
//
// Prototypes are dormant trees kept under one inactive object of the keep-alive scene: they
// never receive lifecycle calls, and code may read and tune them; later copies carry the change.
// A template with any problem is not created: its problems are reported (file, JSON pointer,
// expected, found) and Load returns null, every time, without reading the file again. Caps
// against hostile files: the file size (AssetDatabase), the nesting depth of templates and the
// objects one template may hold; a template that nests itself is a cycle and an error.
// One current library (an engine service), living inside one World. Main thread only.
#include "engine/assets/AssetId.h"
#include "engine/assets/Diagnostics.h"
#include "engine/core/Ref.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine {

class AssetDatabase;
struct LoadedJson;
class GameObject;
class ReadContext;
class Transform;

class TemplateLibrary {
public:
    struct Limits {
        int maxNestingDepth = 16;      ///< templates inside templates inside ...
        int maxObjectsPerTree = 20000; ///< objects in one template (or one scene), nested copies included
    };

    explicit TemplateLibrary(AssetDatabase& assets);
    ~TemplateLibrary();
    TemplateLibrary(const TemplateLibrary&) = delete;
    TemplateLibrary& operator=(const TemplateLibrary&) = delete;

    static TemplateLibrary& Current();
    static bool HasCurrent();

    void SetLimits(const Limits& limits) { _limits = limits; }
    const Limits& GetLimits() const { return _limits; }

    /// The prototype root of a template, loading it on first use; null when it cannot be made.
    GameObject* Load(const AssetId& id, Diagnostics& diagnostics);
    /// As above, logging each problem once.
    GameObject* Load(const AssetId& id);

    /// Builds the objects of a JSON array (a scene's "objects") as dormant children of `holder`
    /// (an inactive object), with references resolved among them (paths start with a root's
    /// name). Returns false, and builds nothing that stays, when there was any problem.
    bool BuildTree(const nlohmann::json& objects, const std::string& file, Transform& holder,
                   Diagnostics& diagnostics);

    /// Loads a template from a document already parsed (tools and fuzzing); as Load otherwise.
    GameObject* LoadDocument(const AssetId& id, const nlohmann::json& document, const std::string& file,
                             Diagnostics& diagnostics);

    /// A template already loaded (no loading, no logging), or null.
    GameObject* Find(const AssetId& id) const;

    /// Called by TemplateRef fields while a file is read: `id` is loaded when the outermost file
    /// being loaded is done, and problems are reported at the field.
    void Request(const AssetId& id, std::function<bool(const GameObject&)> fits, std::string wanted,
                 const ReadContext& context);

private:
    enum class State { Loading, Loaded, Failed };
    struct Entry {
        State state = State::Loading;
        Ref<GameObject> prototype;
        Diagnostics problems;
        int height = 0; // templates nested inside it, counting down the longest chain
        bool logged = false;
    };
    struct PendingTemplate {
        AssetId id;
        std::function<bool(const GameObject&)> fits;
        std::string wanted;
        std::string file;
        std::string pointer;
    };

    GameObject* LoadAt(const AssetId& id, int depth, Diagnostics& diagnostics,
                       const LoadedJson* given = nullptr);
    // `depth` is how deep the file being read sits in the chain of nested loads; `height`
    // collects how many templates nest inside the tree being read.
    struct TreeCount {
        int objects = 0;
        int height = 0;
    };
    GameObject* ReadObject(const nlohmann::json& json, Transform* parent, ReadContext& context, int depth,
                           TreeCount& count, std::string_view defaultName);
    void ApplyObjectFields(GameObject& object, const nlohmann::json& json, ReadContext& context, int depth,
                           TreeCount& count, bool nested);
    void ReadComponents(GameObject& object, const nlohmann::json& components, ReadContext& context);
    void ApplyOverrides(GameObject& root, const nlohmann::json& overrides, ReadContext& context);
    void ResolvePendingTemplates(Diagnostics& diagnostics);
    Transform& Container();

    AssetDatabase* _assets;
    Limits _limits;
    std::unordered_map<AssetId, Entry> _templates;
    std::vector<PendingTemplate> _pending;
    Ref<GameObject> _container;
    int _loadDepth = 0;
    bool _depthCut = false; // a load stopped at the nesting limit: its failures depend on context
};

} // namespace Engine
