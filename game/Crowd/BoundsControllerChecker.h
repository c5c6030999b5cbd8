#pragma once
// BoundsControllerChecker: keeps track of the player crowd's leftmost and rightmost members, so
// that steering stops when the crowd's edge reaches a side of the track (Controller).
//
// It lives on the player's crowd object and rescans whenever the crowd reports a new member count
// (a running scan is stopped first). A scan runs at once, in batches of `_countBatchCheck`
// members that all run in the same frame, then waits one frame and ends. It looks at the members
// from the first up to the third-last (with one to three members only the first counts), so the
// two newest members never count — kept as designed. Between count changes steering reads the
// live positions of the two members chosen. The statics assume one player crowd at a time.
// Main thread only.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/TypeBuilder.h"

#include <cstdint>

namespace Tavrel {

class Crowd;
class Human;

class BoundsControllerChecker final : public Engine::Component {
public:
    /// The members with the smallest / largest world x found by the last scan, or null (none
    /// yet, an empty crowd, or the member is gone).
    static Human* Left() { return _left.Get(); }
    static Human* Right() { return _right.Get(); }

    /// Designer value: members examined per batch (at least one is examined per batch).
    void SetCountBatchCheck(int32_t count) { _countBatchCheck = count; }

    /// Restarts the scan; the crowd calls it with its new member count.
    void RunUpdateBounds(int count);

    void Awake() override;
    void OnDestroy() override;

    static void Reflect(Engine::TypeBuilder<BoundsControllerChecker>& type);

private:
    Engine::Routine Scan();

    static Engine::Ref<Human> _left;
    static Engine::Ref<Human> _right;

    Engine::Ref<Crowd> _crowd;
    int32_t _countBatchCheck = 20;
    Engine::RoutineHandle _corUpdater;
};

} // namespace Tavrel
