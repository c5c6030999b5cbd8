// Loading glTF through the ArtLibrary: a written mesh comes back, and hostile files each give one
// clear problem and the magenta stand-in.
#include "engine/assets/TempTree.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/GltfWriter.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshPrimitives.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstring>

namespace {

using Engine::AssetId;
using Engine::Diagnostics;
using nlohmann::json;

// Dereferences the parse result without a check, so the text must be a well-formed id. The test
// for a malformed one passes plain text to GetMesh instead.
AssetId Id(const std::string& text) {
    return *AssetId::Parse(text);
}

/// One triangle in an external buffer "tri.bin": three float positions then three u16 indices.
std::string TriangleBuffer() {
    const float positions[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    // The fourth index is padding. Three take 6 bytes, four take 8, and with the 36 bytes of
    // positions the buffer comes to 44, a multiple of four.
    const uint16_t indices[4] = {0, 1, 2, 0};
    std::string bytes(44, '\0');
    std::memcpy(bytes.data(), positions, 36);
    std::memcpy(bytes.data() + 36, indices, 8);
    return bytes;
}

// A JSON Patch "replace" needs its path to exist already, which is why the template carries a uri
// field. The index view covers just 6 of the last 8 bytes and leaves out the padding.
json TriangleGltf(const std::string& uri) {
    return json::parse(R"({
      "asset": {"version": "2.0"},
      "scenes": [{"nodes": [0]}], "nodes": [{"mesh": 0}],
      "meshes": [{"primitives": [{"attributes": {"POSITION": 0}, "indices": 1}]}],
      "accessors": [
        {"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3", "min": [0,0,0], "max": [1,1,0]},
        {"bufferView": 1, "componentType": 5123, "count": 3, "type": "SCALAR"}],
      "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 36}, {"buffer": 0, "byteOffset": 36, "byteLength": 6}],
      "buffers": [{"byteLength": 44, "uri": ""}]
    })")
        .patch(json::array({{{"op", "replace"}, {"path", "/buffers/0/uri"}, {"value", uri}}}));
}

class GltfLoaderTest : public testing::Test {
protected:
    // Returns a value only so that it can run as a member initialiser. The file outside the root
    // is a valid buffer, so a case that points to it, directly or through the link, is refused for
    // where it lies and not for its contents.
    static bool MakeTree(const TestSupport::TempTree& tree) {
        tree.Write("root/meshes/tri.bin", TriangleBuffer());
        tree.Write("outside.bin", TriangleBuffer());
        tree.Link("root/meshes/link.bin", tree / "outside.bin");
        return true;
    }

    void WriteMesh(const std::string& name, const std::string& text) {
        tree.Write("root/meshes/" + name, text);
    }

