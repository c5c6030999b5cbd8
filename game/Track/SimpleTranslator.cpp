/*
 * Slides a rigid body between two local points as the base class advances. PerformTransform eases
 * the position, turns the resulting point into world space, moves the body there and passes the
 * same displacement to the platform, if there is one.
 */
#include "game/Track/SimpleTranslator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/Track/Platform.h"

namespace Tavrel {

void SimpleTranslator::Reflect(Engine::TypeBuilder<SimpleTranslator>& type) {
    ReflectTransformer(type);
    // Points beyond a few kilometres are a typing slip, and far beyond the physics world.
    type.Field("rigidbody", &SimpleTranslator::rigidbody)
        .Field("start", &SimpleTranslator::start)
        .Range(-10000.0f, 10000.0f)
        .Field("end", &SimpleTranslator::end)
        .Range(-10000.0f, 10000.0f);
}

SimpleTranslator::SimpleTranslator(const SimpleTranslator& other)
    : SimpleTransformer(other), rigidbody(other.rigidbody), start(other.start), end(other.end) {}

void SimpleTranslator::PerformTransform(float position) {
    Engine::Rigidbody* body = rigidbody.Get();
    if (body == nullptr) {
        if (!_warnedNoBody) {
            _warnedNoBody = true;
            Engine::Log::Warning(
                "SimpleTranslator on '{}': no rigid body to move (rigidbody is unset or gone)",
                GetGameObject().GetName());
        }
        return;
    }
    const float share = Eased(position);
    // With the default points and a share of 0.25 the local z is -1 + 2 * 0.25 = -0.5. The
    // conversion runs each step, so the path follows the translator's object.
    const Engine::Vector3 target = GetTransform().TransformPoint(start + (end - start) * share);
    // Read before MovePosition, so the displacement runs from where the body stands now to the new
    // target.
    const Engine::Vector3 before = body->GetPosition();
    body->MovePosition(target);
    if (Platform* platform = GetPlatform()) {
        platform->MoveCharacterController(target - before);
    }
}

void SimpleTranslator::CheckData(Engine::DataCheck& check) const {
    SimpleTransformer::CheckData(check);
    if (rigidbody.Get() == nullptr) {
        check.Warning("rigidbody", "a Rigidbody to move", "none");
    }
}

} // namespace Tavrel
