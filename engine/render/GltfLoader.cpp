/*
 * Loads a glTF file, JSON or binary, and flattens it into one Mesh. Load reads the bytes, lets
 * tinygltf parse them with file callbacks that are confined to the asset roots, and hands the
 * model to a Reader. Reader walks the node tree, bakes each node's transform into the vertices and
 * appends the primitives to shared arrays; Accessor checks indices, types and byte ranges before a
 * Stream reads the buffer. A problem is reported to the Diagnostics and ends the load without a
 * mesh.
 */
#include "engine/render/GltfLoader.h"

#include "engine/core/VectorMath.h"

#include <fmt/format.h>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <tiny_gltf.h>

#include <cmath>
#include <cstring>
#include <set>
#include <system_error>

namespace Engine {
namespace {

namespace fs = std::filesystem;

/// What the file-system callbacks of tinygltf need: the roots a URI may reach, the database
/// that reads with its size cap, and the first refusal to report.
struct FileAccess {
    const AssetDatabase* assets = nullptr;
    std::vector<fs::path> roots; // canonical
    // Empty until a callback refuses a file; later refusals do not overwrite it, so the message
    // names the first cause.
    std::string refusal;
};

// Compares whole path components, not characters, so /data/assets2 is not inside /data/assets. The
// root itself counts as inside. Both paths must be canonical, or a ".." part would be compared as
// a plain name.
bool IsInside(const fs::path& root, const fs::path& path) {
    auto pathPart = path.begin();
    for (auto rootPart = root.begin(); rootPart != root.end(); ++rootPart, ++pathPart) {
        if (pathPart == path.end() || *pathPart != *rootPart) {
            return false;
        }
    }
    return true;
}

/// The canonical path of `file` when it exists inside a root; otherwise the reason in `why`.
std::optional<fs::path> Contained(const FileAccess& access, const std::string& file, std::string& why) {
    std::error_code error;
    // canonical resolves symbolic links and ".." and fails when the file does not exist, so a link
    // inside a root that points elsewhere is judged by its target.
    const fs::path canonical = fs::canonical(fs::path(file), error);
    if (error) {
        why = fmt::format("expected an existing file inside the asset roots, found \"{}\"", file);
        return std::nullopt;
    }
    for (const fs::path& root : access.roots) {
        if (IsInside(root, canonical)) {
            return canonical;
        }
    }
    why = fmt::format("expected a file inside the asset roots, found \"{}\", which leaves them", file);
    return std::nullopt;
}

// Callback for tinygltf; user is the FileAccess that Load registered. A refused file looks missing
// to the parser, so the real reason is kept in refusal for Load to report.
bool FileExists(const std::string& file, void* user) {
    FileAccess& access = *static_cast<FileAccess*>(user);
    std::string why;
    if (!Contained(access, file, why)) {
        if (access.refusal.empty()) {
            access.refusal = why;
        }
        return false;
    }
    return true;
}

std::string ExpandFilePath(const std::string& file, void*) {
    return file; // never expand variables or commands in a file's URIs
}

// Callback for a file that a URI names, such as an external buffer. On failure the reason goes
// both to the parser's error text and to refusal, which Load prefers.
bool ReadWholeFile(std::vector<unsigned char>* out, std::string* err, const std::string& file, void* user) {
    FileAccess& access = *static_cast<FileAccess*>(user);
    std::string why;
    const std::optional<fs::path> contained = Contained(access, file, why);
    if (!contained) {
        if (access.refusal.empty()) {
            access.refusal = why;
        }
        *err += why + "\n";
        return false;
    }
    // Collected locally because the caller's Diagnostics gets this failure from Load, as one entry
    // made from refusal.
    Diagnostics problems;
    const std::optional<std::string> bytes = access.assets->ReadFile(*contained, problems);
    if (!bytes) {
        const std::string reason =
            problems.Empty() ? "cannot be read" : problems.Entries().front().ToString();
        if (access.refusal.empty()) {
            access.refusal = reason;
        }
        *err += reason + "\n";
        return false;
    }
    out->assign(bytes->begin(), bytes->end());
    return true;
}

bool WriteWholeFile(std::string* err, const std::string&, const std::vector<unsigned char>&, void*) {
    *err += "writing is not allowed\n";
    return false;
}

bool SkipImage(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int,
               void*) {
    return true; // images are not decoded here: textures come through the ImageLoader
}

/// An accessor that has passed every check, ready to read.
struct Stream {
    // Points into a buffer of the tinygltf model, which must outlive the stream.
    const uint8_t* data = nullptr;
    size_t stride = 0;
    size_t count = 0;
    int componentType = 0;
    int components = 0;
    bool normalized = false;

