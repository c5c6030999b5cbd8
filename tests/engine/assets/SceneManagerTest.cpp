/*
 * Runs SceneManager on a small tree of JSON scenes and checks when loads and unloads take effect
 * and what they destroy. Load requests wait for SceneManager::Update, which the fixture hooks to
 * the end of the frame, so a test calls RunFrames before it looks at the result. Keeper and Marker
 * add their lifecycle calls to one shared trace, and the order of its entries shows which scene
 * went or woke first. They reach the trace through static pointers because the engine creates them
 * from the scene files.
 */
#include "TempTree.h"
#include "WorldFixture.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/SceneManager.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"

#include <memory>

using Engine::Component;
using Engine::GameObject;
using Engine::LoadSceneMode;
using Engine::Ref;
using Engine::SceneManager;

namespace {

// A singleton of the first scene: the first copy keeps itself across loads, a second destroys
// its own object at once.
class Keeper : public Component {
public:
    // A Ref turns false once its object is destroyed, so a Keeper that is gone does not make the
    // next one give way.
    static Ref<Keeper> instance;
    static TestSupport::Trace* trace;
    void Awake() override {
        if (instance) {
            // The object and this component are destroyed inside this call, so Awake must return
            // at once and touch no member. The instance keeps pointing at the first copy.
            DestroyImmediate(&GetGameObject());
            return;
        }
        instance = this;
        DontDestroyOnLoad(&GetGameObject());
    }
    void OnDestroy() override { trace->Add("Keeper.OnDestroy"); }
};
Ref<Keeper> Keeper::instance;
TestSupport::Trace* Keeper::trace = nullptr;

class Marker : public Component {
public:
    std::string label;
    // Read from an object path in the scene file, such as "Hud/Score".
    Ref<GameObject> partner;
    static TestSupport::Trace* trace;
    void Awake() override { trace->Add("Awake " + label); }
    void OnDestroy() override { trace->Add("OnDestroy " + label); }
    static void Reflect(Engine::TypeBuilder<Marker>& type) {
        // These strings are the keys in the scene files; renaming one means changing the JSON
        // below as well.
        type.Field("label", &Marker::label).Field("partner", &Marker::partner);
    }
};
TestSupport::Trace* Marker::trace = nullptr;

class SceneManagerTest : public TestSupport::WorldFixture {
protected:
    static void SetUpTestSuite() {
        Engine::TypeRegistry::RegisterComponent<Keeper>("Keeper");
        Engine::TypeRegistry::RegisterComponent<Marker>("Marker");
    }
    // The order matters: the files must exist before the build list is read, and the database and
    // library before the scene manager that is built from them.
    SceneManagerTest() : tree("scenes") {
        Keeper::trace = &trace;
        Marker::trace = &trace;
        // A scene's position here is its build index: LoadingScene is 0, Main is 1 and Extra is 2.
        // Broken is not listed, yet a load by name still finds its file.
        tree.Write("build.json", R"({"scenes": ["LoadingScene", "Main", "Extra"]})");
        tree.Write("scenes/LoadingScene.json", R"({"objects": [
            {"name": "Bus", "components": [{"type": "Keeper"}]},
            {"name": "Loader", "components": [{"type": "Marker", "label": "loader"}]}]})");
        // Bus stands first, so its duplicate Keeper is gone before Level wakes. Level's partner
        // lies further down the file, so the path can be resolved only after the later objects
        // exist.
        tree.Write("scenes/Main.json", R"({"objects": [
            {"name": "Bus", "components": [{"type": "Keeper"}]},
            {"name": "Level", "components": [{"type": "Marker", "label": "level", "partner": "Hud/Score"}]},
            {"name": "Hud", "children": [{"name": "Score"}]}]})");
        tree.Write("scenes/Extra.json",
                   R"({"objects": [{"name": "Room", "components": [{"type": "Marker", "label": "room"}]}]})");
        tree.Write("scenes/Broken.json", R"({"objects": [{"components": [{"type": "Nope"}]}]})");
        assets = std::make_unique<Engine::AssetDatabase>(std::vector<std::filesystem::path>{tree.Path()});
        library = std::make_unique<Engine::TemplateLibrary>(*assets);
        scenes = std::make_unique<SceneManager>(*assets, *library);
        Engine::Diagnostics problems;
        EXPECT_TRUE(scenes->LoadBuildList(problems)) << problems.ToString();
        // The hook uses scenes through this, so no frame may run after the destructor has reset
        // it.
        loop.SetFrameEndHook([this] { scenes->Update(); });
    }
    ~SceneManagerTest() override {
        // Torn down in reverse order of construction, so nothing outlives what it was built from.
        scenes.reset();
        library.reset();
        assets.reset();
        // The static outlives the fixture; clearing it keeps one test's Keeper out of the next.
        Keeper::instance = nullptr;
    }

    TestSupport::TempTree tree;
    std::unique_ptr<Engine::AssetDatabase> assets;
    std::unique_ptr<Engine::TemplateLibrary> library;
    std::unique_ptr<SceneManager> scenes;
};

