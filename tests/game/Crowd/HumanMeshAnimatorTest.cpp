/*
 * Tests the animation of a crowd member that swaps whole meshes: which skin it takes, when it
 * shows the next frame, and how it swells and disappears on death. The fixture writes mesh frames,
 * skins, store pages and tuning records as game data, then spawns members from templates that
 * refer to them. Skin choice runs from the saved selection through the tuning record's store pages
 * to a clip asset, with the template's default as fallback. The start index is random, so tests
 * that depend on it choose the seed just before spawning. Timing is checked by running frames of a
 * known length.
 */
#include "game/Crowd/HumanMeshAnimator.h"

#include "GameDataFixture.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"
#include "game/Foundation/Saves.h"

#include <string>

namespace Tavrel {
namespace {

using Modules::Saves::Saves;

// Makes the inside of a JSON array: the prefix "figures/A/run" with a count of 2 gives
// "mesh:figures/A/run_0", "mesh:figures/A/run_1". The comma goes before each entry but the first,
// so there is no trailing one, and a count of 0 gives an empty array.
std::string FrameIds(const std::string& prefix, int count) {
    std::string ids;
    for (int i = 0; i < count; ++i) {
        ids += (i > 0 ? ", " : "") + ("\"mesh:" + prefix + "_" + std::to_string(i) + "\"");
    }
    return ids;
}

// Attack, dance and fall reuse the run frames, so only idle can be told from the other clips by
// its mesh. Tests of those three states have to go by the state name.
std::string Clips(const std::string& skin, int runFrames, int idleFrames) {
    const std::string run = "{\"meshs\": [" + FrameIds("figures/" + skin + "/run", runFrames) + "]}";
    const std::string idle = "{\"meshs\": [" + FrameIds("figures/" + skin + "/idle", idleFrames) + "]}";
    return R"({"type": "AssetMeshAnimation", "meshsRun": [)" + run + R"(], "meshsIdle": [)" + idle +
           R"(], "meshsAttack": [)" + run + R"(], "meshsDance": [)" + run + R"(], "meshsFall": [)" + run +
           "]}";
}

// Members of a template with a 0.1 s frame interval; skins "A" (6 run frames, 4 idle frames) and
// the default "D" (6 and 4). Skin "A" is on the first page of the bodies, "B" only in a second
// tuning record.
class HumanMeshAnimatorTest : public TestSupport::GameDataFixture {
protected:
    HumanMeshAnimatorTest() {
        for (const std::string skin : {"A", "B", "D"}) {
            WriteFrames("figures/" + skin + "/run", 6);
            WriteFrames("figures/" + skin + "/idle", 4);
            Write("figures/" + skin + ".json", Clips(skin, 6, 4));
            Write("store/skins/" + skin + ".json", R"({"type": "StoreItemSettingsExtended", "_id": ")" +
                                                       skin + R"(", "_assetMeshAnimation": "data:figures/)" +
                                                       skin + "\"}");
        }
        // This page knows "A" alone, while the other one knows "D" and "B" but not "A". Changing
        // the tuning record therefore takes "A" out of the catalogue and brings "B" in.
        Write("store/skins.json", R"({"type": "StorePageSettings", "_storePages": [
            {"_pageType": "Skins", "_items": ["data:store/skins/A"]}]})");
        Write("store/other.json", R"({"type": "StorePageSettings", "_storePages": [
            {"_pageType": "Skins", "_items": ["data:store/skins/D", "data:store/skins/B"]}]})");
        Write("tuning.json", R"({"type": "TuningRecord", "_storePageSettings": "data:store/skins"})");
        Write("other.json", R"({"type": "TuningRecord", "_storePageSettings": "data:store/other"})");
        // Writes two templates that differ in one flag: "member" follows the selection,
        // "member_default" forces the default skin.
        for (const bool useDefault : {false, true}) {
            Write(std::string("templates/member") + (useDefault ? "_default" : "") + ".json",
                  R"({"components": [{"type": "MeshFilter"}, {"type": "HumanMeshAnimator",
                      "_timeDelayChangeMesh": 0.1, "_defaultAsset": "data:figures/D",
                      "_useDefaultMeshes": )" +
                      std::string(useDefault ? "true" : "false") + "}]}");
        }
        // Comes after the writes, since the configuration names the tuning record, which leads on
        // to the store page, the skin and its clips.
        MakeConfig("data:tuning");
    }

    // Spawns a new member at each call, so a test that needs the same one twice must keep the
    // reference.
    HumanMeshAnimator& Member(std::string_view id = "template:member") {
        return *Spawn(id)->GetComponent<HumanMeshAnimator>();
    }

    // Seeds the generator so that the next member starts at frame index 10 (or 0).
    static void NextMemberStartsAt(int index) {
        // Tries seeds from 1 upwards until the first draw gives the wanted start: a 1 means index
        // 10, anything else index 0. Nothing else may draw from the generator between this call
        // and the spawn, or the member gets a different number.
        for (uint32_t seed = 1;; ++seed) {
            Engine::Random::InitState(seed);
            if ((Engine::Random::Range(1, 3) == 1) == (index == 10)) {
                // The trial above used up the first draw, so the seed is set again for the member
                // to receive it.
                Engine::Random::InitState(seed);
                return;
            }
        }
    }

    static const std::shared_ptr<Engine::Mesh>& Shown(const HumanMeshAnimator& member) {
        return member.GetComponent<Engine::MeshFilter>()->GetMesh();
    }
};