    // Component c of element i as a float. Integers are taken as normalised: a byte of 51 gives 51
    // / 255 = 0.2. Neither argument is checked, so i must be below count and c below components.
    float Float(size_t i, int c) const {
        const uint8_t* at = data + i * stride;
        switch (componentType) {
        case TINYGLTF_COMPONENT_TYPE_FLOAT: {
            float value;
            // Copied rather than cast, as the bytes need not be aligned for a float.
            std::memcpy(&value, at + static_cast<size_t>(c) * 4, 4);
            return value;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
            return static_cast<float>(at[c]) / 255.0f;
        // Only unsigned short is left: for anything but indices, Accessor lets through float,
        // unsigned byte and unsigned short.
        default: {
            uint16_t value;
            std::memcpy(&value, at + static_cast<size_t>(c) * 2, 2);
            return static_cast<float>(value) / 65535.0f;
        }
        }
    }
    // Element i of an index stream, widened to 32 bits. Accessor has limited the type to unsigned
    // byte, short or int, so the last case is the int.
    uint32_t Index(size_t i) const {
        const uint8_t* at = data + i * stride;
        if (componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE) {
            return at[0];
        }
        if (componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT) {
            uint16_t value;
            std::memcpy(&value, at, 2);
            return value;
        }
        uint32_t value;
        std::memcpy(&value, at, 4);
        return value;
    }
};

const char* ShapeName(int type) {
    switch (type) {
    case TINYGLTF_TYPE_SCALAR:
        return "SCALAR";
    case TINYGLTF_TYPE_VEC2:
        return "VEC2";
    case TINYGLTF_TYPE_VEC3:
        return "VEC3";
    case TINYGLTF_TYPE_VEC4:
        return "VEC4";
    default:
        return "a matrix";
    }
}

/// What an attribute may be: its shapes and whether it takes floats, normalised integers or
/// plain unsigned integers (indices).
struct Allowed {
    const char* what;
    std::vector<int> shapes;
    bool floats = true;
    bool normalizedIntegers = false;
    // When set, Accessor ignores the two flags above and accepts unsigned byte, short and int.
    bool indices = false;
};

// Collects the triangles of a model into one set of arrays. Good for a single Read, which moves
// the arrays out; the model and the Diagnostics are held by reference and must outlive it.
class Reader {
public:
    Reader(const tinygltf::Model& model, std::string file, Diagnostics& diagnostics)
        : _model(model), _file(std::move(file)), _diagnostics(diagnostics) {}

    // Only the chosen scene is read, so a mesh that no node of it reaches is left out. Without any
    // scene, each mesh is taken once, untransformed.
    std::optional<Mesh> Read() {
        if (!_model.scenes.empty()) {
            // defaultScene is negative when the file names none; the first scene is used then.
            const int scene = _model.defaultScene >= 0 ? _model.defaultScene : 0;
            if (static_cast<size_t>(scene) >= _model.scenes.size()) {
                return Fail("/scene", "a scene index", fmt::format("{}", scene));
            }
            for (const int node : _model.scenes[static_cast<size_t>(scene)].nodes) {
                if (!Node(node, Matrix4x4(1.0f), 0)) {
                    return std::nullopt;
                }
            }
        } else {
            for (size_t mesh = 0; mesh < _model.meshes.size(); ++mesh) {
                if (!MeshAt(static_cast<int>(mesh), Matrix4x4(1.0f))) {
                    return std::nullopt;
                }
            }
        }
        if (_indices.empty()) {
            return Fail("", "a file with at least one triangle", "none");
        }
        Mesh mesh;
        mesh.SetVertices(std::move(_vertices));
        mesh.SetUvs(std::move(_uvs));
        if (_anyColor) {
            mesh.SetColors(std::move(_colors));
        }
        mesh.SetIndices(std::move(_indices));
        // One primitive without normals is enough to have them all computed anew, since _normals
        // then holds zero placeholders.
        if (_missingNormals) {
            mesh.RecalculateNormals();
        } else {
            mesh.SetNormals(std::move(_normals));
        }
        return mesh;
    }

private:
    // Reports a problem at a JSON pointer in the file. The nullopt it returns converts to
    // whichever optional the caller returns; the bool methods drop it and return false themselves.
    std::nullopt_t Fail(const std::string& pointer, std::string_view expected, std::string_view found) {
        _diagnostics.Error(_file, pointer, expected, found);
        return std::nullopt;
    }

