#pragma once
// HammerFX: an effect under a hammer (its shadow on the road, a dust ring). When it first runs it
// stands under its `sender` (the hammer's head or pivot): its position becomes (sender x, own y,
// sender z). Without a sender it stays where the template put it. Main thread only.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace Engine {
class GameObject;
}

namespace Tavrel {

class HammerFX final : public Engine::Component {
public:
    Engine::GameObject* Sender() const { return sender.Get(); }

    void Start() override;

    static void Reflect(Engine::TypeBuilder<HammerFX>& type) { type.Field("sender", &HammerFX::sender); }

    /// Designer value, optional.
    Engine::Ref<Engine::GameObject> sender;
};

} // namespace Tavrel
