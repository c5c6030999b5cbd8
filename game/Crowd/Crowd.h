#pragma once
// Crowd: a group of figures that moves and fights as one — the player's crowd, enemy crowds,
// tower and archer groups, neutral crowds that can join the player.
//
// The crowd's object is its anchor; its members (Human) are descendants with rigid bodies that
// push themselves toward their target (normally the anchor) every physics step, so moving the
// anchor drags the crowd along. The crowd owns the list of its members (shared with its spawner,
// which appends new members to it), reports every change of their number through
// OnChangeCountHumans, removes members that die, fall or leave, and notices once when it has no
// members left (it then starts the BaseAllDestroy component on its object and calls
// DeadCallBack). Fight and formation commands go down to the members and the spawner.
//
// Rules callers keep: a Human is in at most one crowd's list; a member removed from the list is
// moved under the crowd object's parent in the same call. Loops over the list re-read its size
// each iteration because removals can happen inside them (a death in a contact callback).
//
// A fight that stops trading is a fault with no way out for the player, so an enemy crowd (its
// object on the ENEMY layer) watches its own fights: when none of its members has left (nor
// traded in place, NoteTrade: a tower's hit) for GameConfig::FightTimeoutWithoutTrade seconds while the
// player's crowd fights too, every pair that could meet has met, so its members that no player member can
// reach (without footing, or touching no player member with footing) die as fallen members
// (Human::DieFallen), with one warning naming both crowds. The player's members never leave this way.
//
// Set-up happens when the component first runs (Start). Every crowd listens to
// "I_READY_SELFDESTROY", "FIRST_CONTACT_WITH_ENEMY", "ALL_HUMAN_IN_CROWD_PALYER_DESTROY" and
// "WIN" while enabled. Main thread only; none of the operations reports an error.
#include "engine/assets/TemplateRef.h"
#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/TypeBuilder.h"
#include "game/Crowd/TypeFormationOnCreate.h"
#include "game/Foundation/EventArg.h"
#include "game/Track/ICanLabelText.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

namespace Tavrel {

class Human;
class HumanCreator;

class Crowd final : public Engine::Component, public ICanLabelText {
public:
    /// The range of `_difficulty` data may give: a chunk's enemy share divided by it is the
    /// crowd's size, so zero would divide by zero and a tiny value would ask for millions.
    static constexpr float MIN_DIFFICULTY = 0.1f;
    static constexpr float MAX_DIFFICULTY = 100.0f;
    /// The most members data may ask a crowd for at its start or from its chunk.
    static constexpr int32_t MAX_COUNT_FROM_DATA = 500;

    using HumanList = std::vector<Engine::Ref<Human>>;

    Crowd();
    /// Copies the designer values; the member list and the callbacks start fresh.
    Crowd(const Crowd& other);

    /// Called once, with this crowd, when the crowd has reported that it is empty.
    Engine::Callback<Crowd&> DeadCallBack;

    /// The members in insertion order (the list itself, shared with the spawner). May hold
    /// references to members destroyed without leaving the crowd: skip null entries.
    const HumanList& Humans() const { return *_humans; }
    int CountHuman() const { return static_cast<int>(_humans->size()); }
    /// Designer value: divisor that turns a chunk's share of enemy strength into a count.
    float CoeffDifficulty() const { return _difficulty; }
    /// Designer value: the leading member named by the template, or nullptr.
    Human* Lead() const;
    TypeFormationOnCreate FormationOnStart() const { return _formationOnStart; }
    bool FetchGateAction() const { return _fetchGateAction; }
    int MinCountGenerateFromChunk() const { return _minCountGenerateFromChunk; }
    /// Called with the new member count after every change; add your handler to it.
    Engine::Callback<int>& OnChangeCountHumans() override { return _onChangeCountHumans; }
    /// The spawner, or nullptr.
    HumanCreator* Creator() const;
    /// True once the crowd has reported that it is empty (never cleared).
    bool DidAllDestroy() const { return _didAllDestroy; }

