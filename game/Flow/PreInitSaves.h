#pragma once
// PreInitSaves: resets the forward speed for every level. While enabled it listens to
// "LEVEL_DID_LOAD"; on each level load it sets Saves::MoveSpeedZ to the tuning curve SpeedZ at
// the levels won (Saves::LevelCompleteSum) and then emits "UPDATE_CONSTANTS" (no argument), on
// which the steering rereads its constants. Main thread only.
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "game/Foundation/EventArg.h"

namespace Tavrel {

class PreInitSaves final : public Engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    /// The "LEVEL_DID_LOAD" handler.
    void OnLevelDidLoad(const EventArg& data);

    static void Reflect(Engine::TypeBuilder<PreInitSaves>& /*type*/) {}
};

} // namespace Tavrel
