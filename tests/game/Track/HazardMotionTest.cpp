// How the acting hazards move once started: world against local angles, once against for ever,
// shuttles that turn back at most once a frame, and the data each one cannot use (it holds that
// part still with one warning, and --validate-data names the field). Hazards are small JSON
// templates; their start is EmitAction, as a sensor or a plate calls it.
#include "HazardFixture.h"

#include "engine/assets/Diagnostics.h"
#include "engine/assets/IDataCheck.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Rotation.h"
#include "engine/core/VectorMath.h"
#include "game/Crowd/Crowd.h"
#include "game/Track/HazardLosses.h"
#include "game/Track/Rotor.h"
#include "game/Track/Suw.h"
#include "game/Track/Swatter.h"
#include "game/Track/SwatterButton.h"
#include "game/Track/SwatterOne.h"
#include "game/Track/SwatterSite.h"
#include "game/Track/Thorn.h"

#include <fmt/format.h>

#include <string>
#include <vector>

namespace {

using Engine::Rotation;
using Engine::Vector3;
using Tavrel::ObstacleAction;

// Starts hazards through EmitAction, steps fixed 0.02 s frames and compares the moved parts with
// positions and angles worked out by hand. Most hazards are built from JSON written inside the
// test, so speeds, curves and end points are chosen to give round numbers after a known count of
// frames. Other tests give the hazards data they cannot use and expect the part to stay put, a
// single warning, and the same field named by Checked, which runs the data checks on a prototype
// without starting it. Tests that loop over cases destroy their objects at the end of each pass,
// so one case does not act on the next.
class HazardMotionTest : public TestSupport::HazardFixture {
protected:
    /// Degrees between two rotations.
    static float Apart(const Engine::Quaternion& a, const Engine::Quaternion& b) {
        return Rotation::Angle(a, b);
    }

    /// Every problem the components of `prototype` report about their data.
    static std::string Checked(const Engine::GameObject& prototype) {
        // One Diagnostics gathers the problems of all the components, so callers search the joined
        // text for a field and can't tell from it alone which component reported.
        Engine::Diagnostics problems;
        std::vector<Engine::Component*> components;
        prototype.GetComponentsInChildren<Engine::Component>(components, true);
        for (const Engine::Component* component : components) {
            if (const auto* checked = dynamic_cast<const Engine::IDataCheck*>(component)) {
                Engine::DataCheck check(problems, "test.json", "");
                checked->CheckData(check);
            }
        }
        return problems.ToString();
    }
};

// A mount turned a quarter round about y with two flaps; the curve climbs 100 degrees a second
// and ends at 1 s.
std::string SwingUnderMount(std::string_view component) {
    // This is a fmt format string: doubled braces come out as single JSON braces, and the lone
    // pair takes the component.
    return fmt::format(R"({{"name": "Swing", "components": [{}],
      "children": [{{"name": "Mount", "rotation": [0, 90, 0], "children": [{{"name": "A"}}, {{"name": "B"}}]}}]}})",
                       component);
}
constexpr std::string_view CURVE = R"("_curveRotate": [[0, 0], [1, 100]])";

