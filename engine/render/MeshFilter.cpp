/*
 * Registers the private mesh pointer for reflection under the name "mesh".
 */
#include "engine/render/MeshFilter.h"

#include "engine/render/ArtLibrary.h"

namespace Engine {

void MeshFilter::Reflect(TypeBuilder<MeshFilter>& type) {
    type.Field("mesh", &MeshFilter::_mesh);
}

} // namespace Engine
