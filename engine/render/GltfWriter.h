#pragma once
// GltfWriter: a Mesh as one self-contained glTF 2.0 file (.gltf text with its buffer embedded as a
// base64 data: URI), for the asset baker and for tools that save meshes built at run time.
//
// The file holds one scene with one node and one mesh of one triangle primitive: POSITION and
// NORMAL (float), TEXCOORD_0 (float) when the mesh has texture coordinates, COLOR_0 (normalised
// unsigned bytes, RGBA) when it has colours, and indices as unsigned shorts (or unsigned ints
// past 65,535 vertices). The output is deterministic: the same mesh gives the same bytes (keys
// sorted, no time stamps, shortest round-trip number format). Any thread.
#include "engine/render/Mesh.h"

#include <string>

namespace Engine {

class GltfWriter {
public:
    /// The glTF text of `mesh`; `generator` goes into asset.generator.
    static std::string Write(const Mesh& mesh, const std::string& generator = "vornly");
};

} // namespace Engine
