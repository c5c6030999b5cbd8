#pragma once
// ShooterTally: the count of what the track's shooters did: arrows shot, arrows that reached a member and
// those that killed, and for each tower its starting health and the hits it took. It sits on the root of
// whatever owns the track (the level template, a demo scene's track), next to HazardLosses, and shooters,
// arrows and towers find it among their ancestors (Of). Towers keep the order in which they got
// their health, so a report prints the same for one seed. Main thread only.
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

#include <string>
#include <vector>

namespace Engine {
class GameObject;
}

namespace Tavrel {

class ShooterTally final : public Engine::Component {
public:
    struct Tower {
        std::string name;
        int startHealth = 0;
        int hits = 0;
    };

    /// The tally among the ancestors of `object` (itself included), or nullptr.
    static ShooterTally* Of(const Engine::GameObject& object);

    void ArrowShot() { ++_arrowsShot; }
    /// An arrow reached a member (whether or not it killed it).
    void ArrowHit() { ++_arrowsHit; }
    void ArrowKilled() { ++_arrowsKilled; }
    int ArrowsShot() const { return _arrowsShot; }
    int ArrowsHit() const { return _arrowsHit; }
    int ArrowsKilled() const { return _arrowsKilled; }

    /// A tower got its health: a new entry, whose index the tower keeps for TowerHit.
    int TowerStarted(std::string name, int startHealth);
    /// The tower of entry `index` took a hit (an index never handed out is ignored).
    void TowerHit(int index);
    const std::vector<Tower>& Towers() const { return _towers; }

    /// Forgets every count.
    void Clear();

    static void Reflect(Engine::TypeBuilder<ShooterTally>& /*type*/) {}

private:
    int _arrowsShot = 0;
    int _arrowsHit = 0;
    int _arrowsKilled = 0;
    std::vector<Tower> _towers;
};

} // namespace Tavrel