TEST_F(HazardMotionTest, SwatterOneWritesLocalAnglesWhereSwatterAndSwatterCornerWriteWorldRotations) {
    struct Case {
        std::string component;
        bool local;
    };
    // The cases share scene and curve and differ in the component only. The quarter turn of the
    // mount is what makes local and world angles tell apart; under an unturned mount each case
    // would pass either way.
    const Case cases[] = {
        {fmt::format(R"({{"type": "Swatter", "_anchors": ["Mount/A", "Mount/B"], {}}})", CURVE), false},
        {fmt::format(R"({{"type": "SwatterCorner", "_anchorAction": "Mount/A", {}}})", CURVE), false},
        {fmt::format(R"({{"type": "SwatterOne", "_anchorAction": "Mount/A", {}}})", CURVE), true},
    };
    for (const Case& c : cases) {
        Engine::GameObject& root = Build(SwingUnderMount(c.component));
        const Engine::Transform& a = Part(root, "Mount/A");
        root.GetComponent<ObstacleAction>()->EmitAction();
        // Frame k writes curve((k − 1) × 0.02): 18 degrees after 10 frames; after 55 frames the
        // time has wrapped past the curve's end (1.08 s) and reads 8 degrees.
        for (const auto& [frames, degrees] : {std::pair{10, 18.0f}, std::pair{45, 8.0f}}) {
            // The frame counts are increments: 10 frames, then 45 more to reach frame 55.
            RunFrames(frames);
            const Engine::Quaternion swing = Rotation::Euler(0.0f, 0.0f, degrees);
            if (c.local) {
                EXPECT_LT(Apart(a.GetLocalRotation(), swing), 0.05f) << c.component;
                // World and local rotation differ here by exactly the mount's 90 degrees, well
                // over the limit of 45, so a component that wrote world angles would fail.
                EXPECT_GT(Apart(a.GetRotation(), swing), 45.0f) << "follows the turned mount";
            } else {
                EXPECT_LT(Apart(a.GetRotation(), swing), 0.05f) << c.component;
            }
        }
        // The search includes the quotes so that it matches Swatter alone and not SwatterCorner or
        // SwatterOne. The loop above ended at 8 degrees, hence -8 for the mirrored flap.
        if (c.component.find("\"Swatter\"") != std::string::npos) {
            EXPECT_LT(Apart(Part(root, "Mount/B").GetRotation(), Rotation::Euler(0.0f, 0.0f, -8.0f)), 0.05f)
                << "the second flap is the mirror";
        }
        Engine::Object::DestroyImmediate(&root);
    }
}

TEST_F(HazardMotionTest, SwatterButtonSwingsOnceKeepingEachFlapsOwnTilt) {
    Tavrel::SwatterButton& button = Hazard<Tavrel::SwatterButton>(R"({"name": "Button",
      "components": [{"type": "SwatterButton", "_anchors": ["A", "B"], "_curveRotate": [[0, 0], [0.5, 60]]}],
      "children": [{"name": "A", "rotation": [20, 30, 0]}, {"name": "B", "rotation": [-10, 45, 0]}]})");
    const Engine::Transform& a = Part(button.GetGameObject(), "A");
    const Engine::Transform& b = Part(button.GetGameObject(), "B");
    button.EmitAction();
    // The curve climbs 60 degrees in 0.5 s, and frame 11 reads it at 10 * 0.02 = 0.2 s, which
    // gives 24. Flap A turns by the negative angle and B by the positive one, while both keep
    // their own x and y tilt.
    RunFrames(11); // curve(0.2) = 24
    EXPECT_LT(Apart(a.GetLocalRotation(), Rotation::Euler(20.0f, 30.0f, -24.0f)), 0.05f);
    EXPECT_LT(Apart(b.GetLocalRotation(), Rotation::Euler(-10.0f, 45.0f, 24.0f)), 0.05f);
    // Frame 31 reads the time 0.6 s, past the curve's end at 0.5 s, so the swing must have
    // finished.
    RunFrames(20);
    EXPECT_TRUE(button.Finished());
    // These further frames tell a held end from a loop: a curve that wrapped would read 1.4 s as
    // 0.4 s and show 48 degrees, not 60.
    RunFrames(40);
    EXPECT_LT(Apart(a.GetLocalRotation(), Rotation::Euler(20.0f, 30.0f, -60.0f)), 0.05f)
        << "ends on curve(T)";
    EXPECT_LT(Apart(b.GetLocalRotation(), Rotation::Euler(-10.0f, 45.0f, 60.0f)), 0.05f);
}

TEST_F(HazardMotionTest, ASwatterSiteLetsItsAnimationSwingTheFlapOnlyOnceStarted) {
    Engine::GameObject& tile = Spawn(Shipped("template:obstacles/swatter_site"), Vector3(0.0f));
    Tavrel::SwatterSite& site = *tile.GetComponent<Tavrel::SwatterSite>();
    const Engine::Transform& flap = Part(tile, "Flap");
    const Engine::Quaternion resting = flap.GetRotation();
    // 0.6 s pass before the start, enough for an animator that was already running to move the
    // flap visibly.
    RunFrames(30);
    ASSERT_NE(site.Anim(), nullptr);
    // The flap is held by keeping the Animator disabled; EmitAction is what enables it. An
    // Animator enabled in the tile's data would swing the flap while it is only armed.
    EXPECT_FALSE(site.Anim()->IsEnabled());
    EXPECT_LT(Apart(flap.GetRotation(), resting), 1e-3f) << "armed, the flap hangs still";

    site.EmitAction();
    EXPECT_TRUE(site.Anim()->IsEnabled());
    RunFrames(20); // 0.4 s into the swing from -40 toward +40 degrees
    EXPECT_GT(Apart(flap.GetRotation(), resting), 20.0f);
}

