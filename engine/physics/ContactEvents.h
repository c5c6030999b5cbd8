#pragma once
// ContactEvents: the pairs of one step and the enter/stay/exit callbacks they cause.
//
// The PhysicsWorld adds this step's pairs (solid contacts and trigger overlaps) sorted by their
// collider slots (a, b), as the broad phase gives them; each pair inherits from last step's record
// of the same pair whether each side has seen its Enter, and tells the world which of last step's
// contacts to warm-start from. Both lists being sorted, the match is a walk along them. Dispatch then
// calls the handlers (rules in PhysicsWorld.h). A collider that unregisters ends its pairs at once:
// their pending events are dropped and the sides that saw Enter get Exit, queued behind the events
// still pending when a dispatch is running, delivered at once otherwise. The one exception is the
// pair being delivered: when the first side's handler ends it, the second side still gets the
// event of this step (and then its Exit), as long as both colliders exist and its object is active.
//
// Memory of destroyed objects is freed only outside engine callbacks (World), and nothing frees it
// while a dispatch runs, so the collider pointers kept for the exits of destroyed colliders stay
// readable until the dispatch ends. Main thread only; reused storage, no allocation once warm.
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <vector>

namespace Engine {

class Collider;
class Component;
class GameObject;

class ContactEvents {
public:
    enum Flag : uint8_t { TRIGGER = 1, TOUCHING = 2, MATCHED = 4, DEAD = 8 };

    struct Record {
        uint64_t key = 0;
        /// Collider slots, a < b (a registered first).
        int32_t a = -1;
        int32_t b = -1;
        /// Solid contact of this step (index into the world's contacts), -1 for triggers.
        int32_t contact = -1;
        /// Bit 0: side a has seen Enter; bit 1: side b.
        uint8_t entered = 0;
        uint8_t flags = 0;
    };

    /// What a collision event reports about one solid contact, from a's point of view.
    struct Detail {
        Vector3 point{0.0f};
        /// From a toward b.
        Vector3 normal{0.0f, 1.0f, 0.0f};
        float separation = 0.0f;
        /// Velocity of b minus a's at the start of the step.
        Vector3 relativeVelocity{0.0f};
        /// Impulse b received during the step.
        Vector3 impulse{0.0f};
    };

    /// What the world tells the events about its pairs while they run.
    class Source {
    public:
        /// Detail of the record's solid contact (`previousStep`: a record of last step's pairs).
        virtual Detail DetailOf(const Record& record, bool previousStep) const = 0;

    protected:
        ~Source() = default;
    };

    /// `receivers`: per collider slot, non-zero when its side has components to call (see
    /// ReceiverCache), refreshed by the world each step; slots beyond it count as having some.
    ContactEvents(const std::vector<Collider*>& colliders, const std::vector<uint8_t>& receivers,
                  const Source& source)
        : _colliders(&colliders), _receivers(&receivers), _source(&source) {}

    /// Key of a pair: the two colliders' instance ids and the kind.
    static uint64_t KeyOf(uint32_t idA, uint32_t idB, bool trigger);

    /// This step's pairs become last step's, ready to be matched by Add.
    void BeginStep();
    /// Appends a pair found this step, after every pair already added in (a, b) order (its contact
    /// is set afterwards, -1 for a trigger pair). Returns the contact that the same pair had last
    /// step, or -1.
    int32_t Add(uint64_t key, int32_t a, int32_t b, bool trigger);
    std::vector<Record>& Pairs() { return _current; }
    const std::vector<Record>& Pairs() const { return _current; }

    /// Collider slots were renumbered (removed ones map to -1; their pairs have ended).
    void Remap(const std::vector<int32_t>& oldToNew);
    /// Runs the callbacks of the step.
    void Dispatch();
    /// `collider` in `slot` is leaving: ends its pairs and queues the exits they owe (see top).
    /// Without `sendExits` nothing is queued (the world itself is going away).
    void EndPairsOf(int32_t slot, Collider& collider, bool sendExits);
    /// Delivers queued exits now unless a dispatch is running (it delivers them itself).
    void DeliverQueuedExits();
    bool IsDispatching() const { return _dispatching; }
    /// Forgets every pair without callbacks.
    void Clear();

private:
    enum class Kind : uint8_t { Enter, Stay, Exit };

    struct Side {
        Collider* collider = nullptr;
        Ref<GameObject> object;
        Ref<GameObject> bodyObject;
    };
    struct PendingExit {
        Side sides[2];
        uint8_t receivers = 0;
        bool trigger = false;
        Detail detail;
    };

    void DispatchRecord(Record& record);
    PendingExit MakeExit(const Record& record, bool previousStep, Collider* a, Collider* b,
                         uint8_t receivers) const;
    void DeliverExit(const PendingExit& exit);
    void Deliver(int side, Kind kind, bool trigger, Collider& self, Collider& other, GameObject* object,
                 GameObject* bodyObject, const Detail& detail);
    void DrainQueue();

    const std::vector<Collider*>* _colliders;
    const std::vector<uint8_t>* _receivers;
    const Source* _source;
    std::vector<Record> _current;
    std::vector<Record> _previous;
    std::vector<PendingExit> _queue;
    size_t _cursor = 0;           // in _previous: where the next pair's record would be
    bool _endedSinceStep = false; // some pair was ended by a leaving collider
    bool _dispatching = false;
};

} // namespace Engine
