/*
 * Builds props and boss parts as low-poly meshes from hand-placed shapes, in three passes that
 * share nothing but the writer they hand the results to. Within a pass one kit is filled, written
 * out and thereby emptied, again and again, so a mesh is whatever was added since the previous
 * Write call. Moving a shape past a Write therefore moves it into another mesh. Shapes that belong
 * together overlap or touch, and thin markings sit slightly proud of the surface below them so
 * that both do not lie in one plane.
 */
#include "PropBaker.h"

#include "PartKit.h"

#include <cmath>
#include <cstdint>

namespace Baker {
namespace {

const Color WHITE(1.0f, 1.0f, 1.0f, 1.0f);
const Color ROAD(0.55f, 0.58f, 0.64f, 1.0f);
const Color DARK(0.15f, 0.15f, 0.18f, 1.0f);
const Color STEEL(0.72f, 0.74f, 0.78f, 1.0f);
const Color WOOD(0.6f, 0.4f, 0.22f, 1.0f);
const Color RED(0.9f, 0.2f, 0.15f, 1.0f);
const Color STONE(0.78f, 0.74f, 0.68f, 1.0f);
const Color GOLD(1.0f, 0.8f, 0.15f, 1.0f);

// The identity matrix: a part placed in it uses the mesh's own coordinates directly.
const Matrix4x4 ORIGIN(1.0f);

// Build empties the kit, which is what separates one mesh from the next. Passing false keeps the
// heights as modelled; grounding would shift meshes whose origin is a pivot or joint, such as the
// hammer, which hangs entirely below y = 0.
void Write(ArtWriter& writer, PartKit& kit, const std::string& path) {
    writer.WriteMesh(path, kit.Build(path, false));
}

void Props(ArtWriter& writer) {
    PartKit kit;
    // Boxes are placed by their centre, so a walkable top at y = 0 needs a centre half the
    // thickness down: -0.25 + 0.5 / 2 = 0. The stripes then span y = 0 to 0.01.
    kit.Box(ORIGIN, {0.0f, -0.25f, 0.0f}, {7.0f, 0.5f, 10.0f}, ROAD);
    kit.Box(ORIGIN, {3.3f, 0.005f, 0.0f}, {0.15f, 0.01f, 10.0f}, WHITE);
    kit.Box(ORIGIN, {-3.3f, 0.005f, 0.0f}, {0.15f, 0.01f, 10.0f}, WHITE);
    Write(writer, kit, "props/road_tile");

    for (const float x : {1.7f, -1.7f}) {
        kit.Tube(ORIGIN, {x, 1.2f, 0.0f}, 0.1f, 2.4f, WHITE, 8);
    }
    // The bar's half length of 1.8 is the post position 1.7 plus the post radius 0.1, so its ends
    // line up with the posts' outer sides. The panel's half width of 1.6 fits the inner sides in
    // the same way.
    kit.Box(ORIGIN, {0.0f, 2.35f, 0.0f}, {3.6f, 0.15f, 0.15f}, WHITE);
    Write(writer, kit, "props/gate_frame");
    kit.Box(ORIGIN, {0.0f, 1.2f, 0.0f}, {3.2f, 2.0f, 0.08f}, WHITE);
    Write(writer, kit, "props/gate_panel");
    kit.Box(ORIGIN, {0.0f, 1.2f, 0.0f}, {1.2f, 1.6f, 0.08f}, WHITE);
    Write(writer, kit, "props/gate_side_panel");

    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 14; ++column) {
            // The parity of row plus column alternates along both directions. Centres run from
            // -3.25 to 3.25 in steps of 0.5, so 14 tiles cover x = -3.5 to 3.5 without gaps.
            const bool dark = (row + column) % 2 == 0;
            kit.Box(
                ORIGIN,
                {-3.25f + 0.5f * static_cast<float>(column), 0.005f, -0.25f + 0.5f * static_cast<float>(row)},
                {0.5f, 0.01f, 0.5f}, dark ? DARK : WHITE);
        }
    }
    Write(writer, kit, "props/finish_line");