    // Visits a node and then its children, depth first, appending each mesh under the product of
    // the transforms above it. A mesh used by two nodes is appended twice, once per transform.
    bool Node(int index, const Matrix4x4& parent, int depth) {
        const std::string pointer = fmt::format("/nodes/{}", index);
        if (index < 0 || static_cast<size_t>(index) >= _model.nodes.size()) {
            Fail(pointer, "a node index", fmt::format("{}", index));
            return false;
        }
        // Also ends a cycle of nodes, which would otherwise recurse without end. Roots have depth
        // 0, so a chain of exactly MAX_NODE_DEPTH nodes still passes.
        if (depth >= GltfLoader::MAX_NODE_DEPTH) {
            Fail(pointer, fmt::format("a node tree at most {} deep", GltfLoader::MAX_NODE_DEPTH),
                 "a deeper one");
            return false;
        }
        const tinygltf::Node& node = _model.nodes[static_cast<size_t>(index)];
        Matrix4x4 local(1.0f);
        if (node.matrix.size() == 16) {
            // Both glTF and glm store matrices column by column, so the numbers copy straight
            // across.
            for (int i = 0; i < 16; ++i) {
                glm::value_ptr(local)[i] = static_cast<float>(node.matrix[static_cast<size_t>(i)]);
            }
        } else {
            if (node.translation.size() == 3) {
                local = glm::translate(local, Vector3(static_cast<float>(node.translation[0]),
                                                      static_cast<float>(node.translation[1]),
                                                      static_cast<float>(node.translation[2])));
            }
            if (node.rotation.size() == 4) {
                // glTF stores x, y, z, w, while this constructor takes w first.
                const Quaternion rotation(
                    static_cast<float>(node.rotation[3]), static_cast<float>(node.rotation[0]),
                    static_cast<float>(node.rotation[1]), static_cast<float>(node.rotation[2]));
                // Translation, rotation and scale are multiplied in that order, so a point is
                // scaled first and moved last.
                local = local * glm::mat4_cast(glm::normalize(rotation));
            }
            if (node.scale.size() == 3) {
                local = glm::scale(local, Vector3(static_cast<float>(node.scale[0]),
                                                  static_cast<float>(node.scale[1]),
                                                  static_cast<float>(node.scale[2])));
            }
        }
        const Matrix4x4 world = parent * local;
        // Checked on the product, because finite factors can overflow: two nested scales of 1e30
        // exceed a float.
        for (int i = 0; i < 16; ++i) {
            if (!std::isfinite(glm::value_ptr(world)[i])) {
                Fail(pointer, "a finite transform", "a non-finite number");
                return false;
            }
        }
        if (node.mesh >= 0 && !MeshAt(node.mesh, world)) {
            return false;
        }
        for (const int child : node.children) {
            if (!Node(child, world, depth + 1)) {
                return false;
            }
        }
        return true;
    }

    bool MeshAt(int index, const Matrix4x4& transform) {
        // A negative index becomes a huge size_t and fails the same test.
        if (static_cast<size_t>(index) >= _model.meshes.size()) {
            Fail(fmt::format("/meshes/{}", index), "a mesh index", fmt::format("{}", index));
            return false;
        }
        const tinygltf::Mesh& mesh = _model.meshes[static_cast<size_t>(index)];
        for (size_t p = 0; p < mesh.primitives.size(); ++p) {
            if (!Primitive(mesh.primitives[p], fmt::format("/meshes/{}/primitives/{}", index, p),
                           transform)) {
                return false;
            }
        }
        return true;
    }

