// The generated art: baked twice it is the same bytes; the figures have the shape the game
// needs; their clip records load and name meshes that load; a designer's file overrides one.
#include "ArtBaker.h"
#include "FigureBaker.h"
#include "PropBaker.h"

#include "engine/assets/TempTree.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/AssetMeshAnimation.h"
#include "engine/render/GltfWriter.h"
#include "engine/render/MeshPrimitives.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>

namespace {

namespace fs = std::filesystem;
using Engine::AssetId;
using Engine::Diagnostics;

// Returns each regular file below root as a map from its path relative to root to its whole
// contents. Relative paths with forward slashes let two trees under different roots be compared
// name by name; directories leave no entry.
std::map<std::string, std::string> Files(const fs::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file()) {
            // Binary mode keeps line endings as they are on disk, and the stream buffer iterators
            // below skip no whitespace, so the strings hold the exact bytes.
            std::ifstream in(entry.path(), std::ios::binary);
            files[fs::relative(entry.path(), root).generic_string()] =
                std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    }
    return files;
}

/// The art baked once for the whole suite (it takes a moment under the sanitizers).
class ArtBakerTest : public testing::Test {
protected:
    // Runs once before the first test of the suite. The tests only read the generated directory
    // and write to siblings of it, so they can run alone or in any order.
    static void SetUpTestSuite() {
        tree = std::make_unique<TestSupport::TempTree>("baker");
        summary = Baker::ArtBaker::Bake(*tree / "generated");
    }
    // Ends the tree with the suite instead of at program exit; after this, Generated() must not be
    // called, because it dereferences the pointer.
    static void TearDownTestSuite() { tree.reset(); }

    static fs::path Generated() { return *tree / "generated"; }

    static inline std::unique_ptr<TestSupport::TempTree> tree;
    static inline Baker::ArtBaker::Summary summary;
};

// Bakes into a fresh directory, since the baker leaves files with equal bytes untouched and a
// second run over the first tree would leave nothing to compare.
TEST_F(ArtBakerTest, SecondBakeWritesTheSameBytes) {
    ASSERT_TRUE(summary.ok);
    const Baker::ArtBaker::Summary again = Baker::ArtBaker::Bake(*tree / "again");
    EXPECT_EQ(again.files, summary.files);
    const auto first = Files(Generated());
    const auto second = Files(*tree / "again");
    // Equal sizes, plus every first name being found in the second map, mean that both bakes wrote
    // the same set of names.
    ASSERT_EQ(first.size(), second.size());
    for (const auto& [name, bytes] : first) {
        const auto other = second.find(name);
        ASSERT_NE(other, second.end()) << name;
        // Comparing inside EXPECT_TRUE keeps a failure from printing two whole binary files; the
        // name is enough to find the culprit.
        EXPECT_TRUE(other->second == bytes) << name << " differs between two bakes";
    }
    // 16u << 20 is 16 * 1,048,576 = 16,777,216 bytes, counted over the first bake.
    EXPECT_LT(summary.bytes, 16u << 20) << "the baked art should stay small";
}

// A plain TEST: the meshes come straight from FigureBaker::Frame, so no baked tree is needed.
TEST(FigureBakerTest, FiguresStandOnTheGroundAboutOneTallFacingForward) {
    ASSERT_GE(Baker::FigureBaker::Skins().size(), 8u);
    EXPECT_EQ(Baker::FigureBaker::Skins().front(), "Default");
    for (const std::string_view name : Baker::FigureBaker::Skins()) {
        const std::string skin(name);
        for (const char* clip : {"idle", "run", "attack", "dance", "fall"}) {
            // Six is the length of the shortest clips, so these indices exist in all five. That
            // makes 5 * 6 = 30 meshes a skin, all of variant a; the later frames of run and dance
            // are not visited.
            for (int frame = 0; frame < 6; ++frame) {
                const Engine::Mesh mesh = Baker::FigureBaker::Frame(skin, clip, 0, frame);
                EXPECT_GE(mesh.TriangleCount(), 200) << skin << " " << clip;
                EXPECT_LE(mesh.TriangleCount(), 400) << skin << " " << clip;
                EXPECT_NEAR(mesh.GetBounds().min.y, 0.0f, 1e-5f) << skin << " " << clip << " floats or sinks";
                // One colour per vertex, which is what lets white body parts and coloured pieces
                // share a mesh.
                EXPECT_EQ(mesh.Colors().size(), mesh.Vertices().size());
            }
        }
        // Proportions are measured on the first idle frame only. The bounds take in every vertex,
        // so hats, helmets and shields count towards the limits too.
        const Engine::Mesh idle = Baker::FigureBaker::Frame(skin, "idle", 0, 0);
        const float height = idle.GetBounds().Size().y;
        EXPECT_GT(height, 0.9f) << skin;
        EXPECT_LT(height, 1.25f) << skin;
        EXPECT_LT(idle.GetBounds().Size().x, 0.7f) << skin;
        // The shoes reach further to the front (+Z) than to the back: the figure faces +Z.
        float front = -1.0f;
        // Both reaches start at -1, so if no vertex lies near the ground the check below compares
        // -1 with -0.97 and fails instead of passing unnoticed.
        float back = -1.0f;
        for (const Engine::Vector3& v : idle.Vertices()) {
            // Only vertices within 0.05 of the ground count, which keeps a nose, backpack or
            // shield from deciding the direction.
            if (v.y < 0.05f) {
                front = std::max(front, v.z);
                back = std::max(back, -v.z);
            }
        }
        // The margin rules out a symmetric foot: shoes from z = -0.08 to 0.16 give 0.16 > 0.11 and
        // pass, while -0.10 to 0.12 gives 0.12 > 0.13 and fails.
        EXPECT_GT(front, back + 0.03f) << skin << " does not face +Z";
    }
}

