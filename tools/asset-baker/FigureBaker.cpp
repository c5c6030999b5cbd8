/*
 * Builds low-polygon figures from boxes, tubes, balls and spikes, one mesh per animation frame,
 * with no skeleton left in the result. Frame turns a frame number into a phase, PoseOf turns the
 * phase into joint angles, Body places the shared parts and returns the joint matrices, and Pieces
 * hangs the skin's extras on them. Bake does this for each skin, clip and variant, then writes one
 * record per skin naming the meshes. Nothing is random or kept between calls, so equal arguments
 * give equal meshes.
 */
#include "FigureBaker.h"

#include "PartKit.h"

#include <fmt/format.h>

#include <cmath>
#include <numbers>

namespace Baker {
namespace {

using nlohmann::json;

/// Joint angles of one pose, in degrees. Legs and arms: + swings the foot or hand forward (+Z).
struct Pose {
    // Each limb is one rigid piece turning at the hip or shoulder; there are no knees or elbows.
    float legLeft = 0.0f;
    float legRight = 0.0f;
    float armLeft = 0.0f;
    float armRight = 0.0f;
    float spreadLeft = 8.0f; // arm raised sideways; 180 is straight up
    float spreadRight = 8.0f;
    float lean = 0.0f;   // torso forward
    float twist = 0.0f;  // torso about Y
    float roll = 0.0f;   // whole body sideways
    float tilt = 0.0f;   // whole body forward (+) or backward (-)
    float nod = 0.0f;    // head forward
    float crouch = 0.0f; // hips lowered by this much (legs bend as a sway)
};

// Variants are alternative takes of a clip, lettered from a in file names. Frames are spread
// evenly over one cycle.
struct Clip {
    const char* name;
    int variants;
    int frames;
};

// A name here becomes part of the asset ids and is compared as text in LookOf and Pieces. A skin
// without a branch there gets the plain body with default colours.
constexpr std::string_view SKINS[] = {"Default", "Robot",     "Knight", "Ninja",
                                      "Pirate",  "Astronaut", "King",   "Cowboy"};

// One skin takes 6 + 2 * 8 + 6 + 8 + 6 = 42 meshes. Names must start with a lower-case letter,
// since Bake capitalises it by arithmetic.
constexpr Clip CLIPS[] = {{"idle", 1, 6}, {"run", 2, 8}, {"attack", 1, 6}, {"dance", 1, 8}, {"fall", 1, 6}};

// The phase counts whole cycles: 0 gives 0, 0.25 gives 1, 0.75 gives -1, and 1 is back at 0, so
// poses built on it loop without a jump.
float Wave(float phase) {
    return std::sin(phase * 2.0f * std::numbers::pi_v<float>);
}

// Expects t from 0 up to, but not including, 1. A clip name that matches no branch ends in the
// fall pose, and any run variant other than 0 is the sprint.
Pose PoseOf(const std::string& clip, int variant, float t) {
    Pose pose;
    if (clip == "idle") {
        pose.armLeft = pose.armRight = 3.0f * Wave(t);
        pose.spreadLeft = pose.spreadRight = 8.0f + 3.0f * Wave(t);
        // The nod runs a quarter cycle ahead of the arms, so head and arms do not peak together.
        pose.nod = 4.0f * Wave(t + 0.25f);
        // Stays between 0 and 0.02, so the hips sink but never rise above standing height.
        pose.crouch = 0.01f * (1.0f + Wave(t));
    } else if (clip == "run" && variant == 0) {
        const float swing = 40.0f * Wave(t);
        pose.legLeft = swing;
        pose.legRight = -swing;
        // Arms move against the leg on their own side: at frame 2 of 8 the left leg is at +40
        // degrees and the left arm at -45.
        pose.armLeft = -45.0f * Wave(t);
        pose.armRight = 45.0f * Wave(t);
        pose.lean = 12.0f;
        pose.twist = 6.0f * Wave(t);
    } else if (clip == "run") {
        // Head-down sprint: long strides, arms held back.
        const float swing = 50.0f * Wave(t);
        pose.legLeft = swing;
        pose.legRight = -swing;
        pose.armLeft = -55.0f + 15.0f * Wave(t);
        pose.armRight = -55.0f - 15.0f * Wave(t);
        pose.spreadLeft = pose.spreadRight = 20.0f;
        pose.lean = 24.0f;
        pose.nod = -10.0f;
    } else if (clip == "attack") {
        // A right-hand punch: wind up, strike forward, come back.
        const float strike = std::sin(t * std::numbers::pi_v<float>);
        // The strike rises from 0 to 1 and returns. At frame 0 the arm is at -20 degrees, at frame
        // 3 of 6 it is level at 90, and at frame 5 it is back to 35.
        pose.armRight = -20.0f + 110.0f * strike;
        pose.armLeft = 30.0f - 20.0f * strike;
        pose.twist = -25.0f * strike + 10.0f;
        pose.lean = 10.0f * strike;
        pose.legLeft = 20.0f;
        pose.legRight = -15.0f;
    } else if (clip == "dance") {
        pose.spreadLeft = 140.0f + 30.0f * Wave(t);
        pose.spreadRight = 140.0f - 30.0f * Wave(t);
        pose.roll = 8.0f * Wave(t);
        pose.twist = 15.0f * Wave(t * 2.0f);
        // The left leg lifts in the first half of the cycle and the right in the second, so one
        // foot stays down.
        pose.legLeft = 15.0f * std::max(0.0f, Wave(t));
        pose.legRight = 15.0f * std::max(0.0f, -Wave(t));
        // Two dips per cycle, each 0.04 deep: at t = 0.25 the cosine is -1, giving 0.04 * 2 * 0.5.
        pose.crouch = 0.04f * (1.0f - std::cos(t * 4.0f * std::numbers::pi_v<float>)) * 0.5f;
    } else { // fall: topples backwards, arms flung up
        // The factor is 6/5, tied to the clip's six frames: the last has t = 5/6, so k reaches 1
        // and the body lies at -85 degrees. With another frame count the fall would end early or
        // stay unfinished.
        const float k = t * 1.2f;
        pose.tilt = -85.0f * std::min(k, 1.0f);
        pose.spreadLeft = pose.spreadRight = 30.0f + 120.0f * std::min(k, 1.0f);
        pose.legLeft = 25.0f * std::min(k, 1.0f);
        pose.legRight = 10.0f * std::min(k, 1.0f);
        pose.nod = 20.0f * std::min(k, 1.0f);
    }
    return pose;
}

const Color WHITE(1.0f, 1.0f, 1.0f, 1.0f);
const Color SKIN(1.0f, 0.82f, 0.66f, 1.0f);
const Color DARK(0.12f, 0.12f, 0.14f, 1.0f);
const Color SHOE(0.25f, 0.22f, 0.22f, 1.0f);

/// Where a skin hangs its pieces.
struct Joints {
    // Each matrix already contains its parents, so a piece attached to the head also follows the
    // torso's lean and the body's tilt.
    Matrix4x4 body;
    Matrix4x4 torso;
    Matrix4x4 head;
    Matrix4x4 handLeft;
    Matrix4x4 handRight;
};

struct Look {
    bool roundHead = true;
    bool face = true; // eyes and nose
    // Also colours the hands.
    Color head = SKIN;
    Color shoes = SHOE;
};

Look LookOf(const std::string& skin) {
    Look look;
    if (skin == "Robot") {
        look.roundHead = false;
        look.head = Color(0.75f, 0.78f, 0.82f, 1.0f);
        look.shoes = Color(0.4f, 0.42f, 0.45f, 1.0f);
    } else if (skin == "Ninja") {
        look.head = Color(0.15f, 0.15f, 0.18f, 1.0f);
        look.shoes = DARK;
    } else if (skin == "Astronaut") {
        look.face = false; // behind the visor
    }
    return look;
}

/// The body every skin shares; returns the joints for the skin's pieces.
Joints Body(PartKit& kit, const Pose& pose, const Look& look) {
    // Puts the soles at height 0 when the legs hang straight: 0.46 - 0.02 to the hip joint, - 0.41
    // to the shoe's centre, - 0.03 to its underside. Changing a leg or shoe size means changing
    // this too.
    constexpr float HIP = 0.46f;
    const Matrix4x4 body =
        T({0.0f, HIP - pose.crouch, 0.0f}) * R(pose.roll, {0, 0, 1}) * R(pose.tilt, {1, 0, 0});
    kit.Box(body, {0.0f, 0.0f, 0.0f}, {0.26f, 0.1f, 0.16f}, WHITE); // pelvis
    // The figure faces +Z, so +X is its left side.
    for (const float side : {1.0f, -1.0f}) {
        const float angle = side > 0.0f ? pose.legLeft : pose.legRight;
        // The angle is negated because a positive turn about X carries a hanging limb backwards,
        // while a positive pose angle means forwards.
        const Matrix4x4 hip = body * T({0.075f * side, -0.02f, 0.0f}) * R(-angle, {1, 0, 0});
        kit.Box(hip, {0.0f, -0.2f, 0.0f}, {0.11f, 0.4f, 0.13f}, WHITE);
        kit.Box(hip, {0.0f, -0.41f, 0.035f}, {0.12f, 0.06f, 0.2f}, look.shoes);
    }
    // Lean is applied first, then twist, both around the waist. The legs hang from the body matrix
    // and are not affected.
    const Matrix4x4 torso =
        body * T({0.0f, 0.03f, 0.0f}) * R(pose.twist, {0, 1, 0}) * R(pose.lean, {1, 0, 0});
    // The flattening applies to this part alone; in the torso matrix it would squash the arms and
    // head as well.
    kit.Tube(torso * S({1.0f, 1.0f, 0.72f}), {0.0f, 0.15f, 0.0f}, 0.16f, 0.28f, WHITE, 6);
    Matrix4x4 hands[2];
    for (const float side : {1.0f, -1.0f}) {
        const float angle = side > 0.0f ? pose.armLeft : pose.armRight;
        const float spread = side > 0.0f ? pose.spreadLeft : pose.spreadRight;
        // The spread is mirrored by side so that a positive value lifts either arm outwards.
        const Matrix4x4 shoulder =
            torso * T({0.2f * side, 0.26f, 0.0f}) * R(spread * side, {0, 0, 1}) * R(-angle, {1, 0, 0});
        kit.Box(shoulder, {0.0f, -0.13f, 0.0f}, {0.08f, 0.27f, 0.09f}, WHITE);
        hands[side > 0.0f ? 0 : 1] = shoulder * T({0.0f, -0.3f, 0.0f});
        kit.Box(hands[side > 0.0f ? 0 : 1], {0.0f, 0.0f, 0.0f}, Vector3(0.085f), look.head);
    }
    const Matrix4x4 head = torso * T({0.0f, 0.3f, 0.0f}) * R(pose.nod, {1, 0, 0});
    if (look.roundHead) {
        kit.Ball(head, {0.0f, 0.11f, 0.0f}, 0.11f, look.head);
    } else {
        kit.Box(head, {0.0f, 0.1f, 0.0f}, {0.2f, 0.19f, 0.19f}, look.head);
    }
    if (look.face) {
        kit.Box(head, {0.0f, 0.1f, 0.11f}, {0.035f, 0.04f, 0.05f},
                look.head * Color(0.9f, 0.85f, 0.85f, 1.0f));
        kit.Box(head, {0.045f, 0.14f, 0.095f}, {0.03f, 0.035f, 0.03f}, DARK);
        kit.Box(head, {-0.045f, 0.14f, 0.095f}, {0.03f, 0.035f, 0.03f}, DARK);
    }
    return {body, torso, head, hands[0], hands[1]};
}

// Offsets are in the joint's own space, and pieces must stick out past the body parts they cover
// to be seen. The knight's helmet, for one, has radius 0.125 around a head of 0.11, and the visor
// slit reaches 0.132.
void Pieces(PartKit& kit, const std::string& skin, const Joints& at) {
    if (skin == "Default") {
        kit.Ball(at.head, {0.0f, 0.16f, -0.02f}, 0.105f, Color(0.45f, 0.28f, 0.15f, 1.0f),
                 {1.0f, 0.55f, 1.0f}); // hair
    } else if (skin == "Robot") {
        kit.Tube(at.head, {0.0f, 0.24f, 0.0f}, 0.012f, 0.1f, DARK, 6);
        kit.Ball(at.head, {0.0f, 0.3f, 0.0f}, 0.03f, Color(1.0f, 0.25f, 0.2f, 1.0f));
        kit.Box(at.torso, {0.0f, 0.17f, 0.11f}, {0.14f, 0.1f, 0.02f},
                Color(0.3f, 0.8f, 1.0f, 1.0f)); // chest panel
    } else if (skin == "Knight") {
        const Color steel(0.72f, 0.74f, 0.78f, 1.0f);
        kit.Tube(at.head, {0.0f, 0.12f, 0.0f}, 0.125f, 0.22f, steel, 8);                        // helmet
        kit.Box(at.head, {0.0f, 0.13f, 0.122f}, {0.15f, 0.025f, 0.02f}, DARK);                  // visor slit
        kit.Spike(at.head, {0.0f, 0.3f, -0.02f}, 0.04f, 0.14f, Color(0.85f, 0.1f, 0.1f, 1.0f)); // plume
        kit.Box(at.handLeft, {0.05f, 0.02f, 0.0f}, {0.03f, 0.22f, 0.18f},
                Color(0.15f, 0.3f, 0.75f, 1.0f));                                   // shield
        kit.Box(at.handRight, {0.0f, -0.02f, 0.12f}, {0.02f, 0.03f, 0.28f}, steel); // blade, forward
        kit.Box(at.handRight, {0.0f, -0.02f, -0.01f}, {0.1f, 0.025f, 0.025f}, Color(0.6f, 0.45f, 0.1f, 1.0f));
    } else if (skin == "Ninja") {
        const Color band(0.85f, 0.1f, 0.12f, 1.0f);
        kit.Box(at.head, {0.0f, 0.15f, 0.0f}, {0.235f, 0.035f, 0.235f}, band);
        kit.Box(at.head * R(-30.0f, {1, 0, 0}), {0.03f, 0.1f, -0.17f}, {0.03f, 0.02f, 0.12f}, band);
        kit.Box(at.head * R(-40.0f, {1, 0, 0}), {-0.03f, 0.08f, -0.17f}, {0.03f, 0.02f, 0.12f}, band);
        kit.Box(at.torso * R(40.0f, {0, 0, 1}), {0.0f, 0.16f, -0.13f}, {0.03f, 0.42f, 0.03f},
                Color(0.5f, 0.5f, 0.55f, 1.0f)); // katana
    } else if (skin == "Pirate") {
        const Color hat(0.1f, 0.08f, 0.08f, 1.0f);
        kit.Tube(at.head, {0.0f, 0.2f, 0.0f}, 0.17f, 0.025f, hat, 8);           // brim
        kit.Box(at.head, {0.0f, 0.26f, 0.0f}, {0.24f, 0.1f, 0.12f}, hat);       // crown
        kit.Box(at.head, {0.0f, 0.26f, 0.061f}, {0.05f, 0.05f, 0.005f}, WHITE); // skull mark
        // Reaches z 0.115, just in front of the eye it hides, which ends at 0.11.
        kit.Box(at.head, {0.045f, 0.14f, 0.105f}, {0.05f, 0.05f, 0.02f}, hat);  // eye patch
        kit.Box(at.torso, {0.0f, 0.03f, 0.0f}, {0.3f, 0.05f, 0.25f},
                Color(0.75f, 0.15f, 0.15f, 1.0f)); // sash
    } else if (skin == "Astronaut") {
        kit.Ball(at.head, {0.0f, 0.11f, 0.0f}, 0.145f, Color(0.95f, 0.95f, 0.97f, 1.0f)); // helmet
        kit.Box(at.head, {0.0f, 0.12f, 0.11f}, {0.17f, 0.1f, 0.07f}, Color(0.95f, 0.7f, 0.2f, 1.0f)); // visor
        kit.Box(at.torso, {0.0f, 0.16f, -0.15f}, {0.24f, 0.26f, 0.1f},
                Color(0.85f, 0.85f, 0.9f, 1.0f)); // pack
        kit.Tube(at.torso, {0.07f, 0.18f, -0.21f}, 0.035f, 0.22f, Color(0.3f, 0.5f, 0.9f, 1.0f), 6);
        kit.Tube(at.torso, {-0.07f, 0.18f, -0.21f}, 0.035f, 0.22f, Color(0.3f, 0.5f, 0.9f, 1.0f), 6);
    } else if (skin == "King") {
        const Color gold(1.0f, 0.8f, 0.15f, 1.0f);
        kit.Tube(at.head, {0.0f, 0.23f, 0.0f}, 0.1f, 0.06f, gold, 8);
        for (int i = 0; i < 4; ++i) {
            // The offset is applied before the turn, so the four points stand at 45, 135, 225 and
            // 315 degrees on a circle of radius 0.085.
            kit.Spike(at.head * R(45.0f + 90.0f * static_cast<float>(i), {0, 1, 0}), {0.0f, 0.29f, 0.085f},
                      0.025f, 0.07f, gold);
        }
        kit.Box(at.torso * R(-8.0f, {1, 0, 0}), {0.0f, 0.06f, -0.12f}, {0.34f, 0.42f, 0.03f},
                Color(0.7f, 0.1f, 0.2f, 1.0f));                                    // cape
        kit.Ball(at.head, {0.0f, 0.04f, 0.08f}, 0.06f, WHITE, {1.0f, 1.0f, 0.6f}); // beard
    } else if (skin == "Cowboy") {
        const Color hat(0.55f, 0.35f, 0.18f, 1.0f);
        kit.Tube(at.head, {0.0f, 0.2f, 0.0f}, 0.2f, 0.02f, hat, 10);                            // wide brim
        kit.Tube(at.head, {0.0f, 0.26f, 0.0f}, 0.1f, 0.1f, hat, 8);                             // crown
        kit.Spike(at.head, {0.0f, 0.07f, 0.07f}, 0.11f, 0.08f, Color(0.8f, 0.2f, 0.15f, 1.0f)); // bandana
        kit.Box(at.body, {0.0f, 0.05f, 0.0f}, {0.28f, 0.04f, 0.18f}, Color(0.35f, 0.2f, 0.1f, 1.0f)); // belt
    }
}

std::string FramePath(const std::string& skin, const Clip& clip, int variant, int frame) {
    // Knight, run, variant 1, frame 3 gives figures/Knight/run_b_03.
    return fmt::format("figures/{}/{}_{}_{:02}", skin, clip.name, static_cast<char>('a' + variant), frame);
}

} // namespace

std::span<const std::string_view> FigureBaker::Skins() {
    return SKINS;
}

Engine::Mesh FigureBaker::Frame(const std::string& skin, const std::string& clip, int variant, int frame) {
    // An unknown clip keeps 1, which avoids a division by zero.
    int frames = 1;
    for (const Clip& known : CLIPS) {
        if (clip == known.name) {
            frames = known.frames;
        }
    }
    PartKit kit;
    // Divides by the frame count, not by the count less one: frame 8 of an 8-frame loop would
    // repeat frame 0, so the last one stops at 7/8.
    const Pose pose = PoseOf(clip, variant, static_cast<float>(frame) / static_cast<float>(frames));
    const Joints joints = Body(kit, pose, LookOf(skin));
    Pieces(kit, skin, joints);
    return kit.Build(fmt::format("{} {} {} {}", skin, clip, variant, frame), true);
}

void FigureBaker::Bake(ArtWriter& writer) {
    for (const std::string_view name : Skins()) {
        const std::string skin(name);
        json asset = {{"type", "AssetMeshAnimation"}};
        for (const Clip& clip : CLIPS) {
            json variants = json::array();
            for (int variant = 0; variant < clip.variants; ++variant) {
                json meshs = json::array();
                for (int frame = 0; frame < clip.frames; ++frame) {
                    const std::string path = FramePath(skin, clip, variant, frame);
                    writer.WriteMesh(path, Frame(skin, clip.name, variant, frame));
                    // The record stores the id of the very path just written, so the two cannot
                    // drift apart.
                    meshs.push_back("mesh:" + path);
                }
                variants.push_back({{"meshs", meshs}});
            }
            std::string field = clip.name;
            // Makes run into Run, so the key becomes meshsRun, the field name the record is read
            // back by.
            field[0] = static_cast<char>(field[0] - 'a' + 'A');
            asset["meshs" + field] = variants;
        }
        // Loaded later as data:figures/ plus the skin's name.
        writer.WriteData("figures/" + skin, asset);
    }
}

} // namespace Baker