    kit.Box(ORIGIN, {0.0f, 0.2f, -0.75f}, {7.0f, 0.4f, 1.5f}, WHITE);
    kit.Box(ORIGIN, {0.0f, 0.41f, -0.05f}, {7.0f, 0.02f, 0.1f}, DARK);
    Write(writer, kit, "props/stair_step");

    kit.Tube(ORIGIN, {0.0f, -0.25f, 0.0f}, 8.0f, 0.5f, STONE, 24);
    // Each segment is pushed out to z = 7.8 and then swung about Y by its frame. At that radius 24
    // steps are about 2.04 apart along the circle, close to the segment length of 2, so the count,
    // the angle and the length must change together.
    for (int i = 0; i < 24; ++i) {
        kit.Box(R(15.0f * static_cast<float>(i), {0, 1, 0}), {0.0f, 0.1f, 7.8f}, {2.0f, 0.2f, 0.4f}, WHITE);
    }
    Write(writer, kit, "props/boss_arena_floor");

    kit.Tube(ORIGIN, {0.0f, 1.5f, 0.0f}, 0.7f, 3.0f, STONE, 10);
    kit.Tube(ORIGIN, {0.0f, 3.05f, 0.0f}, 0.8f, 0.1f, WHITE, 10);
    Write(writer, kit, "props/tower_column");
    kit.Box(ORIGIN, {0.0f, 0.3f, 0.0f}, {2.4f, 0.6f, 2.4f}, STONE);
    kit.Box(ORIGIN, {0.0f, 0.62f, 0.0f}, {2.5f, 0.06f, 2.5f}, WHITE);
    Write(writer, kit, "props/tower_base");
    kit.Box(ORIGIN, {0.0f, 0.0f, 0.0f}, {0.6f, 0.4f, 0.05f}, DARK);
    kit.Box(ORIGIN, {0.0f, 0.25f, 0.02f}, {0.8f, 0.1f, 0.1f}, WOOD);
    kit.Box(ORIGIN, {0.0f, -0.25f, 0.02f}, {0.8f, 0.1f, 0.1f}, WOOD);
    kit.Box(ORIGIN, {0.35f, 0.0f, 0.02f}, {0.1f, 0.4f, 0.1f}, WOOD);
    kit.Box(ORIGIN, {-0.35f, 0.0f, 0.02f}, {0.1f, 0.4f, 0.1f}, WOOD);
    Write(writer, kit, "props/tower_window");

    // A quarter turn about X carries the part's Y axis onto +Z, so heights below are positions
    // along the arrow. The shaft covers z = -0.4 to 0.3 and the head starts at 0.29, overlapping
    // it slightly.
    const Matrix4x4 alongZ = R(90.0f, {1, 0, 0});
    kit.Tube(alongZ, {0.0f, -0.05f, 0.0f}, 0.02f, 0.7f, WOOD, 5);
    kit.Spike(alongZ, {0.0f, 0.36f, 0.0f}, 0.05f, 0.14f, STEEL, 5);
    kit.Box(ORIGIN, {0.0f, 0.0f, -0.36f}, {0.12f, 0.01f, 0.12f}, RED);
    kit.Box(ORIGIN, {0.0f, 0.0f, -0.36f}, {0.01f, 0.12f, 0.12f}, RED);
    Write(writer, kit, "props/arrow");

    kit.Tube(ORIGIN, {0.0f, 0.4f, 0.0f}, 0.3f, 0.8f, DARK, 8);
    kit.Box(ORIGIN, {0.0f, 0.4f, 0.0f}, {6.0f, 0.3f, 0.3f}, RED);
    kit.Box(ORIGIN, {2.9f, 0.4f, 0.0f}, {0.2f, 0.34f, 0.34f}, WHITE);
    kit.Box(ORIGIN, {-2.9f, 0.4f, 0.0f}, {0.2f, 0.34f, 0.34f}, WHITE);
    Write(writer, kit, "props/rotor_bar");

