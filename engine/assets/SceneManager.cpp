/*
 * Queues scene loads and unloads and carries them out later, in order, when Update or Flush runs.
 * Each request passes through Step: an unload finishes at once, while a load is first read into
 * the request (ReadScene) and then built in the current World (BuildScene). A synchronous load
 * does both in one step; an async one stops between them until the next step. Callers follow a
 * request through the AsyncOperation state it shares with them, which Finish completes on success
 * and failure alike. Validate uses the same reading code but builds into a throwaway object and
 * touches no queue.
 */
#include "engine/assets/SceneManager.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

#include <cassert>

#include <fmt/format.h>

namespace Engine {
namespace {

SceneManager* currentManager = nullptr;

// Parsed once, on first use. The dereference relies on "data:build" being a well-formed id.
const AssetId& BuildListId() {
    static const AssetId id = *AssetId::Parse("data:build");
    return id;
}

} // namespace

// Keeps plain pointers to both arguments, so they must outlive the manager.
SceneManager::SceneManager(AssetDatabase& assets, TemplateLibrary& templates)
    : _assets(&assets), _templates(&templates) {
    assert(currentManager == nullptr && "only one SceneManager at a time");
    currentManager = this;
}

SceneManager::~SceneManager() {
    currentManager = nullptr;
}

SceneManager& SceneManager::Current() {
    assert(currentManager != nullptr && "no SceneManager exists");
    return *currentManager;
}

bool SceneManager::HasCurrent() {
    return currentManager != nullptr;
}

bool SceneManager::LoadBuildList(Diagnostics& diagnostics) {
    // The old list goes first, so any failure below leaves an empty list and not a stale one.
    _buildList.clear();
    std::optional<LoadedJson> loaded = _assets->ReadJson(BuildListId(), diagnostics);
    if (!loaded) {
        return false;
    }
    // An object without "scenes" falls back to the document itself, which is no array, so it is
    // refused below with the whole object as the value found.
    const nlohmann::json& scenes = loaded->document.is_object() && loaded->document.contains("scenes")
                                       ? loaded->document["scenes"]
                                       : loaded->document;
    if (!loaded->document.is_object() || !scenes.is_array()) {
        diagnostics.Error(loaded->file, loaded->document.is_object() ? "/scenes" : "",
                          "an array of scene names", Diagnostics::Describe(scenes));
        return false;
    }
    if (scenes.empty()) {
        // Index 0 is the scene a run starts with: without one there is nothing to play.
        diagnostics.Error(loaded->file, "/scenes", "at least one scene name", "an empty array");
        return false;
    }
    // Names gather in a local list and are taken over only when all are valid; one bad entry, say
    // a number at index 2, is reported at "/scenes/2" and nothing is kept.
    std::vector<std::string> names;
    for (size_t i = 0; i < scenes.size(); ++i) {
        if (!scenes[i].is_string() || !AssetId::Parse("scene:" + scenes[i].get<std::string>())) {
            diagnostics.Error(loaded->file, "/scenes/" + std::to_string(i), "a scene name",
                              Diagnostics::Describe(scenes[i]));
            return false;
        }
        names.push_back(scenes[i].get<std::string>());
    }
    _buildList = std::move(names);
    return true;
}

std::optional<std::string> SceneManager::NameOfBuildIndex(int buildIndex) const {
    if (buildIndex < 0 || buildIndex >= SceneCountInBuildSettings()) {
        return std::nullopt;
    }
    return _buildList[static_cast<size_t>(buildIndex)];
}

// The index becomes a name when the request is queued, so reloading the build list later does not
// change what it loads. An index out of range, such as 7 in a list of three, becomes "#7", which
// lets the bad request reach the queue and show up in the log.
std::string SceneManager::NameFor(int buildIndex) const {
    if (std::optional<std::string> name = NameOfBuildIndex(buildIndex)) {
        return *name;
    }
    return fmt::format("#{}", buildIndex);
}

AsyncOperation SceneManager::Enqueue(Kind kind, std::string name, LoadSceneMode mode, bool async) {
    Request request;
    request.kind = kind;
    request.name = std::move(name);
    request.mode = mode;
    request.async = async;
    // Each request needs its own made operation, because Finish writes through its state and a
    // default AsyncOperation has none.
    request.operation = AsyncOperation::Make();
    _queue.push_back(std::move(request));
    return _queue.back().operation;
}

void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    Enqueue(Kind::Load, std::string(name), mode, false);
}
void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    Enqueue(Kind::Load, NameFor(buildIndex), mode, false);
}
AsyncOperation SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    return Enqueue(Kind::Load, std::string(name), mode, true);
}
AsyncOperation SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    return Enqueue(Kind::Load, NameFor(buildIndex), mode, true);
}
AsyncOperation SceneManager::UnloadSceneAsync(std::string_view name) {
    return Enqueue(Kind::Unload, std::string(name), LoadSceneMode::Additive, true);
}

