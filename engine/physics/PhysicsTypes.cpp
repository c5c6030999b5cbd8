/*
 * Registers the collider, rigid body and constant force components with TypeRegistry, each under
 * its class name.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace Engine {

void RegisterPhysicsTypes() {
    // Registering a type again under the same name does nothing.
    TypeRegistry::RegisterComponent<Rigidbody>("Rigidbody");
    // Data finds a type by this string, so changing it breaks templates and scenes that use the
    // old name.
    TypeRegistry::RegisterComponent<SphereCollider>("SphereCollider");
    TypeRegistry::RegisterComponent<CapsuleCollider>("CapsuleCollider");
    TypeRegistry::RegisterComponent<BoxCollider>("BoxCollider");
    TypeRegistry::RegisterComponent<ConstantForce>("ConstantForce");
}

} // namespace Engine