    // A quarter turn about Z lays the tube's axis along X, so the disc stands upright.
    const Matrix4x4 facingX = R(90.0f, {0, 0, 1});
    kit.Tube(facingX, {0.0f, 0.0f, 0.0f}, 0.9f, 0.08f, STEEL, 16);
    kit.Tube(facingX, {0.0f, 0.0f, 0.0f}, 0.2f, 0.14f, DARK, 8);
    for (int i = 0; i < 12; ++i) {
        // Read the product from right to left: the tooth turns about its own axis, moves out to
        // the rim, then swings round X to its place. With the translation last, the teeth would
        // all sit at the top.
        kit.Spike(R(30.0f * static_cast<float>(i), {1, 0, 0}) * T({0.0f, 0.98f, 0.0f}) * R(90.0f, {0, 1, 0}),
                  {0.0f, 0.0f, 0.0f}, 0.1f, 0.18f, STEEL, 3);
    }
    Write(writer, kit, "props/saw_disc");

    kit.Box(ORIGIN, {0.0f, -1.0f, 0.0f}, {0.12f, 2.0f, 0.12f}, WOOD);
    kit.Box(ORIGIN, {0.0f, -2.5f, 0.0f}, {1.4f, 1.2f, 0.08f}, RED);
    Write(writer, kit, "props/swatter_flap");

    kit.Tube(ORIGIN, {0.0f, -1.25f, 0.0f}, 0.08f, 2.5f, WOOD, 6);
    // The centre is given in the turned frame, where +Z points down: (0, 0, 2.7) lands at y =
    // -2.7. The head spans y = -3.15 to -2.25, so the handle's end at -2.5 is buried in it.
    kit.Tube(R(90.0f, {1, 0, 0}), {0.0f, 0.0f, 2.7f}, 0.45f, 1.4f, STEEL, 8);
    Write(writer, kit, "props/hammer");