TEST_F(HazardMotionTest, TheSawHeadsForItsSecondPointFirstSpinsAboutItsOwnZAndShuttles) {
    Tavrel::Suw& saw = Hazard<Tavrel::Suw>(R"({"name": "Saw",
      "components": [{"type": "Suw", "_anchorAction": "Blade", "_speedMove": 4, "_speedRotate": 90,
                      "_pointsMove": ["Left", "Right"], "_currentTargetMove": "Right"}],
      "children": [{"name": "Left", "position": [-2, 0, 0]}, {"name": "Right", "position": [2, 0, 0]},
                   {"name": "Blade", "position": [-2, 0, 0]}]})");
    const Engine::Transform& blade = Part(saw.GetGameObject(), "Blade");
    saw.EmitAction();
    // At 4 units/s a step is 4 * 0.02 = 0.08, so 25 steps carry the blade 2 units, from -2 to 0.
    // In the same 0.5 s it spins 90 * 0.5 = 45 degrees.
    RunFrames(25); // 25 steps of 0.08
    EXPECT_NEAR(blade.GetPosition().x, 0.0f, 1e-3f);
    EXPECT_LT(Apart(blade.GetRotation(), Rotation::AngleAxis(45.0f, Engine::VECTOR3_FORWARD)), 0.05f);
    EXPECT_EQ(saw.CurrentTargetMove()->GetName(), "Right");
    // The second 25 steps complete the 4 units between the points. The target changes only on the
    // frame after that, so the way back also takes 25 full steps to reach 0.
    RunFrames(25);
    EXPECT_NEAR(blade.GetPosition().x, 2.0f, 1e-4f);
    RunFrames(25); // the frame after arriving turns it round and steps back: 25 steps
    EXPECT_NEAR(blade.GetPosition().x, 0.0f, 1e-3f);
    EXPECT_EQ(saw.CurrentTargetMove()->GetName(), "Left");
}

TEST_F(HazardMotionTest, AShuttleWhoseEndsLieWithinOneStepTurnsBackOnceAFrame) {
    // Ends 0.01 apart at 10 units/s: every frame it arrives, and it turns round once a frame,
    // landing on each end in turn.
    struct Case {
        std::string json;
        std::string part;
    };
    const Case cases[] = {
        {R"({"name": "Saw", "components": [{"type": "Suw", "_anchorAction": "Blade", "_speedMove": 10,
            "_pointsMove": ["P0", "P1"]}],
            "children": [{"name": "P0"}, {"name": "P1", "position": [0.01, 0, 0]}, {"name": "Blade"}]})",
         "Blade"},
        {R"({"name": "Rotor", "components": [{"type": "Rotor", "_speedMove": 10,
            "rotorMoves": [{"supportRotate": "Carriage", "pointsMove": ["P0", "P1"], "currentTargetMove": "P0"}]}],
            "children": [{"name": "P0"}, {"name": "P1", "position": [0.01, 0, 0]}, {"name": "Carriage"}]})",
         "Carriage"},
    };
    for (const Case& c : cases) {
        Engine::GameObject& root = Build(c.json);
        const Engine::Transform& part = Part(root, c.part);
        root.GetComponent<ObstacleAction>()->EmitAction();
        // A step of 10 * 0.02 = 0.2 is twenty times the gap, so the part must stop at the end it
        // reaches and not overshoot. Starting on P0 it lands on P1 at 0.01 in odd frames and back
        // on 0 in even ones. Turning round twice within a frame would break this pattern.
        for (int frame = 1; frame <= 6; ++frame) {
            RunFrames(1);
            EXPECT_NEAR(part.GetPosition().x, frame % 2 == 1 ? 0.01f : 0.0f, 1e-6f)
                << c.part << " frame " << frame;
        }
        Engine::Object::DestroyImmediate(&root);
    }
}

