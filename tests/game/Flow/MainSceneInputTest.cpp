// The shipped main scene, as the executable builds it (without drawing or sound), played through
// the real input path: touches fed to Input and turned into presses by its event system, the
// window's pause sent to the world as the platform sends it.
#include "PrefsSandbox.h"
#include "RecordingAnalyticsSink.h"
#include "ShippedPhysicsLayers.h"
#include "TrackFixture.h"
#include "WorldFixture.h"

#include "engine/anim/AnimTypes.h"
#include "engine/anim/AnimatorLibrary.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/SceneManager.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/Input.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/AssetMeshAnimation.h"
#include "engine/render/RenderTypes.h"
#include "engine/text/TextTypes.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/UiScreen.h"
#include "engine/ui/UiTypes.h"
#include "game/Crowd/Crowd.h"
#include "game/Flow/GameManager.h"
#include "game/Foundation/EventManager.h"
#include "game/Foundation/GameEventType.h"
#include "game/GameTypes.h"
#include "game/UI/PressGuard.h"
#include "game/UI/ResumeOverlay.h"
#include "game/UI/TypePanelID.h"
#include "game/UI/UI.h"

#include <cmath>
#include <memory>

namespace {

using Modules::UI::TypePanelID;
using Event = Tavrel::GameEventType;

class MainSceneInputTest : public TestSupport::WorldFixture {
protected:
    // Frames of 20 ms: the taps below are three frames (60 ms) apart.
    static constexpr double STEP = 0.02;
    // Frames that outlast a panel's opening moment.
    static constexpr int PAST_GUARD = static_cast<int>(Modules::UI::PressGuard::GUARD_SECONDS / STEP) + 3;

    MainSceneInputTest() {
        frameTime = STEP;
        Engine::UiScreen::Set({1080, 1920});
        Engine::Input::Reset();
        Engine::Random::InitState(1);
        Tavrel::RegisterGameTypes(*assets);
        Engine::RegisterRenderTypes();
        Engine::RegisterAnimTypes();
        Engine::RegisterAudioTypes();
        Engine::RegisterUiTypes();
        Engine::RegisterPhysicsTypes();
        Engine::RegisterTextTypes();
        Engine::AssetMeshAnimation::Register(*assets);
        TestSupport::UseShippedPhysicsLayers(physics);
        loop.SetPhysicsHook([this](float step) { physics.Step(step); });
        loop.SetFrameEndHook([this] { scenes->Update(); });
        loop.SetInputHook([this] { driver.Feed(); });
    }
    ~MainSceneInputTest() override {
        // The level and the singletons unsubscribe from the persisted values when they go: end
        // them while the store and the libraries still exist.
        for (Engine::Scene* scene : {&world.GetActiveScene(), &world.GetDontDestroyOnLoadScene()}) {
            for (Engine::GameObject* root : scene->GetRootGameObjects()) {
                Engine::Object::DestroyImmediate(root);
            }
        }
        scenes.reset();
        library.reset();
        animators.reset();
        art.reset();
        Engine::Time::SetPaused(false);
        Engine::Input::Reset();
        Engine::UiScreen::Reset();
    }

    void SetUp() override {
        scenes->LoadScene("Main");
        scenes->Flush();
        RunFrames(3);
        ASSERT_NE(Tavrel::GameManager::Instance(), nullptr);
        ASSERT_NE(Tavrel::GameManager::Instance()->LevelActive(), nullptr);
        events = &Engine::GameObject::Create("Events").AddComponent<TestSupport::EventTally>();
        for (const std::string_view name : {Event::TAP_TO_NEXT, Event::TAP_TO_PLAY}) {
            events->Listen(name);
        }
    }

    static int Panel() { return Modules::UI::UI::Instance()->CurrentPanelId(); }
    static int Id(TypePanelID id) { return static_cast<int>(id); }
    static Engine::Vector2 Centre(std::string_view control) {
        Engine::RectTransform* found = Engine::UiDriver::Find(control);
        EXPECT_NE(found, nullptr) << control;
        return found != nullptr ? Engine::UiDriver::ScreenPositionOf(*found) : Engine::Vector2(0.0f);
    }
    /// Feeds what is queued in the driver, one step per frame.
    void Drive() {
        while (!driver.IsIdle()) {
            RunFrames(1);
        }
        RunFrames(1);
    }
    /// Starts the run with a tap on the start panel once it takes presses.
    void StartRun() {
        RunFrames(PAST_GUARD);
        ASSERT_EQ(Panel(), Id(TypePanelID::START));
        ASSERT_TRUE(driver.QueueTap("PlayArea"));
        Drive();
        ASSERT_EQ(Panel(), Id(TypePanelID::GAMEPLAY));
    }
    /// Runs frames until the win panel's NEXT has come in and settled (it shows once the coins
    /// have counted); returns its centre.
    Engine::Vector2 WaitForNext() {
        for (int frame = 0; frame < 400; ++frame) {
            const Engine::RectTransform* next = Engine::UiDriver::Find("NextButton");
            if (next != nullptr && next->GetScale().x == 1.0f) {
                RunFrames(PAST_GUARD);
                return Centre("NextButton");
            }
            RunFrames(1);
        }
        ADD_FAILURE() << "NEXT never came in";
        return Engine::Vector2(0.0f);
    }
    static Modules::UI::ResumeOverlay& Overlay() {
        return *Engine::GameObject::Find("ResumeCanvas")->GetComponent<Modules::UI::ResumeOverlay>();
    }