    kit.Box(ORIGIN, {0.0f, 0.05f, 0.0f}, {2.0f, 0.1f, 2.0f}, DARK);
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            // The centre height is the plate's top plus half the spike: 0.1 + 0.25 = 0.35.
            kit.Spike(
                ORIGIN,
                {-0.75f + 0.5f * static_cast<float>(column), 0.35f, -0.75f + 0.5f * static_cast<float>(row)},
                0.14f, 0.5f, STEEL, 4);
        }
    }
    Write(writer, kit, "props/thorns");

    kit.Box(ORIGIN, {0.0f, 0.0f, 0.0f}, {7.0f, 0.2f, 0.6f}, STONE);
    kit.Box(ORIGIN, {0.0f, 0.105f, 0.25f}, {7.0f, 0.01f, 0.1f}, Color(0.95f, 0.8f, 0.1f, 1.0f));
    Write(writer, kit, "props/pit_edge");

    kit.Wedge(ORIGIN, {0.0f, 0.5f, 0.0f}, {7.0f, 1.0f, 3.0f}, WHITE);
    Write(writer, kit, "props/ramp");

    kit.Box(ORIGIN, {0.0f, 1.0f, 0.0f}, {7.0f, 2.0f, 0.5f}, WHITE);
    kit.Box(ORIGIN, {0.0f, 2.05f, 0.0f}, {7.1f, 0.1f, 0.6f}, STONE);
    Write(writer, kit, "props/wall");

    for (const bool pressed : {false, true}) {
        kit.Box(ORIGIN, {0.0f, 0.02f, 0.0f}, {1.4f, 0.04f, 1.4f}, DARK);
        const float height = pressed ? 0.02f : 0.12f;
        // Centring at half the height keeps the underside on the base at 0.04 in both states. The
        // top is at 0.16 when up and 0.06 when pressed.
        kit.Box(ORIGIN, {0.0f, 0.04f + height * 0.5f, 0.0f}, {1.2f, height, 1.2f},
                pressed ? Color(0.3f, 0.85f, 0.3f, 1.0f) : RED);
        Write(writer, kit, pressed ? "props/pressure_plate_pressed" : "props/pressure_plate_up");
    }

    kit.Tube(ORIGIN, {0.0f, 1.1f, 0.0f}, 0.04f, 2.2f, WOOD, 6);
    kit.Ball(ORIGIN, {0.0f, 2.25f, 0.0f}, 0.08f, GOLD);
    kit.Box(ORIGIN, {0.45f, 1.85f, 0.0f}, {0.9f, 0.55f, 0.03f}, WHITE);
    // This turn maps (x, y) to (y, -x), so the centre lands at (1.0, 1.85) and the apex points to
    // +X. The tip begins at x = 0.9, where the flag ends.
    kit.Spike(R(-90.0f, {0, 0, 1}), {-1.85f, 1.0f, 0.0f}, 0.2f, 0.2f, WHITE, 3);
    Write(writer, kit, "props/leader_banner");

    // Planks laid across two beams, with low edge boards; alternate planks a shade darker.
    const Color darkWood(0.42f, 0.27f, 0.14f, 1.0f);
    const Color paleWood(0.68f, 0.47f, 0.27f, 1.0f);
    for (const float x : {2.9f, -2.9f}) {
        kit.Box(ORIGIN, {x, -0.3f, 0.0f}, {0.4f, 0.4f, 10.0f}, darkWood);
    }
    // Planks 0.44 deep at a pitch of 0.5 leave gaps of 0.06. Their undersides at y = -0.1 rest on
    // the beams' tops.
    for (int plank = 0; plank < 20; ++plank) {
        const float z = -4.75f + 0.5f * static_cast<float>(plank);
        kit.Box(ORIGIN, {0.0f, -0.05f, z}, {7.0f, 0.1f, 0.44f}, plank % 2 == 0 ? WOOD : paleWood);
    }
    for (const float x : {3.42f, -3.42f}) {
        kit.Box(ORIGIN, {x, 0.08f, 0.0f}, {0.16f, 0.16f, 10.0f}, darkWood);
    }
    Write(writer, kit, "props/bridge_planks");
}

