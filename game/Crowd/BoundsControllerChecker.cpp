/*
 * Finds the crowd members with the smallest and largest world x and publishes them through two
 * static references. Awake subscribes to the crowd's count changes, each change restarts Scan, and
 * OnDestroy unsubscribes through the crowd reference stored in Awake. The scanning loop contains
 * no wait, so both results are complete before the routine first suspends.
 */
#include "game/Crowd/BoundsControllerChecker.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/NextFrame.h"
#include "engine/core/Transform.h"
#include "game/Crowd/Crowd.h"
#include "game/Crowd/Human.h"

namespace Tavrel {
namespace {

// The lower bound is tested first (Mathf::Clamp), so with fewer than three members the end falls
// to count − 2 and no member past the first is read.
int ClampBatchEnd(int value, int count) {
    return Engine::Mathf::Clamp(value, 1, count - 2);
}

} // namespace

Engine::Ref<Human> BoundsControllerChecker::_left;
Engine::Ref<Human> BoundsControllerChecker::_right;

void BoundsControllerChecker::Reflect(Engine::TypeBuilder<BoundsControllerChecker>& type) {
    type.Field("_countBatchCheck", &BoundsControllerChecker::_countBatchCheck);
}

void BoundsControllerChecker::Awake() {
    _crowd = Engine::Ref<Crowd>(GetComponent<Crowd>());
    if (Crowd* crowd = _crowd.Get()) {
        crowd->OnChangeCountHumans().Add(
            Engine::Listener<int>::Of<&BoundsControllerChecker::RunUpdateBounds>(this));
    }
}

void BoundsControllerChecker::OnDestroy() {
    if (Crowd* crowd = _crowd.Get()) {
        crowd->OnChangeCountHumans().Remove(
            Engine::Listener<int>::Of<&BoundsControllerChecker::RunUpdateBounds>(this));
    }
}

void BoundsControllerChecker::RunUpdateBounds(int /*count*/) {
    if (_corUpdater.IsRunning()) {
        StopRoutine(_corUpdater);
    }
    _corUpdater = {};
    // The old scan has already been stopped at this point, so an inactive object keeps its last
    // result and starts nothing new.
    if (!GetGameObject().IsActiveInHierarchy()) {
        return;
    }
    const Engine::RoutineHandle started = StartRoutine(Scan());
    // An empty crowd lets Scan finish without waiting, and a finished routine leaves no handle
    // worth keeping.
    if (started.IsRunning()) {
        _corUpdater = started;
    }
}

Engine::Routine BoundsControllerChecker::Scan() {
    Crowd* crowd = _crowd.Get();
    if (crowd == nullptr || crowd->CountHuman() == 0) {
        co_return;
    }
    const auto& humans = crowd->Humans();
    const int count = static_cast<int>(humans.size());
    _left = Engine::Ref<Human>(humans[0].Get());
    // Both edges begin as the first member, so a crowd of one reports the same member as left and
    // right.
    _right = _left;
    float leftX = humans[0]->GetTransform().GetPosition().x;
    float rightX = leftX;
    int start = 0;
    int end = ClampBatchEnd(_countBatchCheck, count);
    while (true) {
        for (int i = start; i < end; ++i) {
            Human* human = humans[static_cast<size_t>(i)].Get();
            if (human == nullptr) {
                continue;
            }
            const float x = human->GetTransform().GetPosition().x;
            if (x < leftX) {
                _left = Engine::Ref<Human>(human);
                // `leftX` never exceeds `rightX`, so a member can extend at most one edge. On
                // equal x the member found earlier stays.
                leftX = x;
            } else if (x > rightX) {
                _right = Engine::Ref<Human>(human);
                rightX = x;
            }
        }
        // With 50 members and batches of 20 the ends run 20, 40, 48. The next clamp gives 48
        // again, and an end that no longer advances is what stops the loop.
        const int next = ClampBatchEnd(end + _countBatchCheck, count);
        if (next <= end) {
            break;
        }
        start = end;
        end = next;
    }
    co_await Engine::NextFrame();
    _corUpdater = {};
}

} // namespace Tavrel
