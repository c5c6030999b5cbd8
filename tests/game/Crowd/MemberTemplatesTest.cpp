// The shipped member templates: every figure runs through its clip frames, the player's members
// wear the selected skin and colour, enemies and shields keep the default figure and their own
// colour.
#include "CrowdFixture.h"

#include "PrefsSandbox.h"
#include "RecordingHaptics.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/AssetMeshAnimation.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTypes.h"
#include "game/Crowd/MeshAnimationFrames.h"
#include "game/Flow/GameConfig.h"
#include "game/Foundation/Saves.h"
#include "game/GameTypes.h"

#include <memory>
#include <set>

namespace CrowdTesting {
namespace {

using Modules::Saves::Saves;

// Loads the real templates and data through the fixture's asset source, so a failure here can come
// from the data as well as from the code.
class MemberTemplatesTest : public CrowdFixture {
protected:
    MemberTemplatesTest() {
        // Game and render types are registered before the tuning is loaded and the templates are
        // built, since both name types that must be known by then.
        Tavrel::RegisterGameTypes(*assets);
        Engine::RegisterRenderTypes();
        art = std::make_unique<Engine::ArtLibrary>(*assets);
        Engine::Diagnostics problems;
        auto& config = Engine::GameObject::Create("GameConfig").AddComponent<Tavrel::GameConfig>();
        config.SetTuning(
            assets->LoadData<Tavrel::TuningRecord>(*Engine::AssetId::Parse("data:config/tuning"), problems));
        EXPECT_TRUE(problems.Empty()) << problems.ToString();
    }
    ~MemberTemplatesTest() override {
        // `library` belongs to the base class and would by default be destroyed after `art`.
        // Resetting it here first lets the templates go while the art library still exists.
        library.reset();
        art.reset();
    }

    // The caller compares meshes by address, so these have to be the very frames the members show
    // and not a second copy of them.
    const Tavrel::MeshAnimationFrames& Figure(std::string_view skin) {
        Engine::Diagnostics problems;
        const auto* asset = assets->LoadData<Engine::AssetMeshAnimation>(
            *Engine::AssetId::Parse("data:figures/" + std::string(skin)), problems);
        EXPECT_NE(asset, nullptr) << problems.ToString();
        return Tavrel::MeshAnimationFrames::Of(*asset);
    }

    Modules::Saves::PrefsSandbox prefs;
    std::unique_ptr<Engine::ArtLibrary> art;
};

TEST_F(MemberTemplatesTest, FiguresRunThroughTheirFramesInTheirSkinAndColour) {
    // Set before the first spawn and left in place for all three cases, so the enemy and the
    // shield also show that they ignore the player's choice.
    Saves::SelectedStoreItem().SetValue("Robot");
    Saves::SelectedStoreItemColor().SetValue("Red");
    const struct {
        const char* id;
        const char* skin;
        bool selectedColour;
    } cases[] = {
        {"template:crowd/human_player", "Robot", true},
        {"template:crowd/human_enemy", "Default", false},
        {"template:crowd/human_shield", "Default", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const Engine::GameObject* prototype = library->Load(*Engine::AssetId::Parse(c.id));
        ASSERT_NE(prototype, nullptr);
        Engine::GameObject& member = Spawn(*prototype, Engine::Vector3(0.0f));
        Tavrel::Human& human = *member.GetComponent<Tavrel::Human>();
        human.Run();
        ASSERT_EQ(human.CurrentStateAnimation(), "Run") << "the member has an animation driver";

        std::set<const Engine::Mesh*> runFrames;
        // The frames of all run variants go into one set, because the test does not fix which
        // variant a member plays.
        for (const auto& variant : Figure(c.skin).run) {
            for (const auto& frame : variant) {
                runFrames.insert(frame.get());
            }
        }
        std::set<const Engine::Mesh*> shown;
        for (int frame = 0; frame < 30; ++frame) { // 0.6 s
            // Read before the frame is run, so the first sample checks that Run itself has already
            // put a run frame on the member.
            const Engine::Mesh* mesh = member.GetComponent<Engine::MeshFilter>()->GetMesh().get();
            EXPECT_EQ(runFrames.count(mesh), 1u) << "a run frame of " << c.skin;
            shown.insert(mesh);
            RunFrames(1);
        }
        // Five different meshes in 0.6 s mean a change about every 0.12 s or faster; a figure
        // stuck on one frame would pass the check above but not this one.
        EXPECT_GE(shown.size(), 5u) << "frames change fast enough to read as running";

        const std::shared_ptr<Engine::Material>& worn =
            member.GetComponent<Engine::MeshRenderer>()->GetSharedMaterial();
        // The player is compared with the material the configuration gives for Red, the others
        // with the one on their own prototype. Both are compared by address, so an equal copy per
        // member would fail.
        const std::shared_ptr<Engine::Material> expected =
            c.selectedColour ? Tavrel::GameConfig::GetSelectedSkinMaterial("Red")
                             : prototype->GetComponent<Engine::MeshRenderer>()->GetSharedMaterial();
        // Without this, a missing material on both sides would compare equal and pass.
        ASSERT_NE(expected, nullptr);
        EXPECT_EQ(worn, expected);
        // The next figure spawns at the same spot, so this one is removed first.
        Engine::Object::DestroyImmediate(&member);
    }
}

TEST_F(MemberTemplatesTest, AKilledPlayerMemberPulsesTheHapticsKeptApartByTheirDelay) {
    // Created before the kills, so that it is there to record their pulses.
    RecordingHaptics haptics;
    const Engine::GameObject* prototype =
        library->Load(*Engine::AssetId::Parse("template:crowd/human_player"));
    ASSERT_NE(prototype, nullptr);
    Tavrel::Human& first = *Spawn(*prototype, Engine::Vector3(0.0f)).GetComponent<Tavrel::Human>();
    Tavrel::Human& second =
        *Spawn(*prototype, Engine::Vector3(1.0f, 0.0f, 0.0f)).GetComponent<Tavrel::Human>();
    RunFrames(1);
    // Two kills with no frame between them have no time between them either, so the delay must
    // swallow the second.
    first.KillFight();
    second.KillFight(); // the same frame: within the pattern's delay, no second pulse
    EXPECT_EQ(haptics.played.size(), 1u);
    RunFrames(12); // 0.2 s, past the 0.1 s delay
    Tavrel::Human& third =
        *Spawn(*prototype, Engine::Vector3(2.0f, 0.0f, 0.0f)).GetComponent<Tavrel::Human>();
    RunFrames(1);
    third.KillFight();
    // The count runs on from the first pair: one pulse from there plus one for the third member.
    EXPECT_EQ(haptics.played.size(), 2u);
}

} // namespace
} // namespace CrowdTesting
