#pragma once
// FinishLine: the stand-in finale of both level templates until the stair and the boss arena
// exist. Its trigger volume spans the road; when the first collider on layer "PLAYER" enters it
// while it is enabled, it emits "WIN" once and then disables itself and the volume. Main thread
// only.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/Collider.h"

namespace Tavrel {

class FinishLine final : public Engine::Component {
public:
    /// True once the line has emitted "WIN".
    bool DidFinish() const { return _didFinish; }

    /// `_coll` defaults to the collider on the line's own object.
    void Awake() override;
    void OnTriggerEnter(Engine::Collider& other) override;

    static void Reflect(Engine::TypeBuilder<FinishLine>& type) { type.Field("_coll", &FinishLine::_coll); }

private:
    Engine::Ref<Engine::Collider> _coll;
    bool _didFinish = false;
};

} // namespace Tavrel
