#pragma once
// TriggerSelectNextDataGate: the trigger on the road tile that ends a short chunk (which has no
// enemies). When a collider on layer "PLAYER" enters its enabled volume it emits
// "SELECT_NEXT_DATAGATE" once and disables the volume; the level then moves on past the chunk.
// Main thread only.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/Collider.h"

namespace Tavrel {

class TriggerSelectNextDataGate final : public Engine::Component {
public:
    /// `_coll` defaults to the collider on the trigger's own object.
    void Awake() override;
    void OnTriggerEnter(Engine::Collider& other) override;

    static void Reflect(Engine::TypeBuilder<TriggerSelectNextDataGate>& type) {
        type.Field("_coll", &TriggerSelectNextDataGate::_coll);
    }

private:
    Engine::Ref<Engine::Collider> _coll;
};

} // namespace Tavrel
