#pragma once
// ReceiverCache: whether an object has any component that may handle contact events, remembered
// until its component list changes.
//
// Contact events reach every live component of an object, but the engine's own components (the
// transform, colliders, bodies, constant forces) have no contact hooks; a crowd member's object
// often has nothing else, and a dense crowd has thousands of touching pairs per step. A component
// list only grows at its end and keeps its order when one is removed, so its length together with
// the instance id of its last component (never reused) tells whether it changed.
#include <cstdint>

namespace Engine {

class GameObject;

class ReceiverCache {
public:
    /// True when `object` has a component other than the engine's physics ones and its transform.
    bool HasReceivers(const GameObject& object);

private:
    int _count = -1;
    uint32_t _lastId = 0;
    bool _any = false;
};

} // namespace Engine
