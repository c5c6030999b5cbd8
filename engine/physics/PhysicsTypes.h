#pragma once
// RegisterPhysicsTypes: makes the physics components known to data (templates and scenes):
// Rigidbody, SphereCollider, CapsuleCollider, BoxCollider, ConstantForce. Calling it again does
// nothing.

namespace Engine {

void RegisterPhysicsTypes();

} // namespace Engine