TEST_F(SceneManagerTest, AKeptSingletonSurvivesASingleLoadAndTheNewcomerDestroysItself) {
    scenes->LoadScene(0);
    RunFrames(1);
    ASSERT_TRUE(Keeper::instance);
    // The address is kept to show later that the same object survived, not an equal one made anew.
    GameObject* bus = &Keeper::instance->GetGameObject();
    EXPECT_EQ(trace.Joined(), "Awake loader");
    trace.Clear();

    scenes->LoadScene("Main");
    EXPECT_EQ(world.GetActiveScene().GetName(), "LoadingScene") << "loads happen at the end of the frame";
    RunFrames(1);
    EXPECT_EQ(world.GetActiveScene().GetName(), "Main");
    EXPECT_EQ(world.GetActiveScene().GetBuildIndex(), 1);
    EXPECT_EQ(trace.Joined(), "OnDestroy loader Keeper.OnDestroy Awake level")
        << "the old scene goes before the new one wakes, whose second Keeper destroys itself";
    EXPECT_EQ(&Keeper::instance->GetGameObject(), bus);
    EXPECT_EQ(scenes->GetSceneByName("LoadingScene"), nullptr);
    GameObject* level = GameObject::Find("Level");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->GetComponent<Marker>()->partner.Get(), GameObject::Find("Score"));
    int buses = 0;
    for (int i = 0; i < world.GetObjectCount(); ++i) {
        buses += world.GetObjectAt(i).GetName() == "Bus" ? 1 : 0;
    }
    EXPECT_EQ(buses, 1);
}

TEST_F(SceneManagerTest, AnAdditiveSceneTakesItsRunTimeObjectsWithItWhenUnloaded) {
    scenes->LoadScene("Main");
    // Queued behind the plain load of Main: that one finishes in the first frame, this one in the
    // second.
    Engine::AsyncOperation extra = scenes->LoadSceneAsync("Extra", LoadSceneMode::Additive);
    RunFrames(1);
    EXPECT_FALSE(extra.IsDone()) << "an async load takes a second frame";
    RunFrames(1);
    ASSERT_TRUE(extra.IsDone());
    EXPECT_FALSE(extra.Failed());
    EXPECT_EQ(world.GetActiveScene().GetName(), "Main");

    // Objects made while Extra is active belong to it.
    world.SetActiveScene(*scenes->GetSceneByName("Extra"));
    // Held by Ref and not by pointer, because the unload destroys the object and the test must
    // still be able to ask about it.
    const Ref<GameObject> spawned(GameObject::Create("Spawned"));
    world.SetActiveScene(*scenes->GetSceneByName("Main"));
    const Ref<GameObject> level(GameObject::Find("Level"));
    trace.Clear();

    Engine::AsyncOperation unload = scenes->UnloadSceneAsync("Extra");
    RunFrames(1);
    EXPECT_TRUE(unload.IsDone());
    // Spawned has no component that could write to the trace, so its end is checked through the
    // Ref below.
    EXPECT_EQ(trace.Joined(), "OnDestroy room");
    EXPECT_FALSE(spawned);
    EXPECT_TRUE(level);
    EXPECT_EQ(scenes->GetSceneByName("Extra"), nullptr);
}

TEST_F(SceneManagerTest, UnknownAndBrokenScenesChangeNothing) {
    scenes->LoadScene("Main");
    RunFrames(1);
    trace.Clear();
    Engine::LogCapture log;
    Engine::AsyncOperation unknown = scenes->LoadSceneAsync("Nowhere");
    // The list holds three scenes, so index 17 names none; the log shows a bad index as "#17" in
    // place of a name.
    scenes->LoadScene(17);
    scenes->LoadScene("Broken");
    RunFrames(2);
    EXPECT_TRUE(unknown.IsDone());
    EXPECT_TRUE(unknown.Failed());
    EXPECT_EQ(log.Count("Unknown scene 'Nowhere'"), 1);
    EXPECT_EQ(log.Count("Unknown scene '#17'"), 1);
    EXPECT_EQ(log.Count("Broken.json: /objects/0/components/0/type"), 1) << log.Text();
    EXPECT_EQ(world.GetActiveScene().GetName(), "Main");
    EXPECT_NE(GameObject::Find("Level"), nullptr);
    // An empty trace means Main's Marker was neither destroyed nor woken again: the failed loads
    // left the running scene alone.
    EXPECT_TRUE(trace.Entries().empty());
}

TEST_F(SceneManagerTest, RequestsRunInOrderOneAfterTheOther) {
    // The async load needs two frames and holds back the plain one behind it. In the second frame
    // LoadingScene completes and Main then replaces it as the active scene.
    Engine::AsyncOperation first = scenes->LoadSceneAsync("LoadingScene");
    scenes->LoadScene("Main");
    RunFrames(1);
    EXPECT_FALSE(first.IsDone());
    EXPECT_EQ(world.GetSceneCount(), 2) << "nothing built yet besides the start scenes";
    RunFrames(1);
    EXPECT_TRUE(first.IsDone());
    EXPECT_EQ(world.GetActiveScene().GetName(), "Main") << "the queued load ran right after";
}

} // namespace
