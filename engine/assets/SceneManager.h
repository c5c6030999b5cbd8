#pragma once
// SceneManager: loads the scenes of the build list by index or name, single or additive, at once
// (within the frame's end) or over frames, and unloads additive scenes.
//
// The build list is `data:build` ({"scenes": ["LoadingScene", "Main"]}): build index 0 is the
// first scene. A scene file (`scene:<name>`) is {"objects": [...]}, each entry an object tree as
// in a template (see TemplateLibrary), references by path starting with a root's name.
//
// When things happen:
// - Requests are queued and carried out at the end of the frame (after the destroy queue), in the
//   order they were made; a request made while another is under way waits for it.
// - LoadScene (single): the new scene's objects are built first, dormant; then every object of the
//   other loaded scenes (not the keep-alive scene) gets OnDisable and OnDestroy and those scenes
//   are unloaded; then the new scene becomes active and its objects wake (Awake, OnEnable, root by
//   root, parents first). Start runs in the next frame. A scene that cannot be built changes
//   nothing: its problems are logged and the old scenes stay.
// - Additive loads wake the new scene's objects the same way and leave the others alone; the
//   active scene stays.
// - LoadSceneAsync reads and checks the file at the end of the frame it was asked in and builds
//   and wakes the scene at the end of the next frame; its operation is then done.
// - UnloadSceneAsync destroys every object of the scene, those created at run time in it
//   included (OnDisable, OnDestroy), at the end of the frame. The active scene cannot be
//   unloaded.
// - An unknown scene name or index is logged and ignored (the operation ends failed).
// One current manager (an engine service). Main thread only.
#include "engine/assets/AsyncOperation.h"
#include "engine/assets/Diagnostics.h"

#include <nlohmann/json.hpp>

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class AssetDatabase;
class Scene;
class TemplateLibrary;

enum class LoadSceneMode { Single, Additive };

class SceneManager {
public:
    SceneManager(AssetDatabase& assets, TemplateLibrary& templates);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    static SceneManager& Current();
    static bool HasCurrent();

    /// Reads the build list; false (and an empty list) when it is missing or broken.
    bool LoadBuildList(Diagnostics& diagnostics);
    int SceneCountInBuildSettings() const { return static_cast<int>(_buildList.size()); }
    /// The scene name at a build index, or nothing.
    std::optional<std::string> NameOfBuildIndex(int buildIndex) const;

    void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    AsyncOperation LoadSceneAsync(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    AsyncOperation LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    AsyncOperation UnloadSceneAsync(std::string_view name);

    /// A loaded scene by name, or null.
    Scene* GetSceneByName(std::string_view name) const;

    /// Carries out queued requests; the Loop calls it at the end of every frame.
    void Update();
    /// Carries out every queued request now, async ones to the end (start-up, tools, tests).
    void Flush();

    /// Checks a scene file without keeping anything (the data validator).
    bool Validate(std::string_view name, Diagnostics& diagnostics);
    /// Checks a scene document already parsed (tools and fuzzing).
    bool ValidateDocument(const nlohmann::json& document, const std::string& file, Diagnostics& diagnostics);

private:
    enum class Kind { Load, Unload };
    struct Request {
        Kind kind = Kind::Load;
        std::string name;
        LoadSceneMode mode = LoadSceneMode::Single;
        bool async = false;
        AsyncOperation operation;
        std::optional<nlohmann::json> document; // read by the first step of an async load
        std::string file;
    };

    AsyncOperation Enqueue(Kind kind, std::string name, LoadSceneMode mode, bool async);
    std::string NameFor(int buildIndex) const;
    /// One step of the front request; true when it is finished.
    bool Step(Request& request);
    bool ReadScene(Request& request, Diagnostics& diagnostics);
    bool BuildScene(Request& request, Diagnostics& diagnostics);
    void Finish(Request& request, bool failed);

    AssetDatabase* _assets;
    TemplateLibrary* _templates;
    std::vector<std::string> _buildList;
    std::deque<Request> _queue;
};

} // namespace Engine