// Returns the first match in world order when a scene is loaded more than once. The scene for
// objects that survive loads is skipped even if its name matches, so it cannot be unloaded by
// name.
Scene* SceneManager::GetSceneByName(std::string_view name) const {
    World& world = World::Current();
    for (int i = 0; i < world.GetSceneCount(); ++i) {
        Scene& scene = world.GetScene(i);
        if (scene.GetName() == name && &scene != &world.GetDontDestroyOnLoadScene()) {
            return &scene;
        }
    }
    return nullptr;
}

void SceneManager::Update() {
    // A request stays at the front until Step returns true, so later ones, synchronous loads
    // included, wait behind an async load. Requests added while a step runs join the end and are
    // handled by this same loop.
    while (!_queue.empty()) {
        Request& front = _queue.front();
        if (!Step(front)) {
            return; // an async load goes on next frame
        }
        _queue.pop_front();
    }
}

// Runs an async load's two steps back to back instead of a frame apart; on return the queue is
// empty.
void SceneManager::Flush() {
    while (!_queue.empty()) {
        if (Step(_queue.front())) {
            _queue.pop_front();
        }
    }
}

void SceneManager::Finish(Request& request, bool failed) {
    request.operation._state->done = true;
    request.operation._state->failed = failed;
    request.operation._state->progress = 1.0f;
}

// Returns true when the request is over, whether it worked or not, and false when it needs another
// step.
bool SceneManager::Step(Request& request) {
    if (request.kind == Kind::Unload) {
        World& world = World::Current();
        Scene* scene = GetSceneByName(request.name);
        if (scene == nullptr) {
            Log::Warning("Scene '{}' is not loaded; nothing to unload", request.name);
            Finish(request, true);
        } else if (scene == &world.GetActiveScene()) {
            Log::Warning("Scene '{}' is the active scene and cannot be unloaded", request.name);
            Finish(request, true);
        } else {
            world.UnloadScene(*scene);
            Finish(request, false);
        }
        return true;
    }
    Diagnostics diagnostics;
    // The stored document marks how far a load has come. For an async load the first step fills
    // it, sets progress to 0.5 and returns; the second finds it and goes straight to building.
    if (!request.document) {
        if (!ReadScene(request, diagnostics)) {
            diagnostics.LogAll();
            Finish(request, true);
            return true;
        }
        if (request.async) {
            request.operation._state->progress = 0.5f;
            return false;
        }
    }
    const bool built = BuildScene(request, diagnostics);
    diagnostics.LogAll();
    Finish(request, !built);
    return true;
}

bool SceneManager::ReadScene(Request& request, Diagnostics& diagnostics) {
    std::optional<AssetId> id = AssetId::Parse("scene:" + request.name);
    if (!id) {
        Log::Warning("Unknown scene '{}': not loaded", request.name);
        return false;
    }
    // These findings are dropped on purpose of the single warning below: a missing scene is logged
    // once by name, while a file that exists but is broken reports into the caller's diagnostics.
    Diagnostics found;
    if (!_assets->Resolve(*id, found)) {
        Log::Warning("Unknown scene '{}': not loaded", request.name);
        return false;
    }
    std::optional<LoadedJson> loaded = _assets->ReadJson(*id, diagnostics);
    if (!loaded) {
        return false;
    }
    if (!loaded->document.is_object() || !loaded->document.contains("objects")) {
        diagnostics.Error(loaded->file, "", "a scene {\"objects\": [...]}",
                          Diagnostics::Describe(loaded->document));
        return false;
    }
    request.file = loaded->file;
    request.document = std::move(loaded->document);
    return true;
}