TEST_F(HazardMotionTest, TheRotorSpinsItsBarTurnsItsSupportsBothWaysAndSlides) {
    // The carriage starts on P0, which is also its current target, so it has already arrived and
    // must turn to P1 in its first frame. Its tilt of 90 degrees about z sets the bar's own y axis
    // apart from the world's.
    Tavrel::Rotor& rotor = Hazard<Tavrel::Rotor>(R"({"name": "Rotor",
      "components": [{"type": "Rotor", "_anchorAction": "Carriage/Bar", "_speedRotate": 90, "_speedMove": 2,
                      "_supportRotate": ["Cog"], "_supportRotateOpposite": ["CogBack"],
                      "_speedSupportRotate": [0, 0, 50],
                      "rotorMoves": [{"supportRotate": "Carriage", "pointsMove": ["P0", "P1"],
                                      "currentTargetMove": "P0"}]}],
      "children": [{"name": "P0", "position": [-1, 0, 0]}, {"name": "P1", "position": [1, 0, 0]},
                   {"name": "Carriage", "position": [-1, 0, 0], "rotation": [0, 0, 90], "children": [{"name": "Bar"}]},
                   {"name": "Cog"}, {"name": "CogBack"}]})");
    Engine::GameObject& root = rotor.GetGameObject();
    rotor.EmitAction();
    // In 0.5 s the bar turns 90 * 0.5 = 45 degrees, the cogs 50 * 0.5 = 25 in opposite directions,
    // and the carriage slides 25 * 0.04 = 1 unit, from -1 to 0.
    RunFrames(25); // 0.5 s
    const Engine::Transform& bar = Part(root, "Carriage/Bar");
    // Multiplied on the right: a turn about the bar's own y, which the carriage has tipped over.
    const Engine::Quaternion tipped = Rotation::Euler(0.0f, 0.0f, 90.0f);
    // The order of the product matters: with the spin on the left, the bar would be expected to
    // turn about the world's y axis instead.
    EXPECT_LT(Apart(bar.GetRotation(), tipped * Rotation::AngleAxis(45.0f, Engine::VECTOR3_UP)), 0.05f);
    EXPECT_LT(Apart(Part(root, "Cog").GetRotation(), Rotation::Euler(0.0f, 0.0f, 25.0f)), 0.05f);
    EXPECT_LT(Apart(Part(root, "CogBack").GetRotation(), Rotation::Euler(0.0f, 0.0f, -25.0f)), 0.05f);
    EXPECT_NEAR(Part(root, "Carriage").GetPosition().x, 0.0f, 1e-3f) << "heads for the second end first";
}

TEST_F(HazardMotionTest, ThornsRiseOnceToWhereTheyStoodWhenTheActionStartedPlusTheOffset) {
    Tavrel::Thorn& thorn = Hazard<Tavrel::Thorn>(R"({"name": "Thorns",
      "components": [{"type": "Thorn", "_anchorAction": "Spikes", "_speed": 5, "_targetPosition": [0, 0.8, 0]}],
      "children": [{"name": "Spikes", "position": [0, -0.8, 0]}]})");
    Engine::Transform& spikes = Part(thorn.GetGameObject(), "Spikes");
    RunFrames(3);
    // The move makes the two readings differ: from the position at the start the target is (1,
    // -0.2, 0), while from the loaded position it would be (0, 0, 0).
    spikes.SetPosition(Vector3(1.0f, -1.0f, 0.0f)); // the target is taken at the start, not at the load
    thorn.EmitAction();
    // A step is 5 * 0.02 = 0.1, so five steps lift the spikes from -1 to -0.5.
    RunFrames(5); // 5 steps of 0.1
    EXPECT_FALSE(thorn.Risen());
    EXPECT_NEAR(spikes.GetPosition().y, -0.5f, 1e-4f);
    // The rise of 0.8 needs 8 steps. With 15 run in all, the remaining ones show that the spikes
    // stay at the target and do not rise a second time.
    RunFrames(10);
    EXPECT_TRUE(thorn.Risen());
    EXPECT_NEAR(Engine::VectorMath::Distance(spikes.GetPosition(), Vector3(1.0f, -0.2f, 0.0f)), 0.0f, 1e-4f);
}

