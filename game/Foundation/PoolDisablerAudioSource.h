#pragma once
// PoolDisablerAudioSource: a timer on short-lived templates that puts a finished sound (or another behaviour)
// back into PoolManager's behaviour stack a while after it is enabled (default 3 s of game
// time), which deactivates that component's object. The timer rules are TimedPutAway's;
// `_selfComponent` (a behaviour component (a sound source)) goes to PoolManager::SetBehaviour.
#include "engine/core/TypeInfo.h"
#include "game/Foundation/TimedPutAway.h"

namespace MyUtilites {

class PoolDisablerAudioSource final : public TimedPutAway {
public:
    PoolDisablerAudioSource() : TimedPutAway("PoolDisablerAudioSource", 3.0f) {}

    static void Reflect(Engine::TypeBuilder<PoolDisablerAudioSource>& type);

protected:
    void PutAway(Engine::Component& component) override;
};

} // namespace MyUtilites