void Boss(ArtWriter& writer) {
    PartKit kit;
    const Color skin(0.55f, 0.75f, 0.4f, 1.0f);
    for (const float x : {0.25f, -0.25f}) {
        kit.Box(ORIGIN, {x, 0.45f, 0.0f}, {0.32f, 0.9f, 0.36f}, WHITE);
        kit.Box(ORIGIN, {x, 0.06f, 0.08f}, {0.36f, 0.12f, 0.5f}, DARK);
    }
    kit.Box(ORIGIN, {0.0f, 1.0f, 0.0f}, {0.8f, 0.25f, 0.5f}, WOOD);
    // The scaling frame flattens the round torso front to back: 0.5 from the axis in x but 0.35 in
    // z.
    kit.Tube(S({1.0f, 1.0f, 0.7f}), {0.0f, 1.4f, 0.0f}, 0.5f, 0.7f, WHITE, 8);
    kit.Ball(ORIGIN, {0.0f, 1.92f, 0.0f}, 0.25f, skin);
    kit.Box(ORIGIN, {0.0f, 1.9f, 0.25f}, {0.08f, 0.08f, 0.08f}, skin);
    kit.Box(ORIGIN, {0.1f, 1.98f, 0.22f}, {0.06f, 0.05f, 0.04f}, RED);
    kit.Box(ORIGIN, {-0.1f, 1.98f, 0.22f}, {0.06f, 0.05f, 0.04f}, RED);
    Write(writer, kit, "boss/body");

    // Both arms have the same geometry; the side picks only the name. The shapes are added again
    // on each pass because Write has emptied the kit.
    for (const float side : {1.0f, -1.0f}) {
        kit.Ball(ORIGIN, {0.0f, 0.0f, 0.0f}, 0.17f, WHITE);
        kit.Box(ORIGIN, {0.0f, -0.35f, 0.0f}, {0.2f, 0.6f, 0.22f}, skin);
        kit.Box(ORIGIN, {0.0f, -0.75f, 0.0f}, {0.24f, 0.22f, 0.24f}, skin);
        Write(writer, kit, side > 0.0f ? "boss/arm_left" : "boss/arm_right");
    }

    kit.Tube(ORIGIN, {0.0f, -0.3f, 0.0f}, 0.06f, 1.2f, WOOD, 6);
    kit.Tube(ORIGIN, {0.0f, -1.0f, 0.0f}, 0.2f, 0.45f, DARK, 8);
    for (int i = 0; i < 4; ++i) {
        // The inner turn points the spike outwards, the translation takes it to the head's side,
        // and the outer turn spreads the four round Y. The spike's own offset of 0.05 puts its
        // base at 0.18 from the axis, inside the head's radius of 0.2.
        kit.Spike(R(90.0f * static_cast<float>(i), {0, 1, 0}) * T({0.0f, -1.0f, 0.2f}) * R(90.0f, {1, 0, 0}),
                  {0.0f, 0.05f, 0.0f}, 0.06f, 0.14f, STEEL);
    }
    Write(writer, kit, "boss/weapon_club");

    // A broad sword held point down from the fist: grip, cross guard, blade and its edge line.
    kit.Tube(ORIGIN, {0.0f, -0.12f, 0.0f}, 0.05f, 0.3f, WOOD, 6);
    kit.Ball(ORIGIN, {0.0f, 0.05f, 0.0f}, 0.07f, GOLD);
    kit.Box(ORIGIN, {0.0f, -0.3f, 0.0f}, {0.12f, 0.08f, 0.5f}, GOLD);
    kit.Box(ORIGIN, {0.0f, -0.95f, 0.0f}, {0.05f, 1.2f, 0.2f}, STEEL);
    kit.Box(ORIGIN, {0.03f, -0.95f, 0.0f}, {0.01f, 1.1f, 0.04f}, WHITE);
    // The half turn about X flips y, so the centre at 1.6 lands at -1.6 with the apex down. The
    // base at -1.525 overlaps the blade, which ends at -1.55.
    kit.Spike(R(180.0f, {1, 0, 0}), {0.0f, 1.6f, 0.0f}, 0.1f, 0.15f, STEEL, 4);
    Write(writer, kit, "boss/weapon_sword");

    // A war hammer: a long haft and a heavy double head with bands.
    kit.Tube(ORIGIN, {0.0f, -0.45f, 0.0f}, 0.055f, 1.5f, WOOD, 6);
    kit.Box(ORIGIN, {0.0f, -1.15f, 0.0f}, {0.34f, 0.34f, 0.7f}, DARK);
    kit.Box(ORIGIN, {0.0f, -1.15f, 0.36f}, {0.38f, 0.38f, 0.06f}, STEEL);
    kit.Box(ORIGIN, {0.0f, -1.15f, -0.36f}, {0.38f, 0.38f, 0.06f}, STEEL);
    kit.Box(ORIGIN, {0.0f, -1.15f, 0.0f}, {0.36f, 0.08f, 0.72f}, GOLD);
    Write(writer, kit, "boss/weapon_hammer");

    kit.Ball(ORIGIN, {0.0f, 0.05f, 0.0f}, 0.28f, STEEL, {1.0f, 0.8f, 1.0f});
    // The centre is rotated too: (0.1, 0.3) turned by 60 degrees lands near (-0.21, 0.24), and the
    // horn leans up and towards -X. The next line mirrors it by negating both the angle and x.
    kit.Spike(R(60.0f, {0, 0, 1}), {0.1f, 0.3f, 0.0f}, 0.07f, 0.3f, WHITE, 6);
    kit.Spike(R(-60.0f, {0, 0, 1}), {-0.1f, 0.3f, 0.0f}, 0.07f, 0.3f, WHITE, 6);
    Write(writer, kit, "boss/helmet_horned");
    kit.Tube(ORIGIN, {0.0f, 0.2f, 0.0f}, 0.22f, 0.14f, GOLD, 8);
    for (int i = 0; i < 6; ++i) {
        // The bases at 0.33 - 0.06 = 0.27 meet the top of the band at 0.2 + 0.07.
        kit.Spike(R(60.0f * static_cast<float>(i), {0, 1, 0}), {0.0f, 0.33f, 0.19f}, 0.05f, 0.12f, GOLD);
    }
    Write(writer, kit, "boss/helmet_crown");
    kit.Ball(ORIGIN, {0.0f, 0.05f, 0.0f}, 0.28f, DARK, {1.0f, 0.8f, 1.0f});
    kit.Spike(ORIGIN, {0.0f, 0.35f, 0.0f}, 0.06f, 0.3f, STEEL, 6);
    Write(writer, kit, "boss/helmet_spiked");
    kit.Tube(R(90.0f, {0, 0, 1}), {0.0f, 0.0f, 0.0f}, 0.45f, 0.08f, WOOD, 12);
    // In this frame local -Y becomes +X, so the steel centre stands out on the +X face only.
    kit.Tube(R(90.0f, {0, 0, 1}), {0.0f, -0.05f, 0.0f}, 0.12f, 0.06f, STEEL, 8);
    Write(writer, kit, "boss/shield_round");
    kit.Box(ORIGIN, {0.0f, 0.0f, 0.0f}, {0.08f, 0.9f, 0.7f}, STEEL);
    kit.Box(ORIGIN, {0.045f, 0.0f, 0.0f}, {0.02f, 0.6f, 0.12f}, RED);
    Write(writer, kit, "boss/shield_square");
}