TEST_F(HumanMeshAnimatorTest, TheSkinComesFromTheSelectionUnlessTheDefaultIsForcedOrUnknown) {
    // Assets are compared by address, so the member must hold the very object that the data
    // library hands out, not an equal one.
    const auto* a = Load<Engine::AssetMeshAnimation>("data:figures/A");
    const auto* d = Load<Engine::AssetMeshAnimation>("data:figures/D");
    const struct {
        const char* templateId;
        const char* selected;
        const Engine::AssetMeshAnimation* expected;
    } cases[] = {
        {"template:member", "A", a},
        {"template:member", "", d},     // nothing selected: the default even with _useDefaultMeshes off
        {"template:member", "Nope", d}, // the catalogue does not know it
        {"template:member_default", "A", d},
    };
    for (const auto& c : cases) {
        Saves::SelectedStoreItem().SetValue(c.selected);
        EXPECT_EQ(Member(c.templateId).SelectAsset(), c.expected) << c.templateId << " / " << c.selected;
    }
}

TEST_F(HumanMeshAnimatorTest, MembersOfOneSkinShareTheAssetLookedUpOnce) {
    Saves::SelectedStoreItem().SetValue("A");
    const Engine::AssetMeshAnimation* first = Member().SelectAsset();
    ASSERT_EQ(first, Load<Engine::AssetMeshAnimation>("data:figures/A"));

    // A record that no longer knows "A": members of "A" keep the cached asset, a new id asks.
    GameConfig::Instance()->SetTuning(Load<TuningRecord>("data:other"));
    // The current record no longer lists "A", so a fresh lookup would fall back to the default.
    // Getting the same address shows that the asset was kept from the first lookup.
    EXPECT_EQ(Member().SelectAsset(), first);
    Saves::SelectedStoreItem().SetValue("B");
    EXPECT_EQ(Member().SelectAsset(), Load<Engine::AssetMeshAnimation>("data:figures/B"));

    HumanMeshAnimator& one = Member();
    HumanMeshAnimator& two = Member();
    one.Run();
    two.Run();
    EXPECT_NE(Shown(one), nullptr);
    // After Run the index already points to the frame that comes next, so the mesh shown is one
    // behind it. An index of 3 means frame 2 is shown; an index of 0 has just wrapped, and the
    // last of the six frames, 5, is shown.
    EXPECT_EQ(Shown(one).get(), Frame("figures/B/run", one.Indx() == 0 ? 5 : one.Indx() - 1).get())
        << "the frames are the art library's shared meshes";
}

TEST_F(HumanMeshAnimatorTest, TheStartIndexWrapsIntoTheClipAndFramesFollowAtTheInterval) {
    const struct {
        int start;
        int frames[4]; // shown at once, then after each interval
    } cases[] = {{10, {4, 5, 0, 1}}, {0, {0, 1, 2, 3}}};
    // Start 10 in a clip of six frames wraps to 10 - 6 = 4, followed by 5, 0 and 1. Start 0 runs
    // 0, 1, 2, 3 without wrapping.
    for (const auto& c : cases) {
        NextMemberStartsAt(c.start);
        HumanMeshAnimator& member = Member();
        ASSERT_EQ(member.Indx(), c.start);
        member.Run();
        EXPECT_EQ(member.CurrentStateAnimation(), "Run");
        for (int step = 0; step < 4; ++step) {
            EXPECT_EQ(Shown(member), Frame("figures/D/run", c.frames[step]))
                << "start " << c.start << ", step " << step;
            // Six frames of a sixth of the interval could add up to slightly less than 0.1 s
            // through rounding. The extra microsecond a frame makes the sum about 0.100006 s, so
            // the change falls within these six.
            RunFrames(6, 0.1 / 6.0 + 1e-6); // one interval
        }
    }
}

