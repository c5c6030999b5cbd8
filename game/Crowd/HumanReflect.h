#pragma once
// The designer fields of a member, shared by the Reflect of Human and of every subclass (a field
// of a base class must be declared on the derived type's builder). Include from sources only.
#include "engine/core/GameObject.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/Crowd/Human.h"
#include "game/Crowd/KillFX.h"

namespace Tavrel {

template <typename T>
void Human::ReflectHuman(Engine::TypeBuilder<T>& type) {
    type.Field("_banner", &Human::_banner)
        .Field("_forceMoveToTarget", &Human::_forceMoveToTarget)
        .Range(0.0f, 1000.0f)
        .Field("_coeffForceToFight", &Human::_coeffForceToFight)
        .Range(0.0f, 1000.0f)
        .Field("_rb", &Human::_rb)
        .Field("_coll", &Human::_coll)
        .Field("_killFX", &Human::_killFX)
        .Field("_oppositKill", &Human::_oppositKill)
        .Field("_isMove", &Human::_isMove)
        .Field("_vibroKill", &Human::_vibroKill)
        .Field("_sphere", &Human::_sphere)
        .Field("_capsule", &Human::_capsule)
        .Field("_render", &Human::_render);
}

} // namespace Tavrel