    Modules::Saves::PrefsSandbox prefs;
    RecordingAnalyticsSink sink;
    Engine::PhysicsWorld physics;
    std::unique_ptr<Engine::AssetDatabase> assets = std::make_unique<Engine::AssetDatabase>(
        std::vector<std::filesystem::path>{VORNLY_DATA_DIR, VORNLY_GENERATED_ART_DIR});
    std::unique_ptr<Engine::ArtLibrary> art = std::make_unique<Engine::ArtLibrary>(*assets);
    std::unique_ptr<Engine::AnimatorLibrary> animators = std::make_unique<Engine::AnimatorLibrary>(*assets);
    std::unique_ptr<Engine::TemplateLibrary> library = std::make_unique<Engine::TemplateLibrary>(*assets);
    std::unique_ptr<Engine::SceneManager> scenes = std::make_unique<Engine::SceneManager>(*assets, *library);
    Engine::UiDriver driver;
    TestSupport::EventTally* events = nullptr;
};

TEST_F(MainSceneInputTest, ThreeQuickTapsOnNextGoOnOnceAndLeaveTheStartPanelWaiting) {
    struct Case {
        const char* name;
        double opening; // how long the frame that opened the start panel took
    };
    const Case cases[] = {{"frames of 20 ms", STEP}, {"a level made for half a second", 0.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartRun();
        Tavrel::EventManager::EmitEvent(Event::WIN);
        RunFrames(PAST_GUARD);
        ASSERT_EQ(Panel(), Id(TypePanelID::WIN));
        const int nexts = events->Count(Event::TAP_TO_NEXT);
        const int plays = events->Count(Event::TAP_TO_PLAY);

        // Down, up, a frame off the screen: 60 ms a tap. The first tap's release opens the start
        // panel; the frame after it is the one the opening frame's work delays.
        const Engine::Vector2 next = WaitForNext();
        for (int tap = 0; tap < 3; ++tap) {
            driver.QueueTapAt(next);
            driver.QueueWait(1);
        }
        for (int frame = 0; !driver.IsIdle(); ++frame) {
            RunFrames(1, frame == 2 ? c.opening : STEP);
        }
        RunFrames(PAST_GUARD);
        EXPECT_EQ(events->Count(Event::TAP_TO_NEXT), nexts + 1);
        EXPECT_EQ(events->Count(Event::TAP_TO_PLAY), plays) << "a later tap started the run";
        EXPECT_EQ(Panel(), Id(TypePanelID::START));
    }
    // Once its moment is over the start panel takes the next tap.
    StartRun();
}

TEST_F(MainSceneInputTest, APressBegunBeforeAPanelOpenedNeverActsOnIt) {
    StartRun();
    Tavrel::EventManager::EmitEvent(Event::WIN);
    const Engine::Vector2 next = WaitForNext();
    // The finger lands on NEXT; while it is down the win panel is opened anew (as a quick
    // lose-retry-win could), then it lifts on the same spot long after the opening moment, once
    // NEXT has come in again.
    Engine::Input::FeedTouch(0, Engine::TouchPhase::Began, next);
    RunFrames(1);
    Modules::UI::UI::Instance()->Open(TypePanelID::START);
    RunFrames(1);
    Modules::UI::UI::Instance()->Open(TypePanelID::WIN);
    EXPECT_EQ(WaitForNext(), next);
    Engine::Input::FeedTouch(0, Engine::TouchPhase::Ended, next);
    RunFrames(2);
    EXPECT_EQ(events->Count(Event::TAP_TO_NEXT), 0);
    EXPECT_EQ(Panel(), Id(TypePanelID::WIN));
}

TEST_F(MainSceneInputTest, LosingTheWindowMidRunHoldsTheRunUntilATapAfterComingBack) {
    StartRun();
    const Tavrel::Crowd* crowd = Tavrel::GameManager::CrowdPlayer();
    ASSERT_NE(crowd, nullptr);
    const auto z = [crowd] { return crowd->GetTransform().GetPosition().z; };
    const float running = z();
    RunFrames(10);

    world.SendApplicationPause(true); // what the platform sends on focus loss or minimise
    const float held = z();
    RunFrames(30);
    EXPECT_FLOAT_EQ(z(), held) << "the run went on while the window was away";
    EXPECT_GT(held, running);
    EXPECT_TRUE(Overlay().IsShowing());

    // Back: the click that brings the window back, and any tap in the next moment, are ignored.
    world.SendApplicationPause(false);
    const Engine::Vector2 shade = Centre("ResumeCanvas/Shade");
    driver.QueueTapAt(shade);
    Drive();
    RunFrames(10);
    EXPECT_TRUE(Overlay().IsShowing());
    EXPECT_FLOAT_EQ(z(), held) << "coming back dropped the player into a moving run";

    RunFrames(PAST_GUARD);
    driver.QueueTapAt(shade);
    Drive();
    EXPECT_FALSE(Overlay().IsShowing());
    RunFrames(5);
    EXPECT_GT(z(), held);
    EXPECT_EQ(Panel(), Id(TypePanelID::GAMEPLAY));
}

TEST_F(MainSceneInputTest, AwayFromARunTheGameStopsAndGoesOnByItselfOnReturn) {
    ASSERT_EQ(Panel(), Id(TypePanelID::START));
    world.SendApplicationPause(true);
    const double time = Engine::Time::CurrentTimeAsDouble();
    RunFrames(10);
    EXPECT_EQ(Engine::Time::CurrentTimeAsDouble(), time);
    EXPECT_FALSE(Overlay().IsShowing());
    world.SendApplicationPause(false);
    RunFrames(1);
    EXPECT_GT(Engine::Time::CurrentTimeAsDouble(), time);
    EXPECT_FALSE(Engine::Time::IsPaused());
}

} // namespace