    // Members are built in the order they are declared, and this test depends on it: the tree, its
    // files, the database over the root, then the library that uses the database. Moving one of
    // them breaks the setup.
    TestSupport::TempTree tree{"gltf"};
    bool made = MakeTree(tree); // before the database looks at the root
    Engine::AssetDatabase assets{std::vector<std::filesystem::path>{tree / "root"}};
    Engine::ArtLibrary art{assets};
};

TEST_F(GltfLoaderTest, WrittenMeshComesBackWithItsColoursAndIsShared) {
    Engine::MeshBuilder builder;
    builder.Append(Engine::MeshPrimitives::Cube(), glm::translate(Engine::Matrix4x4(1.0f), {0, 0.5f, 0}),
                   {0.2f, 0.4f, 0.8f, 1.0f});
    // The scale of -1 mirrors the sphere, so the round trip also covers geometry built with a
    // mirroring transform.
    builder.Append(Engine::MeshPrimitives::Sphere(0.3f, 8, 4),
                   glm::scale(Engine::Matrix4x4(1.0f), {-1, 1, 1}), {1, 0.5f, 0, 1});
    const Engine::Mesh original = builder.Build("thing");
    WriteMesh("thing.gltf", Engine::GltfWriter::Write(original));

    Diagnostics problems;
    const std::shared_ptr<Engine::Mesh> loaded = art.GetMesh(Id("mesh:thing"), problems);
    ASSERT_TRUE(problems.Empty()) << problems.ToString();
    ASSERT_NE(loaded, art.StandInMesh());
    EXPECT_EQ(loaded->Name(), "mesh:thing");
    ASSERT_EQ(loaded->VertexCount(), original.VertexCount());
    EXPECT_EQ(loaded->Indices(), original.Indices());
    for (int i = 0; i < original.VertexCount(); ++i) {
        const auto index = static_cast<size_t>(i);
        // Positions must come back exactly. Normals may differ by rounding, and colours by less
        // than one step of an 8-bit channel.
        EXPECT_EQ(loaded->Vertices()[index], original.Vertices()[index]);
        EXPECT_LT(glm::length(loaded->Normals()[index] - original.Normals()[index]), 1e-5f);
        EXPECT_LT(glm::length(loaded->Colors()[index] - original.Colors()[index]), 1.0f / 255.0f);
    }
    EXPECT_EQ(art.GetMesh(Id("mesh:thing")), loaded) << "a second get must share the first load";
    // Writing the same mesh twice must give the same text, so that unchanged art gives unchanged
    // files.
    EXPECT_EQ(Engine::GltfWriter::Write(original), Engine::GltfWriter::Write(original));
}

TEST_F(GltfLoaderTest, ExternalBufferInsideTheRootIsRead) {
    WriteMesh("tri.gltf", TriangleGltf("tri.bin").dump());
    Diagnostics problems;
    const auto mesh = art.GetMesh(Id("mesh:tri"), problems);
    ASSERT_TRUE(problems.Empty()) << problems.ToString();
    EXPECT_EQ(mesh->TriangleCount(), 1);
    EXPECT_EQ(mesh->Normals().size(), 3u) << "normals are made when the file has none";
}

// Copies the bytes in the host's order, so it gives the little-endian numbers that glTF asks for
// when the host is little-endian too.
std::string Le32(uint32_t value) {
    std::string bytes(4, '\0');
    std::memcpy(bytes.data(), &value, 4);
    return bytes;
}

/// The triangle as a .glb: the JSON chunk, then the buffer as the binary chunk.
std::string TriangleGlb() {
    json document = TriangleGltf("");
    // In a .glb the first buffer has no uri, which tells the loader to take its bytes from the
    // binary chunk.
    document["buffers"][0].erase("uri");
    std::string text = document.dump();
    // Chunks must end on a multiple of four bytes, and the JSON chunk is filled up with spaces so
    // that it still parses: 401 bytes would become 404. The buffer's 44 bytes need no padding.
    text.resize((text.size() + 3) / 4 * 4, ' ');
    const std::string buffer = TriangleBuffer();
    // The file header takes 12 bytes and each of the two chunks has 8 bytes of its own header.
    // This total must match the real length of the file.
    const uint32_t total = static_cast<uint32_t>(12 + 8 + text.size() + 8 + buffer.size());
    return "glTF" + Le32(2) + Le32(total) + Le32(static_cast<uint32_t>(text.size())) + Le32(0x4E4F534A) +
           text + Le32(static_cast<uint32_t>(buffer.size())) + Le32(0x004E4942) + buffer;
}

TEST_F(GltfLoaderTest, BinaryFileIsRead) {
    WriteMesh("tri.glb", TriangleGlb());
    Diagnostics problems;
    const auto mesh = art.GetMesh(Id("mesh:tri"), problems);
    ASSERT_TRUE(problems.Empty()) << problems.ToString();
    EXPECT_EQ(mesh->TriangleCount(), 1);
    EXPECT_EQ(mesh->Vertices()[1], Engine::Vector3(1, 0, 0));
}

// The text is made by a function because the tree's path is known only once the test runs. The
// last member is a part of the message that the problem must contain, so a case cannot pass by
// failing for another reason.
struct Hostile {
    std::string name;
    std::function<std::string(const std::filesystem::path& tree)> text;
    std::string says;
};

// GoogleTest finds this by argument-dependent lookup and prints the case by name.
void PrintTo(const Hostile& hostile, std::ostream* out) {
    *out << hostile.name;
}

class GltfHostileTest : public GltfLoaderTest, public testing::WithParamInterface<Hostile> {};

TEST_P(GltfHostileTest, GivesOneClearProblemAndTheStandIn) {
    WriteMesh("bad.gltf", GetParam().text(tree.Path()));
    Diagnostics problems;
    const auto mesh = art.GetMesh(Id("mesh:bad"), problems);
    EXPECT_EQ(mesh, art.StandInMesh());
    ASSERT_EQ(problems.Count(), 1) << problems.ToString();
    const std::string line = problems.Entries().front().ToString();
    RecordProperty("problem", line);
    // The problem must name the file as well as the fault, so that whoever made the art can find
    // it.
    EXPECT_NE(line.find("meshes/bad.gltf"), std::string::npos) << line;
    EXPECT_NE(line.find(GetParam().says), std::string::npos) << line;

    Diagnostics again;
    EXPECT_EQ(art.GetMesh(Id("mesh:bad"), again), art.StandInMesh());
    EXPECT_EQ(again.Count(), 1) << "a failed id reports the same problem again, without loading again";
}

// Takes the document by value, so each case changes its own copy. The path must exist, or the
// patch throws.
json Patched(json document, const std::string& path, json value) {
    return document.patch(json::array({{{"op", "replace"}, {"path", path}, {"value", std::move(value)}}}));
}

// Each patched case changes one thing in a triangle that otherwise loads. A count of 300 positions
// needs 3600 bytes in a view of 36, an offset of 4000 lies beyond a buffer of 44, and a count of 2
// positions makes index 2 invalid. A declared length of 4400 is more than the 44 bytes in the
// file. The upward path climbs from root/meshes to outside.bin, which exists. The cut-off binary
// gives its length of 12 because its zero bytes would otherwise end the string.
INSTANTIATE_TEST_SUITE_P(
    Files, GltfHostileTest,
    testing::Values(
        Hostile{"UriEscapesUpwards", [](auto&) { return TriangleGltf("../../outside.bin").dump(); },
                "leaves them"},
        Hostile{"UriAbsolute",
                [](const std::filesystem::path& tree) {
                    // Points to a file that exists, so the refusal is about the absolute path and
                    // not about a missing file.
                    return TriangleGltf((tree / "outside.bin").string()).dump();
                },
                "asset roots"},
        Hostile{"UriThroughALinkOut", [](auto&) { return TriangleGltf("link.bin").dump(); }, "leaves them"},
        Hostile{"UriFileScheme", [](auto&) { return TriangleGltf("file:///etc/passwd").dump(); },
                "asset roots"},
        Hostile{"AccessorPastItsView",
                [](auto&) { return Patched(TriangleGltf("tri.bin"), "/accessors/0/count", 300).dump(); },
                "/accessors/0: expected an accessor inside its buffer view"},
        Hostile{
            "ViewPastItsBuffer",
            [](auto&) { return Patched(TriangleGltf("tri.bin"), "/bufferViews/1/byteOffset", 4000).dump(); },
            "a view inside its buffer"},
        Hostile{"IndexOutOfRange",
                [](auto&) { return Patched(TriangleGltf("tri.bin"), "/accessors/0/count", 2).dump(); },
                "indices below the vertex count 2"},
        Hostile{
            "WrongComponentType",
            [](auto&) { return Patched(TriangleGltf("tri.bin"), "/accessors/0/componentType", 5121).dump(); },
            "component type and shape of POSITION"},
        Hostile{"MissingAccessor",
                [](auto&) {
                    // The document has only accessors 0 and 1, so 7 points past the end of the
                    // list.
                    return Patched(TriangleGltf("tri.bin"), "/meshes/0/primitives/0/indices", 7).dump();
                },
                "indices accessor out of bounds"},
        Hostile{"TruncatedBuffer",
                [](auto&) { return Patched(TriangleGltf("tri.bin"), "/buffers/0/byteLength", 4400).dump(); },
                "not a readable glTF"},
        Hostile{"BadJson",
                [](auto&) { return std::string("{\"asset\": {\"version\": \"2.0\"}, \"meshes\": ["); },
                "not a readable glTF"},
        Hostile{"TruncatedBinary", [](auto&) { return std::string("glTF\x02\0\0\0\xff\xff\0\0", 12); },
                "not a readable glTF"},
        Hostile{"NoTriangles", [](auto&) { return std::string(R"({"asset": {"version": "2.0"}})"); },
                "at least one triangle"}),
    [](const testing::TestParamInfo<Hostile>& info) { return info.param.name; });

TEST_F(GltfLoaderTest, MissingFileAndWrongKindAreOneProblemEach) {
    Diagnostics missing;
    EXPECT_EQ(art.GetMesh(Id("mesh:figures/Nobody/run_a_00"), missing), art.StandInMesh());
    EXPECT_EQ(missing.Count(), 1) << missing.ToString();
    Diagnostics wrongKind;
    EXPECT_EQ(art.GetMesh(Id("texture:thing"), wrongKind), art.StandInMesh());
    EXPECT_EQ(wrongKind.Count(), 1) << wrongKind.ToString();
    // This overload takes plain text and no Diagnostics. An id that tries to climb out of its
    // folder still yields a mesh the caller can draw.
    EXPECT_EQ(art.GetMesh(std::string_view("mesh:../x")), art.StandInMesh());
    const Engine::Bounds bounds = art.StandInMesh()->GetBounds();
    EXPECT_NEAR(bounds.min.y, 0.0f, 1e-6f);
    EXPECT_EQ(art.StandInMesh()->Colors().front(), Engine::Color(1, 0, 1, 1));
}

TEST_F(GltfLoaderTest, FileOverTheSizeCapIsNotRead) {
    // The JSON is longer than 64 bytes while the 44-byte buffer is below the limit, so it is the
    // .gltf itself that gets refused. The same file loads under the default limit in the external
    // buffer test.
    assets.SetFileSizeLimit(64);
    WriteMesh("tri.gltf", TriangleGltf("tri.bin").dump());
    Diagnostics problems;
    EXPECT_EQ(art.GetMesh(Id("mesh:tri"), problems), art.StandInMesh());
    EXPECT_EQ(problems.Count(), 1) << problems.ToString();
}

} // namespace
