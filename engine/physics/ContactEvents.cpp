#include "engine/physics/ContactEvents.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

#include <cassert>
#include <optional>

namespace Engine {
namespace {

constexpr uint64_t TRIGGER_KEY_BIT = uint64_t{1} << 63;
const ContactEvents::Detail NO_DETAIL{};

GameObject* BodyObjectOf(const Collider& collider) {
    Rigidbody* body = collider.GetAttachedRigidbody();
    if (body == nullptr || &body->GetGameObject() == &collider.GetGameObject()) {
        return nullptr;
    }
    return &body->GetGameObject();
}

// Calls `hook` on every live component of `object` that may handle contacts: the transform, the
// collider itself and its body are engine components with no contact hooks, so they are skipped
// (a crowd member's object then costs no call at all). Stops if the object goes away meanwhile.
template <typename Hook>
void CallComponents(GameObject& object, const Collider& self, const char* name, Hook&& hook) {
    if (!World::HasCurrent()) {
        return;
    }
    const Component* transform = &object.GetTransform();
    const Component* body = self.GetAttachedRigidbody();
    World* world = nullptr;
    const Ref<GameObject> alive(object);
    for (int i = 0; i < object.GetComponentCount(); ++i) {
        Component& component = object.GetComponentAt(i);
        if (&component == transform || &component == &self || &component == body || !component.IsAlive()) {
            continue;
        }
        if (world == nullptr) {
            world = &World::Current();
        }
        world->Call(component, name, [&] { hook(component); });
        if (!alive) {
            return;
        }
    }
}

} // namespace

uint64_t ContactEvents::KeyOf(uint32_t idA, uint32_t idB, bool trigger) {
    const uint32_t low = idA < idB ? idA : idB;
    const uint32_t high = idA < idB ? idB : idA;
    assert((low >> 31) == 0 && "instance ids beyond 2^31 collide with the kind bit");
    return (trigger ? TRIGGER_KEY_BIT : 0) | (uint64_t(low) << 32) | high;
}

void ContactEvents::BeginStep() {
    assert(!_dispatching);
    _previous.swap(_current);
    _current.clear();
    // Ended pairs go (their slots may be stale); the rest stay sorted by (a, b), the order the
    // broad phase gives and compaction keeps.
    if (_endedSinceStep) {
        size_t write = 0;
        for (size_t read = 0; read < _previous.size(); ++read) {
            if ((_previous[read].flags & DEAD) == 0) {
                _previous[write++] = _previous[read];
            }
        }
        _previous.resize(write);
        _endedSinceStep = false;
    }
    _cursor = 0;
}

int32_t ContactEvents::Add(uint64_t key, int32_t a, int32_t b, bool trigger) {
    assert(_current.empty() || _current.back().a < a || (_current.back().a == a && _current.back().b < b));
    Record& record = _current.emplace_back();
    record.key = key;
    record.a = a;
    record.b = b;
    record.contact = -1;
    record.flags = trigger ? TRIGGER : 0;
    // Both lists are sorted by (a, b): last step's record of this pair, if any, is at the cursor.
    while (_cursor < _previous.size() &&
           (_previous[_cursor].a < a || (_previous[_cursor].a == a && _previous[_cursor].b < b))) {
        ++_cursor;
    }
    if (_cursor == _previous.size() || _previous[_cursor].a != a || _previous[_cursor].b != b) {
        return -1;
    }
    Record& previous = _previous[_cursor++];
    if (previous.key != key) {
        return -1; // the pair changed kind (a collider became a trigger): a new pair
    }
    previous.flags |= MATCHED;
    record.entered = previous.entered;
    return previous.contact;
}

void ContactEvents::Remap(const std::vector<int32_t>& oldToNew) {
    for (Record& record : _current) {
        if ((record.flags & DEAD) != 0) {
            continue;
        }
        record.a = oldToNew[size_t(record.a)];
        record.b = oldToNew[size_t(record.b)];
        assert(record.a >= 0 && record.b >= 0 && "a removed collider left a live pair");
    }
}

void ContactEvents::Clear() {
    _current.clear();
    _previous.clear();
    _queue.clear();
}

void ContactEvents::Dispatch() {
    assert(!_dispatching);
    _dispatching = true;
    // Indexing: handlers never add pairs, but they may end them (flags change in place).
    for (size_t i = 0; i < _current.size(); ++i) {
        DispatchRecord(_current[i]);
    }
    const std::vector<Collider*>& colliders = *_colliders;
    for (size_t i = 0; i < _previous.size(); ++i) {
        Record& record = _previous[i];
        if ((record.flags & (DEAD | MATCHED)) != 0 || record.entered == 0) {
            continue;
        }
        const uint8_t receivers = record.entered;
        record.entered = 0;
        record.flags |= DEAD;
        DeliverExit(
            MakeExit(record, true, colliders[size_t(record.a)], colliders[size_t(record.b)], receivers));
    }
    DrainQueue();
    _previous.clear();
    _dispatching = false;
}

void ContactEvents::DispatchRecord(Record& record) {
    if ((record.flags & DEAD) != 0) {
        return;
    }
    const bool trigger = (record.flags & TRIGGER) != 0;
    const std::vector<Collider*>& colliders = *_colliders;
    if ((record.flags & TOUCHING) == 0) {
        if (record.entered != 0) {
            const uint8_t receivers = record.entered;
            record.entered = 0;
            DeliverExit(
                MakeExit(record, false, colliders[size_t(record.a)], colliders[size_t(record.b)], receivers));
        }
        return;
    }
    const std::vector<uint8_t>& receivers = *_receivers;
    if (size_t(record.b) < receivers.size() && receivers[size_t(record.a)] == 0 &&
        receivers[size_t(record.b)] == 0) {
        record.entered = 3; // nobody to tell on either side (most pairs of a crowd)
        return;
    }
    // Both colliders are taken before any handler runs: a handler may take either out of the
    // world (which forgets its slot and its body), and the event this step found still goes to
    // both sides (below). Only a child collider's body object needs a handle kept for that.
    Collider* const both[2] = {colliders[size_t(record.a)], colliders[size_t(record.b)]};
    const Ref<GameObject> secondBody(BodyObjectOf(*both[1]));
    // Computed for the first side that has someone to tell.
    std::optional<Detail> detail;
    for (int side = 0; side < 2; ++side) {
        const uint8_t bit = uint8_t(1u << side);
        const Kind kind = (record.entered & bit) != 0 ? Kind::Stay : Kind::Enter;
        const int32_t selfSlot = side == 0 ? record.a : record.b;
        // Only the first side's handlers can have ended the pair before this side's turn.
        const bool ended = (record.flags & DEAD) != 0;
        if (!ended) {
            record.entered |= bit;
        }
        if (size_t(selfSlot) < _receivers->size() && (*_receivers)[size_t(selfSlot)] == 0) {
            continue;
        }
        if (!trigger && !detail) {
            detail = _source->DetailOf(record, false);
        }
        Collider& self = *both[side];
        Collider& other = *both[1 - side];
        if (!ended) {
            Deliver(side, kind, trigger, self, other, &self.GetGameObject(), BodyObjectOf(self),
                    detail ? *detail : NO_DETAIL);
            continue;
        }
        // The first side's handler ended the pair (disabled a collider, destroyed or deactivated
        // an object). The second side still hears what the step found while both colliders exist
        // and its own object is active; the Exit it then owes follows the exits already queued,
        // so it never sees an Enter without an Exit.
        GameObject& object = self.GetGameObject();
        if (!self.IsAlive() || !other.IsAlive() || object.IsDestroying() || !object.IsActiveInHierarchy()) {
            return;
        }
        GameObject* bodyObject = secondBody.Get();
        if (bodyObject != nullptr && (bodyObject->IsDestroying() || !bodyObject->IsActiveInHierarchy())) {
            bodyObject = nullptr;
        }
        Deliver(side, kind, trigger, self, other, &object, bodyObject, detail ? *detail : NO_DETAIL);
        if (kind == Kind::Enter) {
            PendingExit exit = MakeExit(record, false, both[0], both[1], bit);
            exit.sides[side].bodyObject = secondBody;
            _queue.push_back(std::move(exit));
        }
    }
}

ContactEvents::PendingExit ContactEvents::MakeExit(const Record& record, bool previousStep, Collider* a,
                                                   Collider* b, uint8_t receivers) const {
    PendingExit exit;
    exit.trigger = (record.flags & TRIGGER) != 0;
    exit.receivers = receivers;
    if (!exit.trigger && record.contact >= 0) {
        exit.detail = _source->DetailOf(record, previousStep);
    }
    Collider* both[2] = {a, b};
    for (int side = 0; side < 2; ++side) {
        exit.sides[side].collider = both[side];
        if (both[side] != nullptr) {
            exit.sides[side].object = Ref<GameObject>(both[side]->GetGameObject());
            exit.sides[side].bodyObject = Ref<GameObject>(BodyObjectOf(*both[side]));
        }
    }
    return exit;
}

void ContactEvents::DeliverExit(const PendingExit& exit) {
    for (int side = 0; side < 2; ++side) {
        const Side& self = exit.sides[side];
        const Side& other = exit.sides[1 - side];
        if ((exit.receivers & (1u << side)) == 0 || self.collider == nullptr || other.collider == nullptr) {
            continue;
        }
        GameObject* object = self.object.Get();
        if (object == nullptr || object->IsDestroying() || !object->IsActiveInHierarchy()) {
            continue;
        }
        GameObject* bodyObject = self.bodyObject.Get();
        if (bodyObject != nullptr && (bodyObject->IsDestroying() || !bodyObject->IsActiveInHierarchy())) {
            bodyObject = nullptr;
        }
        Deliver(side, Kind::Exit, exit.trigger, *self.collider, *other.collider, object, bodyObject,
                exit.detail);
    }
}

void ContactEvents::Deliver(int side, Kind kind, bool trigger, Collider& self, Collider& other,
                            GameObject* object, GameObject* bodyObject, const Detail& detail) {
    GameObject* targets[2] = {object, bodyObject};
    if (trigger) {
        const char* name = kind == Kind::Enter  ? "OnTriggerEnter"
                           : kind == Kind::Stay ? "OnTriggerStay"
                                                : "OnTriggerExit";
        for (GameObject* target : targets) {
            if (target == nullptr) {
                continue;
            }
            CallComponents(*target, self, name, [&](Component& component) {
                if (kind == Kind::Enter) {
                    component.OnTriggerEnter(other);
                } else if (kind == Kind::Stay) {
                    component.OnTriggerStay(other);
                } else {
                    component.OnTriggerExit(other);
                }
            });
        }
        return;
    }
    // Built for the first component that takes it: most objects of a crowd have none.
    std::optional<Collision> collision;
    auto make = [&]() -> const Collision& {
        if (!collision) {
            // Side a sees the normal pointing from b to itself, against the detail's a→b normal;
            // the detail's relative velocity is b's minus a's and its impulse the one b received.
            const float sign = side == 0 ? -1.0f : 1.0f;
            ContactPoint contact;
            contact.point = detail.point;
            contact.normal = detail.normal * sign;
            contact.separation = detail.separation;
            contact.thisCollider = &self;
            contact.otherCollider = &other;
            collision.emplace(other, contact, detail.relativeVelocity * -sign, detail.impulse * sign);
        }
        return *collision;
    };
    const char* name = kind == Kind::Enter  ? "OnCollisionEnter"
                       : kind == Kind::Stay ? "OnCollisionStay"
                                            : "OnCollisionExit";
    for (GameObject* target : targets) {
        if (target == nullptr) {
            continue;
        }
        CallComponents(*target, self, name, [&](Component& component) {
            if (kind == Kind::Enter) {
                component.OnCollisionEnter(make());
            } else if (kind == Kind::Stay) {
                component.OnCollisionStay(make());
            } else {
                component.OnCollisionExit(make());
            }
        });
    }
}

void ContactEvents::EndPairsOf(int32_t slot, Collider& collider, bool sendExits) {
    const std::vector<Collider*>& colliders = *_colliders;
    for (int list = 0; list < 2; ++list) {
        std::vector<Record>& records = list == 0 ? _current : _previous;
        for (Record& record : records) {
            if ((record.flags & DEAD) != 0 || (record.a != slot && record.b != slot)) {
                continue;
            }
            if (sendExits && record.entered != 0) {
                Collider* a = record.a == slot ? &collider : colliders[size_t(record.a)];
                Collider* b = record.b == slot ? &collider : colliders[size_t(record.b)];
                _queue.push_back(MakeExit(record, list == 1, a, b, record.entered));
            }
            record.entered = 0;
            record.flags |= DEAD;
            _endedSinceStep = true;
        }
    }
}

void ContactEvents::DeliverQueuedExits() {
    if (_dispatching || _queue.empty()) {
        return;
    }
    _dispatching = true;
    DrainQueue();
    _dispatching = false;
}

void ContactEvents::DrainQueue() {
    // Exits queued by the handlers of these exits are delivered in the same pass.
    for (size_t i = 0; i < _queue.size(); ++i) {
        const PendingExit exit = _queue[i];
        DeliverExit(exit);
    }
    _queue.clear();
}

} // namespace Engine