    // Checks an accessor with its buffer view and buffer, then returns a Stream over the bytes.
    // The checks build on each other: sizes are computed only from a type that passed, and the
    // data pointer only from offsets known to lie in the buffer. pointer names the place that
    // refers to the accessor and is used when the index itself is bad.
    std::optional<Stream> Accessor(int index, const std::string& pointer, const Allowed& allowed) {
        const std::string at = fmt::format("/accessors/{}", index);
        if (index < 0 || static_cast<size_t>(index) >= _model.accessors.size()) {
            return Fail(pointer, fmt::format("an accessor index for {}", allowed.what),
                        fmt::format("{}", index));
        }
        const tinygltf::Accessor& accessor = _model.accessors[static_cast<size_t>(index)];
        if (accessor.sparse.isSparse) {
            return Fail(at, "a dense accessor", "a sparse one");
        }
        const bool shapeOk =
            std::find(allowed.shapes.begin(), allowed.shapes.end(), accessor.type) != allowed.shapes.end();
        const int type = accessor.componentType;
        bool componentOk = false;
        if (allowed.indices) {
            componentOk = type == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE ||
                          type == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT ||
                          type == TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT;
        } else {
            // Integer attributes must carry the normalized flag, because Float divides them by
            // their maximum.
            componentOk = (allowed.floats && type == TINYGLTF_COMPONENT_TYPE_FLOAT) ||
                          (allowed.normalizedIntegers && accessor.normalized &&
                           (type == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE ||
                            type == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT));
        }
        if (!shapeOk || !componentOk) {
            return Fail(at, fmt::format("the component type and shape of {}", allowed.what),
                        fmt::format("component type {} {}{}", type, ShapeName(accessor.type),
                                    accessor.normalized ? " normalized" : ""));
        }
        if (accessor.count > GltfLoader::MAX_VERTICES * 3) {
            return Fail(at, "a count the loader accepts", fmt::format("{}", accessor.count));
        }
        if (accessor.bufferView < 0 ||
            static_cast<size_t>(accessor.bufferView) >= _model.bufferViews.size()) {
            return Fail(at + "/bufferView", "a buffer view index", fmt::format("{}", accessor.bufferView));
        }
        const tinygltf::BufferView& view = _model.bufferViews[static_cast<size_t>(accessor.bufferView)];
        const std::string viewAt = fmt::format("/bufferViews/{}", accessor.bufferView);
        if (view.buffer < 0 || static_cast<size_t>(view.buffer) >= _model.buffers.size()) {
            return Fail(viewAt + "/buffer", "a buffer index", fmt::format("{}", view.buffer));
        }
        const std::vector<unsigned char>& buffer = _model.buffers[static_cast<size_t>(view.buffer)].data;
        // The offset is tested first, since the subtraction would wrap if it were past the end.
        if (view.byteOffset > buffer.size() || view.byteLength > buffer.size() - view.byteOffset) {
            return Fail(viewAt, "a view inside its buffer",
                        fmt::format("bytes {}+{} of a buffer of {}", view.byteOffset, view.byteLength,
                                    buffer.size()));
        }
        const int componentSize = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(type));
        const int components = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(accessor.type));
        const size_t element = static_cast<size_t>(componentSize) * static_cast<size_t>(components);
        // A stride of 0 means tightly packed: a VEC3 of floats gives 3 * 4 = 12 bytes.
        const size_t stride = view.byteStride == 0 ? element : view.byteStride;
        if (stride < element || stride > 252) {
            return Fail(viewAt + "/byteStride", fmt::format("a stride of {} to 252 bytes", element),
                        fmt::format("{}", stride));
        }
        // count is capped above and stride is small, so none of this can overflow.
        const uint64_t end =
            accessor.count == 0
                ? accessor.byteOffset
                : uint64_t(accessor.byteOffset) + uint64_t(stride) * (uint64_t(accessor.count) - 1) + element;
        // The last element needs only its own bytes, not a whole stride: three 12-byte elements at
        // stride 16 end at 2 * 16 + 12 = 44, not 48. An empty accessor needs only its offset to
        // fit.
        if (accessor.byteOffset > view.byteLength || end > view.byteLength) {
            return Fail(
                at, "an accessor inside its buffer view",
                fmt::format("bytes {} to {} of a view of {}", accessor.byteOffset, end, view.byteLength));
        }
        Stream stream;
        stream.data = buffer.data() + view.byteOffset + accessor.byteOffset;
        stream.stride = stride;
        stream.count = accessor.count;
        stream.componentType = type;
        stream.components = components;
        stream.normalized = accessor.normalized;
        return stream;
    }

    // Looks an attribute up by name. A count of 0 skips the length test, as for POSITION, whose
    // length is the one the others must match. An absent attribute and a faulty one both give
    // nullopt; only the faulty one adds to the Diagnostics, which is how Primitive tells them
    // apart.
    std::optional<Stream> Attribute(const tinygltf::Primitive& primitive, const char* name,
                                    const std::string& pointer, const Allowed& allowed, size_t count) {
        const auto found = primitive.attributes.find(name);
        if (found == primitive.attributes.end()) {
            return std::nullopt;
        }
        std::optional<Stream> stream = Accessor(found->second, pointer + "/attributes/" + name, allowed);
        if (stream && count != 0 && stream->count != count) {
            Fail(pointer + "/attributes/" + name, fmt::format("{} values, one per vertex", count),
                 fmt::format("{}", stream->count));
            return std::nullopt;
        }
        return stream;
    }