TEST_F(HazardMotionTest, DataAPartCannotUseHoldsItStillWithOneWarningNamingObjectAndField) {
    struct Case {
        const char* what;
        std::string json; // the root is named "Broken"; the part that must hold still is "Part"
        std::string field;
    };
    // The part starts at 30 degrees about z, so writing a curve value of 0 or 50 to it would show
    // up as a change.
    const auto swing = [](std::string_view component) {
        return fmt::format(R"({{"name": "Broken", "components": [{}],
            "children": [{{"name": "Part", "rotation": [0, 0, 30]}}, {{"name": "Other"}}]}})",
                           component);
    };
    // The part starts at x = 3, away from the points, so a single step toward one of them would be
    // noticed. The second argument is the position of P1; passing 1, 0, 0 puts it exactly on P0.
    const auto shuttle = [](std::string_view component, std::string_view second) {
        return fmt::format(R"({{"name": "Broken", "components": [{}],
            "children": [{{"name": "P0", "position": [1, 0, 0]}}, {{"name": "P1", "position": [{}]}},
                         {{"name": "Part", "position": [3, 0, 0]}}]}})",
                           component, second);
    };
    // A field with an index, such as _anchors/1, names the entry that is absent. The swatter cases
    // that lack it list only Other, so Part is never their anchor and has to stay still in any
    // event.
    const Case cases[] = {
        {"swatter curve without keys", swing(R"({"type": "Swatter", "_anchors": ["Part", "Other"]})"),
         "_curveRotate"},
        {"swatter curve ending at 0",
         swing(R"({"type": "Swatter", "_anchors": ["Part", "Other"], "_curveRotate": [[0, 50]]})"),
         "_curveRotate"},
        {"corner curve without keys", swing(R"({"type": "SwatterCorner", "_anchorAction": "Part"})"),
         "_curveRotate"},
        {"one curve ending at 0",
         swing(R"({"type": "SwatterOne", "_anchorAction": "Part", "_curveRotate": [[0, 50]]})"),
         "_curveRotate"},
        {"button curve without keys", swing(R"({"type": "SwatterButton", "_anchors": ["Part", "Other"]})"),
         "_curveRotate"},
        {"swatter short of anchors",
         swing(R"({"type": "Swatter", "_anchors": ["Other"], "_curveRotate": [[0, 0], [1, 50]]})"),
         "_anchors/1"},
        {"button short of anchors",
         swing(R"({"type": "SwatterButton", "_anchors": ["Other"], "_curveRotate": [[0, 0], [1, 50]]})"),
         "_anchors/1"},
        {"saw with one point",
         shuttle(R"({"type": "Suw", "_anchorAction": "Part", "_pointsMove": ["P0"]})", "1, 0, 0"),
         "_pointsMove"},
        {"saw with coincident points",
         shuttle(R"({"type": "Suw", "_anchorAction": "Part", "_pointsMove": ["P0", "P1"]})", "1, 0, 0"),
         "_pointsMove"},
        {"rotor slide with one end",
         shuttle(R"({"type": "Rotor", "rotorMoves": [{"supportRotate": "Part", "pointsMove": ["P0"]}]})",
                 "1, 0, 0"),
         "rotorMoves/0"},
        {"rotor slide with coincident ends",
         shuttle(
             R"({"type": "Rotor", "rotorMoves": [{"supportRotate": "Part", "pointsMove": ["P0", "P1"]}]})",
             "1, 0, 0"),
         "rotorMoves/0"},
        {"thorn without spikes", swing(R"({"type": "Thorn"})"), "_anchorAction"},
    };
    for (const Case& c : cases) {
        Engine::GameObject& root = Build(c.json);
        const Engine::Transform& part = Part(root, "Part");
        const Vector3 position = part.GetPosition();
        const Engine::Quaternion rotation = part.GetRotation();
        // The capture opens after the build, so it holds only what is logged from EmitAction on.
        Engine::LogCapture log;
        root.GetComponent<ObstacleAction>()->EmitAction();
        RunFrames(30);
        // Thirty frames with one warning show that the hazard reports once and not every frame.
        // The next two counts require that warning to name both the object and the field.
        EXPECT_EQ(log.CountAt(Engine::LogLevel::Warning), 1) << c.what << "\n" << log.Text();
        EXPECT_EQ(log.Count("'Broken'"), 1) << c.what;
        EXPECT_EQ(log.Count(c.field), 1) << c.what << "\n" << log.Text();
        // The position is compared exactly because the part must not be written at all. The
        // rotation gets a tiny tolerance for the rounding in measuring an angle.
        EXPECT_EQ(part.GetPosition(), position) << c.what;
        EXPECT_LT(Apart(part.GetRotation(), rotation), 1e-3f) << c.what;
        // --validate-data reports the same data.
        const std::string problems =
            Checked(Template("template:test/broken_" + std::to_string(&c - cases), c.json));
        // Only the part before the slash is looked up, so rotorMoves/0 is searched as rotorMoves.
        // Without a slash, find returns npos and substr keeps the whole name.
        EXPECT_NE(problems.find(c.field.substr(0, c.field.find('/'))), std::string::npos) << c.what << "\n"
                                                                                          << problems;
        Engine::Object::DestroyImmediate(&root);
    }
}

