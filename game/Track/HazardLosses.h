#pragma once
// HazardLosses: the ledger of the members the track's hazards took, by kind: the tag of the
// obstacle that took a member, or FLOOR for the kill floor. It sits on the root of whatever owns
// the track (the level template, a demo scene's track) and the hazards find it among their
// ancestors (Of). Each member is counted once, under its first cause (Human::NoteLostTo): a pit's
// victim that later reaches the kill floor stays a pit loss. Kinds keep the order in which they
// first took a member, so a report prints the same for one seed.
//
// Player members (layer "PLAYER" when taken) and the others (enemy members a pit swallowed,
// members thrown by the boss) are counted apart. OnPlayerLoss tells who shows the "−N" pop-up.
// Main thread only; recording allocates only the first time a kind appears.
#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class GameObject;
}

namespace Tavrel {

class Human;

class HazardLosses final : public Engine::Component {
public:
    /// The kind of the kill floor's victims.
    static constexpr std::string_view FLOOR = "floor";

    struct Kind {
        std::string name;
        int player = 0;
        int other = 0;
    };

    /// The ledger among the ancestors of `object` (itself included), or nullptr.
    static HazardLosses* Of(const Engine::GameObject& object);
    /// Records `member` as taken by `kind` through the ledger above `hazard`, if the member has
    /// no cause yet. True when it was counted (the first cause); false when a cause was recorded
    /// before or `kind` is empty. Without a ledger the member still keeps its cause.
    static bool Record(Human& member, std::string_view kind, const Engine::GameObject& hazard);

    /// Every kind that took a member, in the order they first did.
    const std::vector<Kind>& Kinds() const { return _kinds; }
    /// Player members taken by `kind` (0 for a kind never seen).
    int PlayerLosses(std::string_view kind) const;
    /// Player members taken by every kind together.
    int PlayerTotal() const;
    /// Forgets every count (a level's restart keeps its ledger only in tests).
    void Clear() { _kinds.clear(); }

    /// Heard for every player member counted: the member and its kind.
    Engine::Callback<Human&, std::string_view> OnPlayerLoss;

    static void Reflect(Engine::TypeBuilder<HazardLosses>& /*type*/) {}

private:
    void Count(bool player, std::string_view kind);

    std::vector<Kind> _kinds;
};

} // namespace Tavrel
