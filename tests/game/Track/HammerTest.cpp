// Hammers swing by the shipped controller from their own phase; hazards that check their wiring
// report what --validate-data must name.
#include "CrowdHazardFixture.h"

#include "engine/assets/Diagnostics.h"
#include "engine/assets/IDataCheck.h"
#include "game/Track/Hammer.h"
#include "game/Track/Pit.h"
#include "game/Track/Ramp.h"

#include <cmath>

namespace HazardTesting {
namespace {

// Tests hazards built from inline JSON, partly by running frames and partly by asking a prototype
// to check its own data. The swing tests place hammers through HammerAt, step the frames and read
// the pivot through Angle, which gives signed degrees that can be compared between hammers. The
// wiring test runs no frames: it calls CheckData on a template and looks at where the reported
// problem points. In the JSON the Animator is referenced by child path, so the path and the
// child's name must change together.
class HammerTest : public CrowdHazardFixture {
protected:
    /// A hammer whose pivot child swings by `controller` from `phase`.
    Engine::GameObject& HammerAt(float x, float phase, std::string_view controller = "anim:hammer") {
        const std::string json = R"({"components": [{"type": "Hammer", "_tag": "hammer", "_delayStart": )" +
                                 std::to_string(phase) +
                                 R"(, "_anim": {"path": "Pivot", "component": "Animator"}}],
            "children": [{"name": "Pivot", "position": [0, 3.3, 0],
                          "components": [{"type": "Animator", "controller": ")" +
                                 std::string(controller) + R"("}]}]})";
        // The id is derived from x, so hammers in one test should stand at different x to get
        // templates of their own.
        return Hazard("template:test/hammer" + std::to_string(x), json, Vector3(x, 0.0f, 10.0f));
    }
    /// The pivot's swing angle about z, in degrees in (-180, 180].
    static float Angle(const Engine::GameObject& hammer) {
        // Child 0 is the pivot, the only child in the JSON that HammerAt writes.
        const float z = hammer.GetTransform().GetChild(0).GetLocalEulerAngles().z;
        // Euler angles can come back as 0 to 360, so 298 is turned into -62 and the two sides of
        // the swing differ in sign.
        return z > 180.0f ? z - 360.0f : z;
    }
};

TEST_F(HammerTest, TwoHammersWithPhasesZeroAndAHalfSwingHalfACycleApart) {
    Engine::GameObject& first = HammerAt(-1.0f, 0.0f);
    Engine::GameObject& second = HammerAt(1.0f, 0.5f);
    // The swing lasts 2 s: half a cycle is 50 steps of 0.02 s.
    constexpr int HALF_CYCLE_FRAMES = 50;
    std::vector<float> firstAngles;
    std::vector<float> secondAngles;
    // 150 frames are three half cycles. The comparison below needs samples 50 frames ahead, which
    // leaves 100 pairs.
    for (int frame = 0; frame < 3 * HALF_CYCLE_FRAMES; ++frame) {
        RunFrames(1);
        firstAngles.push_back(Angle(first));
        secondAngles.push_back(Angle(second));
    }
    // After the first frame the two hammers are at opposite ends of the swing, which shows that
    // the phase applies from the start and not after a wait.
    EXPECT_NEAR(firstAngles.front(), -62.0f, 0.5f);
    EXPECT_NEAR(secondAngles.front(), 62.0f, 0.5f);
    float widest = 0.0f;
    // The second hammer runs half a cycle ahead, so its frame 0 must match frame 50 of the first,
    // and its frame 99 must match frame 149.
    for (int frame = 0; frame + HALF_CYCLE_FRAMES < static_cast<int>(firstAngles.size()); ++frame) {
        EXPECT_NEAR(secondAngles[static_cast<size_t>(frame)],
                    firstAngles[static_cast<size_t>(frame + HALF_CYCLE_FRAMES)], 0.05f)
            << "frame " << frame;
        // Frames 0 to 99 span one whole 2 s cycle, so the widest angle includes both ends of the
        // swing.
        widest = std::max(widest, std::abs(firstAngles[static_cast<size_t>(frame)]));
    }
    EXPECT_GT(widest, 60.0f) << "the hammer swings";
}

