#include "game/Track/Arrow.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/Crowd/Human.h"

namespace Tavrel {

void Arrow::Init(Human* target) {
    _target = Engine::Ref<Human>(target);
}

void Arrow::Reflect(Engine::TypeBuilder<Arrow>& type) {
    type.Field("_percentToKillHuman", &Arrow::_percentToKillHuman)
        .Range(0.0f, 1.0f)
        .Field("_speed", &Arrow::_speed)
        .Range(0.0f, 10.0f)
        .Field("_isDamage", &Arrow::_isDamage)
        .Field("_coll", &Arrow::_coll)
        .Field("_renderObject", &Arrow::_renderObject)
        .Field("_impactFX", &Arrow::_impactFX);
}

} // namespace Tavrel
