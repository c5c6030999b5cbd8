/*
 * Builds a complete demo scene in code and then keeps it moving. Build sets the shared look, gets
 * one run mesh per frame (from the asset database if it can, otherwise assembled from boxes),
 * places the road, posts and gates, and hangs the crowd members under two anchor transforms.
 * Update works from what Build stored: it slides the two anchors and swaps the mesh in each
 * member's filter. Scenery boxes and block figures both come from MeshParts, filled by AddBox and
 * closed by Finish. Repeated objects share meshes and materials, so the renderer can group them.
 */
#include "engine/render/RenderDemo.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/render/ArtLibrary.h"

#include <fmt/format.h>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

namespace Engine {

namespace {

constexpr float PI = 3.14159265f;

// Appends a box turned by `rotation` about `pivot`, then moved to `centre`, to growing lists.
// Faces wind clockwise seen from outside (the engine's front faces), normals flat.
struct MeshParts {
    // The first three lists run in parallel, one entry per corner, and must grow together; the
    // indices count positions in them.
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Color> colours;
    std::vector<uint32_t> indices;

    void AddBox(const Vector3& centre, const Vector3& size, const Color& colour,
                const Quaternion& rotation = QUATERNION_IDENTITY, const Vector3& pivot = Vector3(0.0f)) {
        // The corners below have components of +1 or -1, so scaling them by half the size gives
        // the box. A size of (2, 4, 6) puts the corner (1, -1, 1) at (1, -2, 3) from the centre.
        const Vector3 h = size * 0.5f;
        // Each face: its normal and two in-plane axes (u, v) with u × v = −normal, which makes
        // (0, 1, 2) clockwise seen from the normal's side in this left-handed world.
        const Vector3 faces[6][3] = {
            {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
            {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
            {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
        };
        for (const auto& face : faces) {
            const Vector3 n = face[0];
            const Vector3 u = face[1];
            const Vector3 v = face[2];
            // Taken before the face's corners go in, so its indices point at its own four
            // vertices. Faces share no vertices because each needs its own flat normal: a box adds
            // 24 vertices and 36 indices, and its second face starts 4 further on.
            const uint32_t base = static_cast<uint32_t>(vertices.size());
            const Vector3 corners[4] = {n - u - v, n - u + v, n + u + v, n + u - v};
            for (const Vector3& corner : corners) {
                // The turn is about the pivot, so the pivot is subtracted before rotating and
                // added back after. Normals are only rotated, since moving a box does not change
                // where its faces point.
                const Vector3 local = corner * h + centre - pivot;
                vertices.push_back(rotation * local + pivot);
                normals.push_back(rotation * n);
                colours.push_back(colour);
            }
            const uint32_t quad[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
            indices.insert(indices.end(), quad, quad + 6);
        }
    }

    // Moves the lists into the mesh, so the parts are spent afterwards and each mesh starts from a
    // new MeshParts. Bounds are computed last because they depend on the vertices.
    std::shared_ptr<Mesh> Finish(std::string name) {
        auto mesh = std::make_shared<Mesh>(std::move(name));
        mesh->SetVertices(std::move(vertices));
        mesh->SetNormals(std::move(normals));
        mesh->SetColors(std::move(colours));
        mesh->SetIndices(std::move(indices));
        mesh->RecalculateBounds();
        return mesh;
    }
};

std::shared_ptr<Material> MakeMaterial(const char* name, const Color& colour,
                                       RenderMode mode = RenderMode::Opaque) {
    auto material = std::make_shared<Material>(name);
    material->SetColor(colour);
    material->renderMode = mode;
    return material;
}

// The position is local: relative to the parent if there is one, otherwise to the world. The mesh
// and material are shared with the caller rather than made per object, so a later change to either
// shows on everything that uses it.
GameObject& AddDrawn(World& world, const char* name, const std::shared_ptr<Mesh>& mesh,
                     const std::shared_ptr<Material>& material, const Vector3& position, bool shadows,
                     Transform* parent = nullptr) {
    GameObject& object = world.CreateGameObject(name);
    if (parent != nullptr) {
        object.GetTransform().SetParent(parent, false);
    }
    object.GetTransform().SetLocalPosition(position);
    object.AddComponent<MeshFilter>().SetMesh(mesh);
    MeshRenderer& renderer = object.AddComponent<MeshRenderer>();
    renderer.SetSharedMaterial(material);
    renderer.castShadows = shadows;
    return object;
}

// Members laid out as a filled disc (a sunflower spiral), `spacing` apart.
Vector3 BlobPosition(int index, float spacing) {
    // The radius grows with the square root of the index, which keeps the density even from the
    // middle outwards. At a spacing of 0.17, index 0 lies about 0.12 out and index 699 about 4.5,
    // inside the road's half width of 6.
    const float radius = spacing * std::sqrt(static_cast<float>(index) + 0.5f);
    // Each index turns about 137.5 degrees further than the one before, an angle that never
    // settles into spokes.
    const float angle = static_cast<float>(index) * 2.39996323f;
    return {radius * std::cos(angle), 0.0f, radius * std::sin(angle) * 0.8f};
}

} // namespace

std::shared_ptr<Mesh> RenderDemo::MakeBox(const Vector3& size, const Color& colour) {
    MeshParts parts;
    parts.AddBox(Vector3(0.0f), size, colour);
    return parts.Finish("Box");
}

std::vector<std::shared_ptr<Mesh>> RenderDemo::MakeRunFrames(int frames) {
    std::vector<std::shared_ptr<Mesh>> meshes;
    const Color body(1.0f);
    const Color head(1.0f, 0.97f, 0.92f, 1.0f);
    const Color limbs(0.82f, 0.82f, 0.86f, 1.0f);
    for (int frame = 0; frame < frames; ++frame) {
        // Dividing by the frame count, not by one less, leaves out the pose that would equal frame
        // 0, so the cycle repeats without a doubled frame. With 8 frames, frame 2 is a quarter
        // turn: swing 0.7 radians and almost no bob.
        const float t = 2.0f * PI * static_cast<float>(frame) / static_cast<float>(frames);
        const float swing = 0.7f * std::sin(t);
        // The absolute value makes the body rise twice per cycle, once for each step, and highest
        // when the legs pass each other (swing 0).
        const float bob = 0.04f * std::abs(std::cos(t));
        const Vector3 right(1.0f, 0.0f, 0.0f);
        MeshParts parts;
        const Vector3 hip(0.0f, 0.45f + bob, 0.0f);
        const Vector3 shoulder(0.0f, 0.8f + bob, 0.0f);
        // Legs swing opposite each other about the hip, arms opposite the legs.
        parts.AddBox({-0.09f, 0.24f + bob, 0.0f}, {0.13f, 0.46f, 0.14f}, limbs, glm::angleAxis(swing, right),
                     {-0.09f, hip.y, 0.0f});
        parts.AddBox({0.09f, 0.24f + bob, 0.0f}, {0.13f, 0.46f, 0.14f}, limbs, glm::angleAxis(-swing, right),
                     {0.09f, hip.y, 0.0f});
        // The torso leans by a fixed 0.12 radians about the hip, while the head is placed upright
        // and a little forward to sit over it.
        parts.AddBox({0.0f, 0.64f + bob, 0.0f}, {0.34f, 0.4f, 0.2f}, body, glm::angleAxis(0.12f, right), hip);
        parts.AddBox({0.0f, 0.97f + bob, 0.02f}, {0.24f, 0.24f, 0.24f}, head);
        parts.AddBox({-0.23f, 0.64f + bob, 0.0f}, {0.1f, 0.34f, 0.1f}, limbs, glm::angleAxis(-swing, right),
                     {-0.23f, shoulder.y, 0.0f});
        parts.AddBox({0.23f, 0.64f + bob, 0.0f}, {0.1f, 0.34f, 0.1f}, limbs, glm::angleAxis(swing, right),
                     {0.23f, shoulder.y, 0.0f});
        meshes.push_back(parts.Finish("run_" + std::to_string(frame)));
    }
    return meshes;
}

std::vector<std::shared_ptr<Mesh>> RenderDemo::LoadRunFrames(const std::string& skin, int frames) {
    // The result is all or nothing: an empty list tells Build to fall back to block figures, so a
    // partly loaded clip is never returned.
    if (!AssetDatabase::HasCurrent()) {
        return {};
    }
    // The run's library when there is one, so the demo shares its meshes.
    std::optional<ArtLibrary> own;
    // A library made here lives only until the function returns; the returned shared pointers keep
    // the meshes alive after that.
    if (!ArtLibrary::HasCurrent()) {
        own.emplace(AssetDatabase::Current());
    }
    ArtLibrary& art = own ? *own : ArtLibrary::Current();
    std::vector<std::shared_ptr<Mesh>> meshes;
    for (int frame = 0; frame < frames; ++frame) {
        // Frame numbers are padded to two digits, so frame 3 of the skin Default asks for
        // mesh:figures/Default/run_a_03.
        std::optional<AssetId> id = AssetId::Parse(fmt::format("mesh:figures/{}/run_a_{:02d}", skin, frame));
        Diagnostics problems;
        if (!id) {
            return {};
        }
        std::shared_ptr<Mesh> mesh = art.GetMesh(*id, problems);
        // Diagnostics are new for each frame and the first problem ends the loop, so a missing
        // clip logs one warning rather than one per frame.
        if (!problems.Empty()) {
            Log::Warning("Render demo: {}; using block figures", problems.Entries().front().ToString());
            return {};
        }
        meshes.push_back(std::move(mesh));
    }
    return meshes;
}

RenderDemo& RenderDemo::Build(World& world, const RenderDemoDef& def) {
    // These are the shared settings, not a copy, so the look outlives the demo until someone
    // resets or changes it. Values not assigned here, such as the shadow plane's height, stay as
    // they were.
    RenderSettingsValues& look = RenderSettings::Get();
    look.skyTopColor = Color(0.33f, 0.64f, 1.0f, 1.0f);
    look.skyBottomColor = Color(0.84f, 0.93f, 1.0f, 1.0f);
    // Fog ends in the colour at the bottom of the sky, so the far end of the road fades into the
    // background without an edge.
    look.fogColor = look.skyBottomColor;
    look.fogStartDistance = 50.0f;
    look.fogEndDistance = 150.0f;
    look.ambientSkyColor = Color(0.5f, 0.55f, 0.66f, 1.0f);
    look.ambientGroundColor = Color(0.42f, 0.4f, 0.42f, 1.0f);
    look.shadowColor = Color(0.12f, 0.12f, 0.32f, 0.45f);

    GameObject& root = world.CreateGameObject("RenderDemo");
    RenderDemo& demo = root.AddComponent<RenderDemo>();
    demo._def = def;
    demo._frames =
        def.stubFigures ? std::vector<std::shared_ptr<Mesh>>() : LoadRunFrames(def.skin, def.runFrames);
    // The members below start on frame 0, so runFrames must be at least 1 for this list to have
    // one.
    if (demo._frames.empty()) {
        demo._frames = MakeRunFrames(def.runFrames);
    }
    if (def.stubFigures) {
        for (std::shared_ptr<Mesh>& frame : demo._frames) {
            // One separate triangle mesh per frame, rather than one for all, keeps the number of
            // distinct meshes and so the number of batches the same as with full figures.
            auto stub = std::make_shared<Mesh>(frame->Name());
            stub->SetVertices({{-0.2f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.2f, 0.0f, 0.0f}});
            stub->SetNormals({VECTOR3_UP, VECTOR3_UP, VECTOR3_UP});
            stub->SetIndices({0, 1, 2});
            frame = std::move(stub);
        }
    }

    GameObject& sun = world.CreateGameObject("Sun");
    sun.GetTransform().SetLocalEulerAngles({48.0f, 62.0f, 0.0f});
    sun.AddComponent<Light>().intensity = 0.6f;

    // The road: a long slab with its top at y = 0, kerbs on both sides, ground far below.
    const auto road = MakeMaterial("Road", {0.74f, 0.74f, 0.82f, 1.0f});
    const auto kerb = MakeMaterial("Kerb", {1.0f, 1.0f, 1.0f, 1.0f});
    const auto ground = MakeMaterial("Ground", {0.42f, 0.78f, 0.55f, 1.0f});
    const float roadWidth = 12.0f;
    // The slab is 1 high and centred at -0.5, which puts its top at 0; its length runs from z =
    // -30 to 230. It casts no shadow because it is the surface the shadows fall on.
    AddDrawn(world, "Road", MakeBox({roadWidth, 1.0f, 260.0f}), road, {0.0f, -0.5f, 100.0f}, false);
    const std::shared_ptr<Mesh> kerbMesh = MakeBox({0.5f, 0.3f, 260.0f});
    AddDrawn(world, "KerbLeft", kerbMesh, kerb, {-roadWidth * 0.5f - 0.25f, 0.15f, 100.0f}, true);
    AddDrawn(world, "KerbRight", kerbMesh, kerb, {roadWidth * 0.5f + 0.25f, 0.15f, 100.0f}, true);
    AddDrawn(world, "Ground", MakeBox({400.0f, 1.0f, 400.0f}), ground, {0.0f, -4.5f, 120.0f}, false);

    // Posts along the kerbs: the gates' pillar mesh, scaled down, so they share its shadow batch.
    const std::shared_ptr<Mesh> pillar = MakeBox({0.5f, 3.2f, 0.5f});
    const auto post = MakeMaterial("Post", {1.0f, 0.78f, 0.25f, 1.0f});
    for (int i = 0; i < 14; ++i) {
        const float z = -6.0f + static_cast<float>(i) * 9.0f;
        for (const float x : {-roadWidth * 0.5f - 0.25f, roadWidth * 0.5f + 0.25f}) {
            // Scaled by half, the 3.2 high pillar becomes 1.6 high and spans 0.15 to 1.75. Its
            // foot is sunk into the kerb, whose top is at 0.3.
            AddDrawn(world, "Post", pillar, post, {x, 0.8f + 0.15f, z}, true)
                .GetTransform()
                .SetLocalScale({0.8f, 0.5f, 0.8f});
        }
    }

    // Two gates: a frame over the road and a translucent panel on either side of the middle. The
    // panels of one colour draw after the other colour's (sorting order), so each colour is one
    // draw call however many gates there are.
    const auto frame = MakeMaterial("GateFrame", {1.0f, 1.0f, 1.0f, 1.0f});
    const auto good = MakeMaterial("GateGood", {0.2f, 0.6f, 1.0f, 0.45f}, RenderMode::Transparent);
    const auto bad = MakeMaterial("GateBad", {1.0f, 0.25f, 0.35f, 0.45f}, RenderMode::Transparent);
    // Half a unit wider than the road, so the beam ends flush with the outer faces of the end
    // pillars, which are centred on the road's edges. It rests on the pillar tops at 3.2.
    const std::shared_ptr<Mesh> beam = MakeBox({roadWidth + 0.5f, 0.4f, 0.5f});
    // The width of 5.5 fills the gap between two pillars: centred at x = 3, a panel reaches from
    // 0.25 to 5.75.
    const std::shared_ptr<Mesh> panel = MakeBox({roadWidth * 0.5f - 0.5f, 2.8f, 0.12f});
    for (const float z : {22.0f, 44.0f}) {
        for (const float x : {-roadWidth * 0.5f, 0.0f, roadWidth * 0.5f}) {
            AddDrawn(world, "GatePillar", pillar, frame, {x, 1.6f, z}, true);
        }
        AddDrawn(world, "GateBeam", beam, frame, {0.0f, 3.4f, z}, true);
        AddDrawn(world, "GatePanel", panel, good, {-roadWidth * 0.25f, 1.5f, z}, false);
        AddDrawn(world, "GatePanel", panel, bad, {roadWidth * 0.25f, 1.5f, z}, false)
            .GetComponent<MeshRenderer>()
            ->sortingOrder = 1;
    }

    // The crowds: anchors that run, members as their children.
    const auto blue = MakeMaterial("CrowdPlayer", {0.22f, 0.5f, 1.0f, 1.0f});
    const auto red = MakeMaterial("CrowdEnemy", {1.0f, 0.3f, 0.3f, 1.0f});
    GameObject& player = world.CreateGameObject("PlayerCrowd");
    GameObject& enemy = world.CreateGameObject("EnemyCrowd");
    enemy.GetTransform().SetLocalPosition({0.0f, 0.0f, 14.0f});
    // Figures face +Z, so the half turn makes the whole enemy crowd look back at the player's; the
    // members inherit it as children.
    enemy.GetTransform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
    demo._playerCrowd = &player.GetTransform();
    demo._enemyCrowd = &enemy.GetTransform();
    // Integer division rounds the enemy's share down and the player's crowd takes the remainder:
    // 1000 gives 700 and 300, while 5 gives 4 and 1.
    const int playerCount = def.memberCount - def.memberCount * 3 / 10;
    const float scale = 0.6f;
    demo._members.reserve(static_cast<size_t>(def.memberCount));
    for (int i = 0; i < def.memberCount; ++i) {
        const bool mine = i < playerCount;
        // Each crowd counts from 0 again, so both discs fill from their own centre.
        const int index = mine ? i : i - playerCount;
        GameObject& member =
            AddDrawn(world, "Member", demo._frames[0], mine ? blue : red, BlobPosition(index, 0.17f), true,
                     mine ? &player.GetTransform() : &enemy.GetTransform());
        member.GetTransform().SetLocalScale(Vector3(scale));
        // A stable pseudo-random phase per member so neighbours are not in step.
        const float phase =
            std::fmod(static_cast<float>(i) * 0.618034f, 1.0f) * static_cast<float>(def.runFrames);
        demo._members.push_back({member.GetComponent<MeshFilter>(), phase});
    }

    // The game camera rides behind and above the player's crowd, looking down the road.
    GameObject& camera = world.CreateGameObject("Main Camera");
    // As a child of the player's anchor the camera follows the crowd without any code in Update.
    camera.GetTransform().SetParent(&player.GetTransform(), false);
    camera.GetTransform().SetLocalPosition({0.0f, 10.0f, -13.0f});
    camera.GetTransform().SetLocalEulerAngles({24.0f, 0.0f, 0.0f});
    Camera& view = camera.AddComponent<Camera>();
    view.fieldOfView = 62.0f;
    view.farClipPlane = 300.0f;
    return demo;
}

// Advances both crowds by the time since the last frame, but picks each pose from the absolute
// time, so a pose does not depend on how many updates came before. Transforms and filters are
// tested before use and skipped when null.
void RenderDemo::Update() {
    const float time = Time::CurrentTime();
    const float step = _def.runSpeed * Time::DeltaTime();
    if (Transform* player = _playerCrowd.Get()) {
        player->SetLocalPosition(player->GetLocalPosition() + Vector3(0.0f, 0.0f, step));
    }
    if (Transform* enemy = _enemyCrowd.Get()) {
        // A local position is not turned by the object's own rotation, so the enemy must subtract
        // to come closer. At the default speed the anchors, 14 apart at first, close at 6 units
        // per second and meet after about 2.3 seconds.
        enemy->SetLocalPosition(enemy->GetLocalPosition() - Vector3(0.0f, 0.0f, step));
    }
    const float frames = static_cast<float>(_frames.size());
    for (const Member& member : _members) {
        if (MeshFilter* filter = member.filter.Get()) {
            // The fraction is dropped to choose a frame: at 1 second, 14 frames per second and
            // phase 4.94 the sum is 18.94, which wraps to 2.94 and shows frame 2.
            const float position = std::fmod(time * _def.framesPerSecond + member.phase, frames);
            filter->SetMesh(_frames[static_cast<size_t>(position) % _frames.size()]);
        }
    }
}

} // namespace Engine