TEST_F(HammerTest, AHammerThatCannotSwingHoldsStillAndSaysSoOnce) {
    // The capture has to exist before the hammers do, so that a message logged as they are created
    // is counted too.
    Engine::LogCapture log;
    // A controller without Hammer_Play, and a hammer whose animator reference is unset.
    Engine::GameObject& wrong = HammerAt(0.0f, 0.0f, "anim:camera-rig");
    Hazard("template:test/bare_hammer", R"({"components": [{"type": "Hammer", "_tag": "hammer"}]})",
           Vector3(2.0f, 0.0f, 10.0f));
    RunFrames(30);
    // Two hammers over 30 frames must give two messages in total, one each, and not one per frame.
    EXPECT_EQ(log.Count("the hammer holds still"), 2) << log.Text();
    EXPECT_NE(wrong.GetComponent<Tavrel::Hammer>()->Anim()->GetCurrentStateName(),
              Tavrel::Hammer::HAMMER_PLAY);
}

struct WiringCase {
    const char* name;
    const char* json;
    const char* field; // the field the one problem names, "" for none
};

// What --validate-data asks each hazard's prototype (CheckData before any game code runs).
TEST_F(HammerTest, HazardsReportTheirWiring) {
    const WiringCase cases[] = {
        {"a hammer with its animator",
         R"({"components": [{"type": "Hammer", "_anim": {"path": "P", "component":
            "Animator"}}], "children": [{"name": "P", "components": [{"type": "Animator", "controller": "anim:hammer"}]}]})",
         ""},
        {"a hammer without an animator", R"({"components": [{"type": "Hammer"}]})", "_anim"},
        {"a hammer whose controller lacks Hammer_Play",
         R"({"components": [{"type": "Hammer", "_anim": {"path": "P",
            "component": "Animator"}}], "children": [{"name": "P", "components": [{"type": "Animator",
            "controller": "anim:camera-rig"}]}]})",
         "_anim"},
        {"a ramp with a trigger", R"({"components": [{"type": "Ramp", "_jumpY": [[0, 1], [0.6, 0]]},
            {"type": "BoxCollider", "isTrigger": true}]})",
         ""},
        {"a ramp without keys", R"({"components": [{"type": "Ramp", "_jumpY": []},
            {"type": "BoxCollider", "isTrigger": true}]})",
         "_jumpY"},
        {"a ramp of no length", R"({"components": [{"type": "Ramp", "_jumpY": [[0, 1]]},
            {"type": "BoxCollider", "isTrigger": true}]})",
         "_jumpY"},
        {"a ramp with a solid collider only",
         R"({"components": [{"type": "Ramp", "_jumpY": [[0, 1], [0.6, 0]]},
            {"type": "BoxCollider"}]})",
         "trigger"},
        {"a pit with a trigger",
         R"({"components": [{"type": "Pit"}, {"type": "BoxCollider", "isTrigger": true}]})", ""},
        {"a pit without a trigger", R"({"components": [{"type": "Pit"}]})", "trigger"},
    };
    int index = 0;
    for (const WiringCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Engine::GameObject& prototype =
            Template("template:test/wiring" + std::to_string(index++), c.json);
        // The lookup by the base class Obstacle serves hammers, ramps and pits alike. The cast
        // then crosses over to the IDataCheck interface, and a null result means the hazard offers
        // no check.
        const auto* checked =
            dynamic_cast<const Engine::IDataCheck*>(prototype.GetComponent<Tavrel::Obstacle>());
        ASSERT_NE(checked, nullptr);
        Engine::Diagnostics problems;
        // The pointer prefix stands for the first component, so the hazard under test must come
        // first in each JSON list.
        Engine::DataCheck check(problems, "file.json", "/components/0");
        checked->CheckData(check);
        if (*c.field == '\0') {
            EXPECT_TRUE(problems.Empty()) << problems.ToString();
        } else {
            // An assert and not an expect, because the next line reads entry 0 and needs it to
            // exist.
            ASSERT_EQ(problems.Count(), 1) << problems.ToString();
            // The field is appended to the prefix, as in /components/0/_jumpY. For a collider that
            // is absent or solid the last part is the word trigger, which is no key in the JSON.
            EXPECT_EQ(problems.Entries()[0].pointer, std::string("/components/0/") + c.field);
        }
    }
}

} // namespace
} // namespace HazardTesting