    /// Asks the spawner to add `countAdd` members over several frames; when done every member
    /// runs to the anchor and "PLAYER_END_ADD" is emitted. Dropped while a batch runs.
    void AddHumanBatch(int countAdd);
    /// Asks the spawner to add `count` members at once in the layout FormationOnStart.
    void AddHumanFormation(int count);
    void Run();
    void Idle();
    void Dance();
    /// Clears every member's move target.
    void BreakTargetMove();
    /// Puts every member into fight, running to the fight point with its fight force; then Run.
    /// An enemy crowd starts watching the fight for trades (see the top of this header).
    void OnFirstContactWithEnemy();
    /// A trade in which no member left this crowd (a tower's hit): the fight watch counts it like
    /// a member leaving.
    void NoteTrade();
    /// Ends a fight: re-centres the anchor on the members, clears their fight flags and sends
    /// them back to the anchor with their fight force.
    void AllEnemyInCrowdDestroy();
    /// Moves the anchor onto the members' mean position without moving the members, then emits
    /// "CENTERING_CROWD_RELATIVE_HUMANS_COMPLETE" with the offset (anchor − mean). Skipped for
    /// an empty crowd.
    void CenteringPositionRelativeHumans();
    /// Squeezes the members toward the anchor with `coeffSize` per physics step, `countRound`
    /// steps, the first at once. Replaces a running squeeze; `countRound` <= 0 does nothing.
    void Shrink(int countRound, float coeffSize);
    /// Blows members away from a point: r × (position − fromPoint) × sizeForce, r in [0.7, 1.3].
    /// Members farther than `maxDistance` from the point are left alone: the force grows with the
    /// distance, so a far member pushed again and again would fly off without bound.
    void PushFrom(const Engine::Vector3& fromPoint, float sizeForce,
                  float maxDistance = std::numeric_limits<float>::infinity());
    /// The same with a force of fixed size: r × normalize(position − fromPoint) × sizeForce.
    void PushFromNormalize(const Engine::Vector3& fromPoint, float sizeForce);
    /// Removes `hum` as a thrown member (even when it is not a member) and throws it.
    void DropAway(Human& hum, const Engine::Vector3& force);
    /// Removes `hum` as a member that leaves alive (nothing when it is not a member).
    void UnparentFromCrow(Human& hum);
    /// Starts every archer among the descendants shooting at `crowdAttak`.
    void InitArcherAttak(Crowd* crowdAttak);
    /// Starts every tower among the descendants shooting at `crowdAttak`.
    void InitTowerAttak(Crowd* crowdAttak);
    /// The member with the largest world z (the earlier on ties); nullptr for an empty list.
    Human* GetForwardHuman() const;
    static Human* GetForwardHuman(const HumanList& humans);
    /// The member with the largest world y (the earlier on ties); nullptr for an empty crowd.
    Human* GetUpperHuman() const;
    /// Of `humans`, the member nearest to the anchor (the earlier on ties); nullptr if none.
    Human* GetCenteringHuman(const HumanList& humans) const;
    /// Moves the other crowd's members to layer "PLAYER", runs them and destroys the other
    /// crowd's object (its members go with it); they are not added to this crowd.
    void AttachNeutralCrowd(Crowd& attachCrowd);
    /// Shows the flash effect at the anchor, if the template names one.
    void CreateBlinkFX();
    void MakeFormationPyramid();
    void MakeFormationVerticalLine();
    void MakeFormationLongPyramid();
    /// The finale pyramid, built row by row (the stair calls it).
    void PullFormationLongPiramid();
    /// No effect.
    void SetupLeader() {}

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(Engine::TypeBuilder<Crowd>& type);

private:
    void EndAddHumans();
    /// Removes `hum` from the list; true when it was there.
    bool RemoveFromList(const Human& hum);
    /// Moves `hum` under the crowd object's parent, reports the count, runs the extinction check.
    void AfterRemoval(Human& hum);
    void ExtinctionCheck();
    Engine::Vector3 NullOffsetCrownHuman(const Engine::Vector3& offset);
    Engine::Routine ShrinkRoutine(int countRound, float coeffSize);
    /// While any member fights: ends the fight's trade-less stretches (EndStuckFight).
    Engine::Routine WatchFight();
    /// The members no member of `player` can reach die as fallen members; one warning.
    void EndStuckFight(const Crowd& player, float seconds);

    void OnHumanReadySelfDestroy(const EventArg& data);
    void OnFirstContactEvent(const EventArg& data);
    void OnPlayerCrowdDestroyed(const EventArg& data);
    void OnWin(const EventArg& data);

    float _difficulty = 1.0f;
    int _targetCountOnStart = 1;
    TypeFormationOnCreate _formationOnStart = TypeFormationOnCreate::HEXAGON;
    Engine::Ref<HumanCreator> _creator;
    bool _fetchGateAction = true;
    int _minCountGenerateFromChunk = 3;
    Engine::TemplateRef<> _blickPlayerFX;
    std::shared_ptr<HumanList> _humans;
    bool _didAllDestroy = false;
    Engine::Callback<int> _onChangeCountHumans;
    Engine::RoutineHandle _corShrink;
    Engine::RoutineHandle _corWatchFight;
    double _lastTradeTime = 0.0; // game time a member last left, or the fight began
    Engine::Ref<Human> _lead;
};

} // namespace Tavrel
