#pragma once
// GltfLoader: reads a glTF 2.0 file (.gltf text or .glb binary, told apart by the first bytes)
// into one Mesh, treating the file as hostile input.
//
// What is merged: every triangle primitive of every node of the file's scene (the default scene,
// else the first), each moved by its node's world transform (matrix or translation, rotation,
// scale, down the node tree); a file without scenes gives each of its meshes once, untransformed.
// Attributes read: POSITION (float VEC3, required), NORMAL (float VEC3; recomputed when any
// primitive lacks it), TEXCOORD_0 (VEC2, float or normalised unsigned byte/short), COLOR_0 (VEC3
// or VEC4, float or normalised unsigned byte/short; white where a primitive has none). Materials,
// textures, skins and animations are ignored; images are never decoded.
//
// Safety rules, each a refusal with one problem ("file: /accessors/2: expected ..., found ..."):
// - the file, and every external buffer, is read through AssetDatabase::ReadFile (its size cap);
// - an external URI (buffer or image) is followed only when its canonical path lies inside one of
//   the database's asset roots; data: URIs are decoded in place; no environment expansion;
// - every accessor's buffer view and buffer exist, the accessor's bytes (offset, stride, count)
//   lie inside its view and the view inside its buffer, and its component type and shape are the
//   ones the attribute allows; sparse accessors are refused;
// - every index is below its primitive's vertex count, index counts come in threes, and the
//   merged mesh stays within MAX_VERTICES and MAX_INDICES;
// - non-finite numbers and node trees deeper than MAX_NODE_DEPTH are refused.
// Main thread (the AssetDatabase is main thread only).
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Diagnostics.h"
#include "engine/render/Mesh.h"

#include <cstddef>
#include <filesystem>
#include <optional>

namespace Engine {

class GltfLoader {
public:
    /// Most vertices in one merged mesh.
    static constexpr size_t MAX_VERTICES = size_t(1) << 20;
    /// Most indices in one merged mesh (a third of that in triangles).
    static constexpr size_t MAX_INDICES = size_t(3) << 20;
    /// Deepest node tree followed.
    static constexpr int MAX_NODE_DEPTH = 32;

    /// The mesh of `file` (a path inside one of `assets`' roots), or nullopt with the reason in
    /// `diagnostics` (under the file's name).
    static std::optional<Mesh> Load(const std::filesystem::path& file, const AssetDatabase& assets,
                                    Diagnostics& diagnostics);
};

} // namespace Engine
