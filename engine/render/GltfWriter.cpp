/*
 * Turns one mesh into a complete glTF JSON text. Write passes each vertex array to a Packer, which
 * appends its bytes to a single buffer and records a view and an accessor for it; the accessor's
 * index is what the attributes and the primitive then refer to. The buffer is encoded as base64
 * only when the final document is put together, so every array must be packed before that point.
 * Optional arrays are written only when they match the vertex count.
 */
#include "engine/render/GltfWriter.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Engine {
namespace {

using nlohmann::json;

// glTF takes its component types and buffer targets from the OpenGL enum values, so these numbers
// go into the JSON as they are.
constexpr int FLOAT = 5126;
constexpr int UNSIGNED_BYTE = 5121;
constexpr int UNSIGNED_SHORT = 5123;
constexpr int UNSIGNED_INT = 5125;
constexpr int ARRAY_BUFFER = 34962;
constexpr int ELEMENT_ARRAY_BUFFER = 34963;

// Packs three bytes into 24 bits and emits them as four 6-bit letters, most significant first.
// Missing bytes of the last group count as zero and their letters become '='; the single byte 0xFF
// gives "/w==". Empty input gives an empty string.
std::string Base64(const std::vector<uint8_t>& bytes) {
    static constexpr char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const uint32_t a = bytes[i];
        const uint32_t b = i + 1 < bytes.size() ? bytes[i + 1] : 0;
        const uint32_t c = i + 2 < bytes.size() ? bytes[i + 2] : 0;
        const uint32_t triple = (a << 16) | (b << 8) | c;
        text += ALPHABET[(triple >> 18) & 63];
        text += ALPHABET[(triple >> 12) & 63];
        text += i + 1 < bytes.size() ? ALPHABET[(triple >> 6) & 63] : '=';
        text += i + 2 < bytes.size() ? ALPHABET[triple & 63] : '=';
    }
    return text;
}

/// Builds the one buffer and its views and accessors.
class Packer {
public:
    // Appends the values as they lie in memory and returns the index of the new view. No stride is
    // recorded, so T must be trivially copyable and tightly packed.
    template <typename T>
    int View(const std::vector<T>& values, int target) {
        // glTF wants accessor data aligned to its component size, and 4 covers all the types used
        // here. With 6 bytes in the buffer, two zeros are added and the view starts at 8; the
        // padding belongs to no view's byteLength.
        while (_bytes.size() % 4 != 0) {
            _bytes.push_back(0);
        }
        const size_t offset = _bytes.size();
        const size_t length = values.size() * sizeof(T);
        _bytes.resize(offset + length);
        if (length > 0) {
            std::memcpy(_bytes.data() + offset, values.data(), length);
        }
        views.push_back({{"buffer", 0}, {"byteOffset", offset}, {"byteLength", length}, {"target", target}});
        return static_cast<int>(views.size() - 1);
    }

    // Describes a whole view from its first byte: byteOffset is left out, which glTF reads as 0.
    // `count` is in elements of `type`, not in bytes or components.
    int Accessor(int view, int componentType, size_t count, const char* type, bool normalized = false) {
        json accessor = {
            {"bufferView", view}, {"componentType", componentType}, {"count", count}, {"type", type}};
        if (normalized) {
            accessor["normalized"] = true;
        }
        accessors.push_back(std::move(accessor));
        return static_cast<int>(accessors.size() - 1);
    }

    json Buffer() const {
        return {{"byteLength", _bytes.size()},
                {"uri", "data:application/octet-stream;base64," + Base64(_bytes)}};
    }

    json views = json::array();
    json accessors = json::array();

private:
    std::vector<uint8_t> _bytes;
};

// Clamps before scaling, so that values outside 0 to 1 saturate instead of wrapping in the cast:
// 1.5 gives 255, and 0.5 gives 127.5, which rounds to 128.
uint8_t Byte(float value) {
    return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

} // namespace

std::string GltfWriter::Write(const Mesh& mesh, const std::string& generator) {
    Packer packer;
    json attributes = json::object();
    const size_t count = mesh.Vertices().size();

    const int positions = packer.Accessor(packer.View(mesh.Vertices(), ARRAY_BUFFER), FLOAT, count, "VEC3");
    // glTF requires min and max on the POSITION accessor; an empty mesh reports zeros for both.
    Vector3 low(0.0f);
    Vector3 high(0.0f);
    if (count > 0) {
        // Starts from the first vertex, not the origin; otherwise a mesh spanning x 5 to 7 would
        // report a minimum of 0.
        low = high = mesh.Vertices()[0];
        for (const Vector3& v : mesh.Vertices()) {
            low = glm::min(low, v);
            high = glm::max(high, v);
        }
    }
    packer.accessors[static_cast<size_t>(positions)]["min"] = {low.x, low.y, low.z};
    packer.accessors[static_cast<size_t>(positions)]["max"] = {high.x, high.y, high.z};
    attributes["POSITION"] = positions;

    if (mesh.Normals().size() == count) {
        attributes["NORMAL"] =
            packer.Accessor(packer.View(mesh.Normals(), ARRAY_BUFFER), FLOAT, count, "VEC3");
    }
    // The empty test matters for a mesh without vertices, where 0 == 0 would otherwise add an
    // attribute with no data.
    if (!mesh.Uvs().empty() && mesh.Uvs().size() == count) {
        attributes["TEXCOORD_0"] =
            packer.Accessor(packer.View(mesh.Uvs(), ARRAY_BUFFER), FLOAT, count, "VEC2");
    }
    if (!mesh.Colors().empty() && mesh.Colors().size() == count) {
        std::vector<uint8_t> colors;
        colors.reserve(count * 4);
        for (const Color& c : mesh.Colors()) {
            colors.insert(colors.end(), {Byte(c.x), Byte(c.y), Byte(c.z), Byte(c.w)});
        }
        attributes["COLOR_0"] =
            packer.Accessor(packer.View(colors, ARRAY_BUFFER), UNSIGNED_BYTE, count, "VEC4", true);
    }

    json primitive = {{"attributes", attributes}, {"mode", 4}};
    // With at most 65,535 vertices the highest valid index is 65,534, so the narrowing loses
    // nothing and 65,535, the restart value for unsigned shorts, is never needed. This relies on
    // every index being below the vertex count.
    if (count <= 65535) {
        std::vector<uint16_t> indices(mesh.Indices().begin(), mesh.Indices().end());
        primitive["indices"] = packer.Accessor(packer.View(indices, ELEMENT_ARRAY_BUFFER), UNSIGNED_SHORT,
                                               indices.size(), "SCALAR");
    } else {
        primitive["indices"] = packer.Accessor(packer.View(mesh.Indices(), ELEMENT_ARRAY_BUFFER),
                                               UNSIGNED_INT, mesh.Indices().size(), "SCALAR");
    }

    // The extra braces make one-element arrays, which is why scene, node, mesh and buffer are all
    // referred to as index 0.
    const json document = {
        {"asset", {{"generator", generator}, {"version", "2.0"}}},
        {"scene", 0},
        {"scenes", {{{"nodes", {0}}}}},
        {"nodes", {{{"mesh", 0}, {"name", mesh.Name()}}}},
        {"meshes", {{{"name", mesh.Name()}, {"primitives", {primitive}}}}},
        {"accessors", packer.accessors},
        {"bufferViews", packer.views},
        {"buffers", {packer.Buffer()}},
    };
    return document.dump() + "\n";
}

} // namespace Engine