// The same numbers on every bake: a small linear congruential generator.
class Scatter {
public:
    explicit Scatter(uint32_t seed) : _state(seed) {}
    /// Uniform in [low, high).
    float Range(float low, float high) {
        // Unsigned arithmetic wraps modulo 2^32, as the generator needs. Each call advances the
        // state, so a value depends on how many draws came before it.
        _state = _state * 1664525u + 1013904223u;
        // Dropping the low 8 bits, the least random in such a generator, leaves 24 bits, which a
        // float holds exactly. A shifted value of 2^23 gives one half, so Range(1.2, 4.5) returns
        // about 2.85.
        return low + (high - low) * static_cast<float>(_state >> 8) / static_cast<float>(1u << 24);
    }

private:
    uint32_t _state;
};

void Hazards(ArtWriter& writer) {
    PartKit kit;
    // The lava sea: an orange-red sheet with dark crusts drifting on it and hot yellow spots.
    const Color lava(1.0f, 0.36f, 0.08f, 1.0f);
    const Color crust(0.42f, 0.08f, 0.04f, 1.0f);
    const Color ember(0.78f, 0.16f, 0.05f, 1.0f);
    const Color hot(1.0f, 0.78f, 0.22f, 1.0f);
    kit.Box(ORIGIN, {0.0f, -0.01f, 0.0f},
            {PropBaker::LAVA_SURFACE_WIDTH, 0.02f, PropBaker::LAVA_SURFACE_LENGTH}, lava);
    // One generator feeds both loops below, so adding, removing or reordering a draw, or changing
    // the first loop's count, changes everything scattered after it.
    Scatter scatter(20261230u);
    const float halfWidth = 0.5f * PropBaker::LAVA_SURFACE_WIDTH;
    const float halfLength = 0.5f * PropBaker::LAVA_SURFACE_LENGTH;
    for (int i = 0; i < 600; ++i) {
        const float x = scatter.Range(-halfWidth + 3.0f, halfWidth - 3.0f);
        const float z = scatter.Range(-halfLength + 3.0f, halfLength - 3.0f);
        const float turn = scatter.Range(0.0f, 180.0f);
        const float size = scatter.Range(1.2f, 4.5f);
        const float stretch = scatter.Range(0.5f, 1.0f);
        // Two patches in three are dark crust, 400 of the 600, and the rest ember.
        const bool dark = i % 3 != 0;
        // Each kind of patch has its own height: tops are at 0.008 for ember, 0.011 for crust and
        // 0.014 for hot spots. Overlapping patches of different colours would otherwise share a
        // plane and flicker. The frame turns a patch about its own centre before moving it; the
        // other order would swing it round the origin.
        kit.Box(T({x, 0.0f, z}) * R(turn, {0, 1, 0}), {0.0f, dark ? 0.006f : 0.003f, 0.0f},
                {size, 0.01f, size * stretch}, dark ? crust : ember);
    }
    for (int i = 0; i < 360; ++i) {
        // The margin of 1 keeps a whole spot on the sheet at any turn, since half the diagonal of
        // the largest, 1.1 wide, is about 0.78.
        const float x = scatter.Range(-halfWidth + 1.0f, halfWidth - 1.0f);
        const float z = scatter.Range(-halfLength + 1.0f, halfLength - 1.0f);
        const float size = scatter.Range(0.3f, 1.1f);
        // Only one draw may stand inside this statement: C++ does not fix the order in which a
        // call's arguments are evaluated, so a second one could make the result depend on the
        // compiler.
        kit.Box(T({x, 0.0f, z}) * R(scatter.Range(0.0f, 90.0f), {0, 1, 0}), {0.0f, 0.009f, 0.0f},
                {size, 0.01f, size}, hot);
    }
    Write(writer, kit, "props/lava_surface");

    // A bubbling pool for a hole in the road: a hot core with glowing domes, 1 x 1 on y = 0.
    kit.Box(ORIGIN, {0.0f, -0.005f, 0.0f}, {1.0f, 0.01f, 1.0f}, hot);
    // The lava square is 0.2 narrower and 0.005 higher than the hot one, which stays visible as a
    // border 0.1 wide.
    kit.Box(ORIGIN, {0.0f, 0.0f, 0.0f}, {0.8f, 0.01f, 0.8f}, lava);
    Write(writer, kit, "props/lava_pool");

    kit.Box(ORIGIN, {0.0f, -0.25f, 0.0f}, {1.0f, 0.5f, 1.0f}, ROAD);
    Write(writer, kit, "props/road_slab");
    kit.Box(ORIGIN, {0.0f, 0.005f, 0.0f}, {0.15f, 0.01f, 1.0f}, WHITE);
    Write(writer, kit, "props/road_stripe");

    for (const float x : {4.1f, -4.1f}) {
        kit.Box(ORIGIN, {x, 1.95f, 0.0f}, {0.45f, 3.9f, 0.45f}, STONE);
        kit.Box(ORIGIN, {x, 0.1f, 0.0f}, {0.7f, 0.2f, 0.7f}, DARK);
    }
    // The beam spans y = 3.55 to 3.95 and x = -4.35 to 4.35, enclosing the post tops at 3.9 and
    // their outer sides at 4.325.
    kit.Box(ORIGIN, {0.0f, 3.75f, 0.0f}, {8.7f, 0.4f, 0.5f}, DARK);
    for (int i = 0; i < 9; ++i) {
        // Blocks 0.45 wide at a pitch of 0.9 leave equal dark bands between them. They lie on the
        // beam's +Z face at z = 0.25.
        kit.Box(ORIGIN, {-3.6f + 0.9f * static_cast<float>(i), 3.75f, 0.26f}, {0.45f, 0.4f, 0.02f},
                Color(0.95f, 0.8f, 0.1f, 1.0f));
    }
    Write(writer, kit, "props/hammer_frame");
}

} // namespace

// Each pass makes its own kit, so no shapes carry over from one to the next.
void PropBaker::Bake(ArtWriter& writer) {
    Props(writer);
    Boss(writer);
    Hazards(writer);
}

} // namespace Baker