// Builds everything under a dormant holder first, so a broken file can be thrown away before any
// old scene is touched. The objects are released from the holder only after the old scenes are
// gone and the active scene is settled.
bool SceneManager::BuildScene(Request& request, Diagnostics& diagnostics) {
    World& world = World::Current();
    Scene* previousActive = &world.GetActiveScene();
    const auto buildIndex = [&] {
        // The first match gives the index: "level" in ["menu", "level"] is 1. A scene outside the
        // build list gets -1.
        for (size_t i = 0; i < _buildList.size(); ++i) {
            if (_buildList[i] == request.name) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }();
    Scene& scene = world.CreateScene(request.name, buildIndex);
    world.SetActiveScene(scene);
    GameObject& holder = world.CreateDormantObject("(loading " + request.name + ")", nullptr, false);
    const bool built = _templates->BuildTree((*request.document)["objects"], request.file,
                                             holder.GetTransform(), diagnostics);
    if (!built) {
        Object::DestroyImmediate(&holder);
        // The previous scene becomes active again before the failed one is unloaded, so the active
        // scene is never the one being removed.
        world.SetActiveScene(*previousActive);
        world.UnloadScene(scene);
        return false;
    }
    if (request.mode == LoadSceneMode::Single) {
        // The old scenes go before the new one wakes.
        std::vector<Scene*> old;
        // Collected first, because unloading changes the scene list this loop indexes. Scenes are
        // compared by address, not name, so reloading a scene in Single mode removes the old copy
        // and keeps the new one.
        for (int i = 0; i < world.GetSceneCount(); ++i) {
            Scene& other = world.GetScene(i);
            if (&other != &scene && &other != &world.GetDontDestroyOnLoadScene()) {
                old.push_back(&other);
            }
        }
        for (Scene* other : old) {
            world.UnloadScene(*other);
        }
    } else {
        world.SetActiveScene(*previousActive);
    }
    // Also a separate pass: detaching a child shrinks the holder's child list and would shift the
    // indices of the rest.
    std::vector<GameObject*> roots;
    for (int i = 0; i < holder.GetTransform().GetChildCount(); ++i) {
        roots.push_back(&holder.GetTransform().GetChild(i).GetGameObject());
    }
    for (GameObject* root : roots) {
        root->GetTransform().SetParent(nullptr, false);
    }
    Object::DestroyImmediate(&holder);
    return true;
}

bool SceneManager::Validate(std::string_view name, Diagnostics& diagnostics) {
    // This request never enters the queue and has no operation state, so it may go through
    // ReadScene but not through Step or Finish.
    Request request;
    request.name = std::string(name);
    if (!ReadScene(request, diagnostics)) {
        if (diagnostics.Empty()) {
            diagnostics.Error("scene:" + request.name, "", "the scene could not be read");
        }
        return false;
    }
    return ValidateDocument(*request.document, request.file, diagnostics);
}

bool SceneManager::ValidateDocument(const nlohmann::json& document, const std::string& file,
                                    Diagnostics& diagnostics) {
    // The check must come before the lookup below, since operator[] on a const JSON object
    // requires the key to exist.
    if (!document.is_object() || !document.contains("objects")) {
        diagnostics.Error(file, "", "a scene {\"objects\": [...]}", Diagnostics::Describe(document));
        return false;
    }
    World& world = World::Current();
    GameObject& holder = world.CreateDormantObject("(validating)", nullptr, false);
    const bool built = _templates->BuildTree(document["objects"], file, holder.GetTransform(), diagnostics);
    // The holder goes whether or not the build worked, taking the objects built under it along.
    Object::DestroyImmediate(&holder);
    return built;
}

} // namespace Engine