TEST_F(ArtBakerTest, ClipRecordsLoadAndTheirFramesLoadAsBaked) {
    // The generated directory is the only root, so no other asset can stand in for something the
    // baker failed to write.
    Engine::AssetDatabase assets({Generated()});
    // Registration comes before the first LoadData, which has to know the record's type to read
    // it.
    Engine::AssetMeshAnimation::Register(assets);
    Engine::ArtLibrary art(assets);
    for (const std::string_view name : Baker::FigureBaker::Skins()) {
        const std::string skin(name);
        Diagnostics problems;
        const auto* clips =
            assets.LoadData<Engine::AssetMeshAnimation>(*AssetId::Parse("data:figures/" + skin), problems);
        // Stops the test here, because clips is dereferenced from the next line on.
        ASSERT_NE(clips, nullptr) << problems.ToString();
        EXPECT_EQ(clips->meshsRun.size(), 2u) << skin;
        // Pointers to the five lists avoid copying them and let one loop apply the same rules to
        // every state.
        for (const auto* state : {&clips->meshsIdle, &clips->meshsRun, &clips->meshsAttack,
                                  &clips->meshsDance, &clips->meshsFall}) {
            // An empty list would let the loops below pass without checking anything.
            ASSERT_FALSE(state->empty()) << skin;
            for (const Engine::MeshAnimationArray& variant : *state) {
                EXPECT_GE(variant.meshs.size(), 6u) << skin;
                EXPECT_LE(variant.meshs.size(), 12u) << skin;
                for (const auto& mesh : variant.meshs) {
                    EXPECT_TRUE(mesh.IsSet()) << skin;
                }
            }
        }
    }
    // A baked frame read back is the frame the baker built.
    Diagnostics problems;
    // The name encodes the arguments used below: b is variant 1 and 03 is frame 3, both counted
    // from zero.
    const auto loaded = art.GetMesh(*AssetId::Parse("mesh:figures/Knight/run_b_03"), problems);
    ASSERT_TRUE(problems.Empty()) << problems.ToString();
    const Engine::Mesh built = Baker::FigureBaker::Frame("Knight", "run", 1, 3);
    ASSERT_EQ(loaded->VertexCount(), built.VertexCount());
    // Indices and vertices are compared exactly, with no tolerance, so writing and reading the
    // glTF must not change a single float.
    EXPECT_EQ(loaded->Indices(), built.Indices());
    EXPECT_EQ(loaded->Vertices(), built.Vertices());
    for (const char* prop : {"props/road_tile",
                             "props/gate_frame",
                             "props/gate_panel",
                             "props/gate_side_panel",
                             "props/finish_line",
                             "props/stair_step",
                             "props/boss_arena_floor",
                             "props/tower_column",
                             "props/tower_base",
                             "props/tower_window",
                             "props/arrow",
                             "props/rotor_bar",
                             "props/saw_disc",
                             "props/swatter_flap",
                             "props/hammer",
                             "props/thorns",
                             "props/pit_edge",
                             "props/ramp",
                             "props/wall",
                             "props/pressure_plate_up",
                             "props/pressure_plate_pressed",
                             "props/leader_banner",
                             "props/bridge_planks",
                             "props/lava_surface",
                             "props/lava_pool",
                             "props/road_slab",
                             "props/road_stripe",
                             "props/hammer_frame",
                             "boss/body",
                             "boss/arm_left",
                             "boss/arm_right",
                             "boss/weapon_club",
                             "boss/helmet_horned",
                             "boss/helmet_crown",
                             "boss/helmet_spiked",
                             "boss/shield_round",
                             "boss/shield_square"}) {
        Diagnostics propProblems;
        EXPECT_NE(art.GetMesh(*AssetId::Parse(std::string("mesh:") + prop), propProblems), art.StandInMesh())
            << prop << ": " << propProblems.ToString();
    }
    const Engine::Bounds road = art.GetMesh(std::string_view("mesh:props/road_tile"))->GetBounds();
    EXPECT_NEAR(road.max.y, 0.0f, 0.02f);
    EXPECT_NEAR(road.Size().x, 7.0f, 1e-4f);
    EXPECT_NEAR(road.Size().z, 10.0f, 1e-4f);
    // The bridge deck spans a road-wide gap of one road tile, its walking surface level with the road.
    const Engine::Bounds planks = art.GetMesh(std::string_view("mesh:props/bridge_planks"))->GetBounds();
    EXPECT_NEAR(planks.Size().x, 7.0f, 0.01f);
    EXPECT_NEAR(planks.Size().z, 10.0f, 0.01f);
    // The bounds cover the whole mesh, so these are its highest and lowest points: 0.66 from top
    // to bottom.
    EXPECT_NEAR(planks.max.y, 0.16f, 0.01f);
    EXPECT_NEAR(planks.min.y, -0.5f, 0.01f);
    // The lava sea lies flat on y = 0 at its stated size; a road slab is the road tile's top.
    const Engine::Bounds lava = art.GetMesh(std::string_view("mesh:props/lava_surface"))->GetBounds();
    EXPECT_NEAR(lava.max.y, 0.0f, 0.02f);
    // With the top within 0.02 of zero, a thickness under 0.05 keeps the underside above -0.07.
    EXPECT_LT(lava.Size().y, 0.05f);
    // The expected size comes from the baker's own constants, so resizing the lava there needs no
    // change here.
    EXPECT_NEAR(lava.Size().x, Baker::PropBaker::LAVA_SURFACE_WIDTH, 1e-3f);
    EXPECT_NEAR(lava.Size().z, Baker::PropBaker::LAVA_SURFACE_LENGTH, 1e-3f);
    const Engine::Bounds slab = art.GetMesh(std::string_view("mesh:props/road_slab"))->GetBounds();
    EXPECT_NEAR(slab.max.y, 0.0f, 1e-4f);
    EXPECT_NEAR(slab.Size().x, 1.0f, 1e-4f);
}

