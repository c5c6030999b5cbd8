/*
 * Registers the render components by name with the type registry, once however often it is called.
 */
#include "engine/render/RenderTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

namespace Engine {

void RegisterRenderTypes() {
    // One name stands for the whole set, so MeshRenderer must not be registered anywhere else
    // first, or the other four would be left out.
    if (TypeRegistry::Find("MeshRenderer") != nullptr) {
        return; // registered already (tests may call it more than once)
    }
    TypeRegistry::RegisterComponent<MeshFilter>("MeshFilter");
    TypeRegistry::RegisterComponent<MeshRenderer>("MeshRenderer");
    TypeRegistry::RegisterComponent<Camera>("Camera");
    TypeRegistry::RegisterComponent<Light>("Light");
    TypeRegistry::RegisterComponent<ParticleSystem>("ParticleSystem");
}

} // namespace Engine
