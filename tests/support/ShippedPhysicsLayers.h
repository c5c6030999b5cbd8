#pragma once
// The shipped physics layers (data/physics/layers.json) for a test world: the collision matrix
// into the physics world and the layer names into the engine, as GameSession sets them up. For
// test binaries that define VORNLY_DATA_DIR.
#include "engine/core/Layers.h"
#include "engine/physics/PhysicsWorld.h"

#include <string>

namespace TestSupport {

inline void UseShippedPhysicsLayers(Engine::PhysicsWorld& physics) {
    physics.Layers().LoadFromFile(std::string(VORNLY_DATA_DIR) + "/physics/layers.json");
    for (int layer = 1; layer < Engine::Layers::COUNT; ++layer) {
        Engine::Layers::SetLayerName(layer, physics.Layers().LayerToName(layer));
    }
}

} // namespace TestSupport
