/*
 * Answers from two remembered numbers, the component count and the last instance id, and repeats
 * the walk of type tests only when either differs.
 */
#include "engine/physics/ReceiverCache.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/Rigidbody.h"

namespace Engine {

bool ReceiverCache::HasReceivers(const GameObject& object) {
    const int count = object.GetComponentCount();
    // An empty list gives count 0 and id 0; the initial _count of -1 matches no real count, so the
    // first call scans.
    const uint32_t lastId = count > 0 ? object.GetComponentAt(count - 1).InstanceId() : 0;
    if (count == _count && lastId == _lastId) {
        return _any;
    }
    _count = count;
    _lastId = lastId;
    _any = false;
    for (int i = 0; i < count && !_any; ++i) {
        const Component& component = object.GetComponentAt(i);
        _any = dynamic_cast<const Transform*>(&component) == nullptr &&
               dynamic_cast<const Collider*>(&component) == nullptr &&
               dynamic_cast<const Rigidbody*>(&component) == nullptr &&
               dynamic_cast<const ConstantForce*>(&component) == nullptr;
    }
    return _any;
}

} // namespace Engine
