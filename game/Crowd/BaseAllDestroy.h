#pragma once
// BaseAllDestroy: the end-of-crowd component of a crowd template. The crowd starts it once, in
// the physics step in which its last member was removed; the subclass's routine announces the
// end with its own timing and destroys the crowd's object (PlayerAllDestroy, EnemyAllDestroy,
// BossAllDestroy, ShieldAllDestroy).
//
// Sits on the crowd's own object; inert until AllHumanDestroy. Main thread only.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

#include <functional>

namespace Tavrel {

class BaseAllDestroy : public Engine::Component {
public:
    /// Starts DelayAllDestroy on this component. Called once by the crowd (its latch).
    void AllHumanDestroy();

    /// Optional: called by the routines that name it, before the crowd object is destroyed.
    void SetCallBackAllDestroy(std::function<void()> callback) { _callBackAllDestroy = std::move(callback); }

protected:
    BaseAllDestroy() = default;
    BaseAllDestroy(const BaseAllDestroy&) = default;

    /// The end sequence of this kind of crowd.
    virtual Engine::Routine DelayAllDestroy() = 0;

    std::function<void()> _callBackAllDestroy;
};

} // namespace Tavrel