    // Appends one triangle list to the shared arrays. Vertices pushed before a fault stay there,
    // but Read then returns before it builds a mesh from them.
    bool Primitive(const tinygltf::Primitive& primitive, const std::string& pointer,
                   const Matrix4x4& transform) {
        if (primitive.mode != TINYGLTF_MODE_TRIANGLES) {
            Fail(pointer + "/mode", "triangles (4)", fmt::format("{}", primitive.mode));
            return false;
        }
        if (primitive.attributes.find("POSITION") == primitive.attributes.end()) {
            Fail(pointer + "/attributes", "a POSITION attribute", "none");
            return false;
        }
        const size_t problemsBefore = static_cast<size_t>(_diagnostics.Count());
        const std::optional<Stream> positions =
            Attribute(primitive, "POSITION", pointer, {"POSITION", {TINYGLTF_TYPE_VEC3}}, 0);
        if (!positions) {
            return false;
        }
        const size_t count = positions->count;
        const std::optional<Stream> normals =
            Attribute(primitive, "NORMAL", pointer, {"NORMAL", {TINYGLTF_TYPE_VEC3}}, count);
        const std::optional<Stream> uvs = Attribute(primitive, "TEXCOORD_0", pointer,
                                                    {"TEXCOORD_0", {TINYGLTF_TYPE_VEC2}, true, true}, count);
        const std::optional<Stream> colors =
            Attribute(primitive, "COLOR_0", pointer,
                      {"COLOR_0", {TINYGLTF_TYPE_VEC3, TINYGLTF_TYPE_VEC4}, true, true}, count);
        std::optional<Stream> indices;
        if (primitive.indices >= 0) {
            indices = Accessor(primitive.indices, pointer + "/indices",
                               {"indices", {TINYGLTF_TYPE_SCALAR}, false, false, true});
        }
        if (static_cast<size_t>(_diagnostics.Count()) != problemsBefore) {
            return false;
        }
        // Without indices the vertices form triangles in order: 0, 1, 2, then 3, 4, 5.
        const size_t indexCount = indices ? indices->count : count;
        if (indexCount % 3 != 0) {
            Fail(pointer + "/indices", "indices in threes", fmt::format("{}", indexCount));
            return false;
        }
        // Totals over the whole file, tested before anything is appended; a mesh used by several
        // nodes counts each time.
        if (_vertices.size() + count > GltfLoader::MAX_VERTICES ||
            _indices.size() + indexCount > GltfLoader::MAX_INDICES) {
            Fail(pointer,
                 fmt::format("at most {} vertices and {} indices in all", GltfLoader::MAX_VERTICES,
                             GltfLoader::MAX_INDICES),
                 "more");
            return false;
        }

        // Indices in the file count from the primitive's own first vertex; after 24 earlier
        // vertices, its index 2 becomes 26.
        const uint32_t first = static_cast<uint32_t>(_vertices.size());
        // The inverse transpose keeps normals perpendicular under uneven scale: with x scaled by
        // 2, (1, 1, 0) becomes (0.5, 1, 0) before it is normalised.
        const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(transform));
        for (size_t i = 0; i < count; ++i) {
            const Vector3 p(positions->Float(i, 0), positions->Float(i, 1), positions->Float(i, 2));
            if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
                Fail(pointer + "/attributes/POSITION", "finite positions",
                     fmt::format("a non-finite one at {}", i));
                return false;
            }
            _vertices.push_back(Vector3(transform * Vector4(p, 1.0f)));
            if (normals) {
                const Vector3 n(normals->Float(i, 0), normals->Float(i, 1), normals->Float(i, 2));
                _normals.push_back(VectorMath::Normalize(normalMatrix * n));
            } else {
                // The placeholder pushed below keeps _normals in step with _vertices.
                _missingNormals = true;
                _normals.emplace_back(0.0f);
            }
            _uvs.push_back(uvs ? Vector2(uvs->Float(i, 0), uvs->Float(i, 1)) : Vector2(0.0f));
            if (colors) {
                _anyColor = true;
                _colors.emplace_back(colors->Float(i, 0), colors->Float(i, 1), colors->Float(i, 2),
                                     colors->components == 4 ? colors->Float(i, 3) : 1.0f);
            } else {
                // White for primitives without colours, so that the array still fits if another
                // primitive has them.
                _colors.emplace_back(1.0f);
            }
        }
        // A negative determinant flips the winding, so corners 1 and 2 are swapped: 0, 1, 2 is
        // stored as 0, 2, 1 and the face keeps its side.
        const bool mirrored = glm::determinant(glm::mat3(transform)) < 0.0f;
        for (size_t i = 0; i < indexCount; i += 3) {
            uint32_t corner[3];
            for (size_t k = 0; k < 3; ++k) {
                corner[k] = indices ? indices->Index(i + k) : static_cast<uint32_t>(i + k);
                // Tested against this primitive's count, before first is added, so that an index
                // cannot reach another primitive's vertices.
                if (corner[k] >= count) {
                    Fail(pointer + "/indices", fmt::format("indices below the vertex count {}", count),
                         fmt::format("{} at {}", corner[k], i + k));
                    return false;
                }
            }
            _indices.push_back(first + corner[0]);
            _indices.push_back(first + corner[mirrored ? 2 : 1]);
            _indices.push_back(first + corner[mirrored ? 1 : 2]);
        }
        return true;
    }

    const tinygltf::Model& _model;
    std::string _file;
    Diagnostics& _diagnostics;
    // The four vertex arrays grow together, one entry per vertex, whether or not the primitive has
    // the attribute.
    std::vector<Vector3> _vertices;
    std::vector<Vector3> _normals;
    std::vector<Vector2> _uvs;
    std::vector<Color> _colors;
    std::vector<uint32_t> _indices;
    bool _missingNormals = false;
    bool _anyColor = false;
};