TEST_F(HazardMotionTest, AKillVolumeOnAMovingPartTakesTheMembersItSweepsOverAtSpeed) {
    // A saw whose kill volume (static, moved by its transform) is 0.6 wide crosses a row of
    // standing members at 4 units/s (0.08 a physics step) and at 25 (0.5 a step): the physics
    // places it anew each step, and it must overlap every member on its way at the end of a step.
    for (const float speed : {4.0f, 25.0f}) {
        // A new track with its own HazardLosses for each speed lets the total start from zero, so
        // it can be compared with this pass's crowd alone.
        Engine::GameObject& track = Engine::GameObject::Create("Track");
        const Tavrel::HazardLosses& losses = track.AddComponent<Tavrel::HazardLosses>();
        Spawn(Shipped("template:track/road"), Vector3(0.0f, 0.0f, 0.0f), &track.GetTransform());
        // At 25 units/s the volume advances 0.5 a step and is 0.6 wide, so successive placements
        // still overlap by 0.1 and leave no gap between them. A narrower volume or a higher speed
        // could step over a member.
        Engine::GameObject& saw = Build(fmt::format(R"({{"name": "Saw",
          "components": [{{"type": "Suw", "_tag": "saw", "_anchorAction": "Blade", "_speedMove": {},
                          "_pointsMove": ["Left", "Right"]}}],
          "children": [{{"name": "Left", "position": [-3, 0.3, 5]}}, {{"name": "Right", "position": [3, 0.3, 5]}},
                       {{"name": "Blade", "position": [-3, 0.3, 5], "children": [{{"name": "Kill", "layer": "OBSTACLE",
                         "components": [{{"type": "BoxCollider", "isTrigger": true, "size": [0.6, 0.6, 0.6]}},
                                        {{"type": "KillerHuman"}}]}}]}}]}})",
                                                    speed));
        // The saw joins the track that carries the losses read below, and so is also destroyed
        // with it.
        saw.GetTransform().SetParent(&track.GetTransform());
        Tavrel::Crowd& crowd = *Spawn(Shipped("template:crowd/crowd_player"), Vector3(0.0f, 0.0f, 5.0f))
                                    .GetComponent<Tavrel::Crowd>();
        RunFrames(1);
        crowd.AddHumanFormation(5);
        RunFrames(40);
        // The size is read from the crowd and not taken as 5, since the formation adds to whatever
        // the spawned crowd already holds.
        const int before = crowd.CountHuman();
        saw.GetComponent<ObstacleAction>()->EmitAction();
        // The crossing is 6 units long: 1.5 s at 4 units/s and 0.24 s at 25. The extra 0.2 s
        // leaves time for the last members to be taken.
        RunSeconds(6.0f / speed + 0.2f); // one crossing
        EXPECT_EQ(crowd.CountHuman(), 0) << speed << " units/s: " << before << " stood in the saw's way";
        // Equality catches both a member that died unrecorded and one that was recorded twice.
        EXPECT_EQ(losses.PlayerLosses("saw"), before) << speed;
        // The crowd was spawned without a parent, so destroying the track would not remove it. The
        // losses reference belongs to the track and must not be used after the next line.
        Engine::Object::DestroyImmediate(&crowd.GetGameObject());
        Engine::Object::DestroyImmediate(&track);
    }
}

