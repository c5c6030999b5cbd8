#include "engine/render/MeshFilter.h"

namespace Engine {

void MeshFilter::Reflect(TypeBuilder<MeshFilter>& /*type*/) {
    // The mesh is set by code for now; a mesh asset id field comes with the mesh library.
}

} // namespace Engine