/// The first line of a tinygltf message, without its trailing newline.
std::string FirstLine(const std::string& text) {
    const size_t end = text.find('\n');
    return end == std::string::npos ? text : text.substr(0, end);
}

} // namespace

std::optional<Mesh> GltfLoader::Load(const fs::path& file, const AssetDatabase& assets,
                                     Diagnostics& diagnostics) {
    const std::string shown = file.generic_string();
    const std::optional<std::string> bytes = assets.ReadFile(file, diagnostics);
    if (!bytes) {
        return std::nullopt;
    }
    // The parser takes the length as unsigned int; a larger one would be cut short.
    if (bytes->size() > 0xFFFFFFFFu) {
        diagnostics.Error(shown, "", "is too large for a glTF file");
        return std::nullopt;
    }
    FileAccess access;
    access.assets = &assets;
    for (int i = 0; i < assets.Roots().Count(); ++i) {
        std::error_code error;
        // Contained compares against canonical paths, so the roots must be canonical too. A root
        // that cannot be resolved is left out, and a URI that leads only there is refused.
        fs::path root = fs::canonical(assets.Roots().Root(i), error);
        if (!error) {
            access.roots.push_back(std::move(root));
        }
    }

    tinygltf::TinyGLTF parser;
    // The parser keeps a pointer to access, which therefore has to live until parsing ends.
    parser.SetFsCallbacks({&FileExists, &ExpandFilePath, &ReadWholeFile, &WriteWholeFile, &access});
    parser.SetImageLoader(&SkipImage, nullptr);
    tinygltf::Model model;
    std::string error;
    std::string warning;
    const std::string baseDirectory = file.parent_path().string();
    bool loaded = false;
    try {
        // Binary glTF begins with these four bytes; other input, including anything shorter, is
        // parsed as JSON.
        if (bytes->size() >= 4 && bytes->compare(0, 4, "glTF") == 0) {
            loaded = parser.LoadBinaryFromMemory(&model, &error, &warning,
                                                 reinterpret_cast<const unsigned char*>(bytes->data()),
                                                 static_cast<unsigned int>(bytes->size()), baseDirectory);
        } else {
            loaded = parser.LoadASCIIFromString(&model, &error, &warning, bytes->data(),
                                                static_cast<unsigned int>(bytes->size()), baseDirectory);
        }
    } catch (const std::exception& exception) {
        error = exception.what();
        loaded = false;
    }
    // Tested before loaded: the parser may carry on after a refused file, and when it fails, its
    // own message is less exact.
    if (!access.refusal.empty()) {
        diagnostics.Error(shown, "", access.refusal);
        return std::nullopt;
    }
    if (!loaded) {
        diagnostics.Error(shown, "",
                          fmt::format("is not a readable glTF file ({})",
                                      error.empty() ? "no reason given" : FirstLine(error)));
        return std::nullopt;
    }
    return Reader(model, shown, diagnostics).Read();
}

} // namespace Engine