TEST_F(HazardMotionTest, SpeedsBeyondTheirRangesAreReadAsTheBounds) {
    Engine::Diagnostics problems;
    // The document is loaded from memory, and the speeds are read from the prototype itself, with
    // no instance spawned and no frame run. Values out of range must not make the load fail.
    const Engine::GameObject* prototype =
        library->LoadDocument(*Engine::AssetId::Parse("template:test/fast"),
                              nlohmann::json::parse(R"({"name": "Fast", "components": [
            {"type": "Rotor", "_speedRotate": -1e30, "_speedMove": -5},
            {"type": "Suw", "_speedRotate": 3e38, "_speedMove": 1e30}]})"),
                              "fast.json", problems);
    ASSERT_NE(prototype, nullptr) << problems.ToString();
    const Tavrel::Rotor& rotor = *prototype->GetComponent<Tavrel::Rotor>();
    const Tavrel::Suw& saw = *prototype->GetComponent<Tavrel::Suw>();
    // A turning speed may be negative, so its range reaches -10000 on that side, while a moving
    // speed of -5 is raised to 0.
    EXPECT_EQ(rotor.SpeedRotate(), -10000.0f);
    EXPECT_EQ(rotor.SpeedMove(), 0.0f);
    EXPECT_EQ(saw.SpeedRotate(), 10000.0f);
    EXPECT_EQ(saw.SpeedMove(), 10000.0f);
    // Each of the four values lies outside its range and must be reported once; the bound is not
    // applied silently.
    EXPECT_EQ(problems.Count(), 4) << problems.ToString();
}

TEST_F(HazardMotionTest, TheDataCheckNamesWhatAHazardLacks) {
    struct Case {
        const char* what;
        const char* json;
        const char* field;
    };
    // The last column is a piece of text to find in the report. In most cases it is a field name,
    // but for the site that animates while armed and for the solid plate it is part of the
    // message.
    const Case cases[] = {
        {"site without animation", R"({"name": "S", "components": [{"type": "SwatterSite"}]})", "_anim"},
        {"site animating while armed",
         R"({"name": "S", "components": [{"type": "SwatterSite", "_anim": {"path": "", "component": "Animator"}},
            {"type": "Animator", "controller": "anim:obstacles/swatter_site"}]})",
         "the flap swings before"},
        {"plate without hazard",
         R"({"name": "P", "components": [{"type": "BoxCollider", "isTrigger": true}, {"type": "TriggerObstacleAction"}]})",
         "_senderTrigger"},
        {"plate on a solid collider",
         R"({"name": "P", "components": [{"type": "Thorn", "_anchorAction": ""}, {"type": "BoxCollider"},
            {"type": "TriggerObstacleAction", "_senderTrigger": {"path": "", "component": "Thorn"}}]})",
         "a solid collider"},
        {"thorn that never rises",
         R"({"name": "T", "components": [{"type": "Thorn", "_anchorAction": "", "_speed": 0}]})", "_speed"},
        {"rotor without an unset support",
         R"({"name": "R", "components": [{"type": "Rotor", "_anchorAction": "", "_supportRotate": [null]}]})",
         "_supportRotate/0"},
    };
    for (const Case& c : cases) {
        // Templates are checked as prototypes without being spawned. The case's index in the
        // array, taken from its address, gives each one an id of its own.
        const std::string problems =
            Checked(Template("template:test/check_" + std::to_string(&c - cases), c.json));
        EXPECT_NE(problems.find(c.field), std::string::npos) << c.what << "\n" << problems;
    }
}

} // namespace
