#pragma once
// AnchorBridge: one flap of a button bridge (SwatterButtonBridge): the object that swings and how
// long after the button it starts. Designer values only.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace Tavrel {

struct AnchorBridge {
    Engine::Ref<Engine::GameObject> Anchor;
    float Delay = 0.0f; // seconds

    static void Reflect(Engine::TypeBuilder<AnchorBridge>& type) {
        type.Field("Anchor", &AnchorBridge::Anchor).Field("Delay", &AnchorBridge::Delay).Range(0.0f, 600.0f);
    }
};

} // namespace Tavrel