TEST_F(HumanMeshAnimatorTest, AStateChangeShowsTheNewClipAtOnceAndRestartsTheTimer) {
    NextMemberStartsAt(0);
    HumanMeshAnimator& member = Member();
    member.Run();
    RunFrames(6, 0.1 / 6.0 + 1e-6);
    ASSERT_EQ(Shown(member), Frame("figures/D/run", 1));
    // Four sixths of an interval, about 0.067 s, which is too short for the next frame change.
    RunFrames(4, 0.1 / 6.0); // most of an interval into frame 1; the index is at 2

    member.Idle();
    EXPECT_EQ(member.CurrentStateAnimation(), "Idle");
    EXPECT_EQ(Shown(member), Frame("figures/D/idle", 2)) << "at once, with the index kept";
    // Counted from the last run frame this makes about 0.133 s, past the 0.1 s interval, but from
    // Idle only 0.067 s. An unchanged mesh therefore proves the restart.
    RunFrames(4, 0.1 / 6.0); // the old timer would have fired here
    EXPECT_EQ(Shown(member), Frame("figures/D/idle", 2));
    // Seven sixths of an interval since Idle, about 0.117 s, so exactly one change has come due.
    RunFrames(3, 0.1 / 6.0);
    EXPECT_EQ(Shown(member), Frame("figures/D/idle", 3));

    const struct {
        void (HumanMeshAnimator::*call)();
        const char* state;
    } states[] = {{&HumanMeshAnimator::Attack, "Fight"},
                  {&HumanMeshAnimator::Dance, "Dance"},
                  {&HumanMeshAnimator::Fall, "Fall"},
                  {&HumanMeshAnimator::Run, "Run"}};
    // Each call must change the name at once, without a frame in between. Note that Attack reports
    // "Fight".
    for (const auto& s : states) {
        (member.*s.call)();
        EXPECT_EQ(member.CurrentStateAnimation(), s.state);
    }
}

// Counts destructions in a static, because the component itself is gone when the test reads the
// result. The count lasts beyond one test, so a user resets it first.
class DestroyProbe final : public Engine::Component {
public:
    void OnDestroy() override { ++destroyed; }
    static inline int destroyed = 0;
};

TEST_F(HumanMeshAnimatorTest, DeadTwiceSwellsThreeFramesAndDestroysTheMemberOnce) {
    HumanMeshAnimator& member = Member();
    member.GetGameObject().AddComponent<DestroyProbe>();
    DestroyProbe::destroyed = 0;
    Engine::Ref<Engine::GameObject> object = &member.GetGameObject();
    member.Run();

    member.Dead();
    // The second call must neither add a growth step nor restart the swelling: the scale below is
    // 1.05, where a second step would give 1.10.
    member.Dead();
    EXPECT_TRUE(member.Scale());
    EXPECT_EQ(member.CurrentStateAnimation(), "Dead");
    // Reads through the Ref, so it may be called only while the member still exists.
    const auto scale = [&] { return object->GetTransform().GetLocalScale().x; };
    EXPECT_FLOAT_EQ(scale(), 1.05f);
    RunFrames(1);
    EXPECT_FLOAT_EQ(scale(), 1.10f);
    member.Dead();
    member.Idle(); // still swaps clips while it swells
    EXPECT_EQ(member.CurrentStateAnimation(), "Idle");
    RunFrames(1);
    EXPECT_FLOAT_EQ(scale(), 1.15f);
    ASSERT_TRUE(object);
    // The scale went 1.05, 1.10, 1.15 over the call and two frames; this third frame destroys the
    // member instead of growing it further.
    RunFrames(1);
    EXPECT_FALSE(object);
    // Further frames give the repeated Dead calls time to cause another destruction, which the
    // probe would count.
    RunFrames(3);
    EXPECT_EQ(DestroyProbe::destroyed, 1);
}

} // namespace
} // namespace Tavrel