TEST_F(ArtBakerTest, DesignersFileOfTheSameIdOverridesTheGeneratedOne) {
    // Goes into a directory of its own, leaving the shared generated art intact, and is written
    // before the database is built over it.
    tree->Write("designers/meshes/figures/Default/run_a_00.gltf",
                Engine::GltfWriter::Write(Engine::MeshPrimitives::Cube()));
    // Order matters: the root listed first wins when both hold the same id.
    Engine::AssetDatabase assets({*tree / "designers", Generated()});
    Engine::ArtLibrary art(assets);
    // A cube has 6 faces of 2 triangles, so 12 cannot be mistaken for a figure frame of 200 or
    // more.
    EXPECT_EQ(art.GetMesh(std::string_view("mesh:figures/Default/run_a_00"))->TriangleCount(), 12);
    // The next frame has no designer's file and must still come from the generated root:
    // overriding works file by file, not by folder.
    EXPECT_GT(art.GetMesh(std::string_view("mesh:figures/Default/run_a_01"))->TriangleCount(), 200);
}

} // namespace

namespace {

// Alpha of pixel (x, y from the top).
int AlphaAt(const Engine::Image& image, int x, int y) {
    // Pixels are four bytes each, row by row, with alpha last. In a 96 wide image, pixel (1, 2) is
    // at (2 * 96 + 1) * 4 + 3 = 775.
    return image
        .rgba[(static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4 + 3];
}

TEST_F(ArtBakerTest, InterfacePicturesLoadAsSpritesWithClearCorners) {
    Engine::AssetDatabase assets({Generated()});
    Engine::ArtLibrary art(assets);
    const std::pair<const char*, int> pictures[] = {
        {"panel", 96}, {"button", 96},       {"circle", 128},  {"bar_back", 64},     {"bar_fill", 64},
        {"coin", 128}, {"key_on", 128},      {"key_off", 128}, {"star_filled", 128}, {"star_empty", 128},
        {"lock", 128}, {"video_badge", 128}, {"gift", 128},    {"chest", 128},       {"suitcase", 128},
    };
    // The number beside each name is the expected width; heights are not checked.
    for (const auto& [name, width] : pictures) {
        SCOPED_TRACE(name);
        Diagnostics problems;
        const auto image = art.GetTexture(*AssetId::Parse(std::string("sprite:ui/") + name), problems);
        ASSERT_TRUE(problems.Empty()) << problems.ToString();
        EXPECT_EQ(image->width, width);
        EXPECT_EQ(AlphaAt(*image, 0, 0), 0); // rounded or round: the corner is clear
        int opaque = 0;
        // Starts at the first alpha byte and steps one pixel at a time. The threshold of 140 is
        // about 0.55 opacity: the grey key at 0.6 (about 153) counts, the empty star's fill at
        // 0.35 (about 89) does not, so its outline has to reach the total.
        for (size_t i = 3; i < image->rgba.size(); i += 4) {
            opaque += image->rgba[i] > 140 ? 1 : 0;
        }
        // Integer division: a 128 x 128 icon needs more than 1638 such pixels, a 64 x 32 bar more
        // than 204.
        EXPECT_GT(opaque, image->width * image->height / 10); // a picture, not a speck
    }
}

} // namespace
