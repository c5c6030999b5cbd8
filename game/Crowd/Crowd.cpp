/*
 * Holds one crowd's member list and passes orders, fight targets, forces and formations to the
 * members. Start gathers the members under the object and shares the list with HumanCreator.
 * Members leave through their self-destroy event, UnparentFromCrow or DropAway; each path reports
 * the new count, then checks for an empty crowd, which starts the end component once. During a
 * fight a crowd on the enemy layer also watches the time since the last trade and drops members
 * that cannot be reached. Contact, defeat and win arrive as events while the crowd is enabled.
 */
#include "game/Crowd/Crowd.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/VectorMath.h"
#include "engine/core/WaitForFixedUpdate.h"
#include "engine/core/WaitForSeconds.h"
#include "engine/physics/Rigidbody.h"
#include "game/Crowd/BaseAllDestroy.h"
#include "game/Crowd/CrowdLayers.h"
#include "game/Crowd/Human.h"
#include "game/Crowd/HumanCreator.h"
#include "game/Crowd/PointFight.h"
#include "game/Flow/Chunk.h"
#include "game/Flow/CrowdPlayerSeam.h"
#include "game/Flow/GameConfig.h"
#include "game/Foundation/EventManager.h"
#include "game/Foundation/GameEventType.h"
#include "game/Track/HumanEnemyArcher.h"
#include "game/Track/HumanEnemyTower.h"

#include <algorithm>
#include <limits>

namespace Tavrel {
namespace {

// Spread of the random factor on pushes, so members hit by the same push do not fly off alike: a
// force of 10 becomes 7 to 13.
constexpr float PUSH_RANDOM_MIN = 0.7f;
constexpr float PUSH_RANDOM_MAX = 1.3f;
// Distance between two members' positions within which they touch: a little more than twice a
// member's radius (0.22). After a fight's time without a trade, every pair that could meet has
// met: an enemy member no player member is this near cannot be reached (a wall, a pile, a ledge).
constexpr float FIGHT_REACH = 0.6f;
// Game seconds between two looks of the fight watch.
constexpr float FIGHT_WATCH_INTERVAL = 0.25f;

// False for an empty list and for one whose members have all gone, which is what lets WatchFight
// end.
bool AnyFights(const Crowd::HumanList& humans) {
    return std::any_of(humans.begin(), humans.end(), [](const Engine::Ref<Human>& ref) {
        const Human* human = ref.Get();
        return human != nullptr && human->stateFight;
    });
}

} // namespace

// The list exists from construction on, so the methods can dereference it before Start has run.
Crowd::Crowd() : _humans(std::make_shared<HumanList>()) {}

// A copy takes the designer values but gets an empty list of its own, so two crowds never share
// members; its Start fills the list from its own children. Members not named here, such as the end
// latch, begin at their defaults.
Crowd::Crowd(const Crowd& other)
    : Component(other), _difficulty(other._difficulty), _targetCountOnStart(other._targetCountOnStart),
      _formationOnStart(other._formationOnStart), _creator(other._creator),
      _fetchGateAction(other._fetchGateAction), _minCountGenerateFromChunk(other._minCountGenerateFromChunk),
      _blickPlayerFX(other._blickPlayerFX), _humans(std::make_shared<HumanList>()), _lead(other._lead) {}

Human* Crowd::Lead() const {
    return _lead.Get();
}

HumanCreator* Crowd::Creator() const {
    return _creator.Get();
}

void Crowd::Start() {
    auto humans = std::make_shared<HumanList>();
    std::vector<Human*> found;
    GetGameObject().GetComponentsInChildren<Human>(found, true);
    humans->reserve(found.size());
    for (Human* human : found) {
        humans->emplace_back(human);
    }
    // The new list has to be in place before Init, because the creator must receive the list this
    // crowd uses from now on and not the one made by the constructor.
    _humans = std::move(humans);
    if (HumanCreator* creator = _creator.Get()) {
        // The callback holds a Ref instead of the bare pointer, so a count that arrives after the
        // crowd has gone is dropped.
        const Engine::Ref<Crowd> self(this);
        creator->Init(_humans, [self](int count) {
            if (Crowd* crowd = self.Get()) {
                crowd->_onChangeCountHumans.Invoke(count);
            }
        });
    }
    Idle();
    const Engine::Transform* parent = GetTransform().GetParent();
    const bool inChunk = parent != nullptr && parent->GetComponentInParent<Chunk>(true) != nullptr;
    if (!inChunk) {
        // Only a crowd outside a Chunk fills itself here. One member is counted as already
        // present: a target of 10 asks the creator for 9.
        AddHumanFormation(_targetCountOnStart - 1);
    }
    // Reported after the filling and before DID_INIT_CROWD, so count listeners are up to date when
    // that event goes out.
    _onChangeCountHumans.Invoke(CountHuman());
    EventManager::EmitEvent(GameEventType::DID_INIT_CROWD, EventArg(static_cast<Engine::Component*>(this)));
}

void Crowd::OnEnable() {
    EventManager::StartListening(GameEventType::I_READY_SELFDESTROY,
                                 EventListener::Of<&Crowd::OnHumanReadySelfDestroy>(this));
    EventManager::StartListening(GameEventType::FIRST_CONTACT_WITH_ENEMY,
                                 EventListener::Of<&Crowd::OnFirstContactEvent>(this));
    EventManager::StartListening(GameEventType::ALL_HUMAN_IN_CROWD_PALYER_DESTROY,
                                 EventListener::Of<&Crowd::OnPlayerCrowdDestroyed>(this));
    EventManager::StartListening(GameEventType::WIN, EventListener::Of<&Crowd::OnWin>(this));
}

// Takes back the four registrations of OnEnable; the two lists have to change together.
void Crowd::OnDisable() {
    EventManager::StopListening(GameEventType::I_READY_SELFDESTROY,
                                EventListener::Of<&Crowd::OnHumanReadySelfDestroy>(this));
    EventManager::StopListening(GameEventType::FIRST_CONTACT_WITH_ENEMY,
                                EventListener::Of<&Crowd::OnFirstContactEvent>(this));
    EventManager::StopListening(GameEventType::ALL_HUMAN_IN_CROWD_PALYER_DESTROY,
                                EventListener::Of<&Crowd::OnPlayerCrowdDestroyed>(this));
    EventManager::StopListening(GameEventType::WIN, EventListener::Of<&Crowd::OnWin>(this));
}

void Crowd::AddHumanBatch(int countAdd) {
    if (HumanCreator* creator = _creator.Get()) {
        const Engine::Ref<Crowd> self(this);
        // A batch ends in EndAddHumans, which aims the members at the anchor and emits
        // PLAYER_END_ADD. AddHumanFormation passes no such callback, so neither follows from it.
        creator->AddHumanBatch(countAdd, [self] {
            if (Crowd* crowd = self.Get()) {
                crowd->EndAddHumans();
            }
        });
    }
}

void Crowd::AddHumanFormation(int count) {
    if (HumanCreator* creator = _creator.Get()) {
        creator->AddHumansFormation(count, _formationOnStart);
    }
}

// Sets the target on the whole list, not just on the newcomers, so it also replaces any other move
// target the older members had.
void Crowd::EndAddHumans() {
    for (size_t i = 0; i < _humans->size(); ++i) {
        if (Human* human = (*_humans)[i].Get()) {
            human->SetTargetMove(&GetTransform());
        }
    }
    EventManager::EmitEvent(GameEventType::PLAYER_END_ADD, EventArg(static_cast<int32_t>(CountHuman())));
}

void Crowd::Run() {
    // The loops that give orders go by index and read the size each turn. If an order makes the
    // list change, an index stays usable where an iterator would dangle.
    for (size_t i = 0; i < _humans->size(); ++i) {
        if (Human* human = (*_humans)[i].Get()) {
            human->Run();
        }
    }
}

void Crowd::Idle() {
    for (size_t i = 0; i < _humans->size(); ++i) {
        if (Human* human = (*_humans)[i].Get()) {
            human->Idle();
        }
    }
}

void Crowd::Dance() {
    for (size_t i = 0; i < _humans->size(); ++i) {
        if (Human* human = (*_humans)[i].Get()) {
            human->Dance();
        }
    }
}

void Crowd::BreakTargetMove() {
    for (size_t i = 0; i < _humans->size(); ++i) {
        if (Human* human = (*_humans)[i].Get()) {
            human->SetTargetMove(nullptr);
        }
    }
}

// Puts the members into the fight state and sends them running to the shared fight point. They get
// its transform, which OnFirstContactEvent moves to the place of contact; without a PointFight the
// target is null.
void Crowd::OnFirstContactWithEnemy() {
    PointFight* point = PointFight::Instance();
    Engine::Transform* fightTarget = point != nullptr ? &point->GetTransform() : nullptr;
    for (size_t i = 0; i < _humans->size(); ++i) {
        if (Human* human = (*_humans)[i].Get()) {
            human->stateFight = true;
            human->SetTargetFightPoint(fightTarget);
        }
    }
    Run();
    // The clock starts at contact, so idle time before the fight does not count towards the
    // timeout.
    _lastTradeTime = Engine::Time::CurrentTimeAsDouble();
    // One watch, on the enemy side only, is enough for a pair of crowds. A further contact while
    // it runs merely restarts the clock.
    if (!_corWatchFight.IsRunning() && GetGameObject().GetLayer() == CrowdLayers::Enemy()) {
        _corWatchFight = StartRoutine(WatchFight());
    }
}

// Looks at the fight at fixed intervals until no member of this crowd is in the fight state, then
// ends; the next contact starts it again.
Engine::Routine Crowd::WatchFight() {
    const Engine::WaitForSeconds interval(FIGHT_WATCH_INTERVAL);
    while (AnyFights(*_humans)) {
        co_await interval;
        const Crowd* player = CrowdPlayerSeam::CrowdPlayer();
        const double now = Engine::Time::CurrentTimeAsDouble();
        // Both sides must be fighting for the time to count. Otherwise the clock is moved up to
        // now, and a later fight gets the full timeout.
        if (player == nullptr || player == this || !AnyFights(player->Humans())) {
            _lastTradeTime = now; // no fight with the player: nothing to trade
            continue;
        }
        const float timeout = GameConfig::FightTimeoutWithoutTrade();
        // The time is checked only at each look, so the end can come up to about one interval
        // late. With a timeout of 5, a trade at 10.1 and looks at 15.0 and 15.25, the first sees
        // 4.9 and waits, the second sees 5.15 and acts.
        if (now - _lastTradeTime >= timeout) {
            EndStuckFight(*player, timeout);
            // Members still within reach get a whole new timeout before the next attempt.
            _lastTradeTime = now;
        }
    }
}

// Splits this crowd by whether a player member able to trade stands close enough, then lets the
// rest die. A member 0.5 away from one stays, one whose nearest is 0.7 away goes, and so does one
// below the footing depth whatever is near. If no player member qualifies, the whole crowd goes.
void Crowd::EndStuckFight(const Crowd& player, float seconds) {
    // The player's members that could still trade: alive and with footing.
    std::vector<Engine::Vector3> reaching;
    for (const Engine::Ref<Human>& ref : player.Humans()) {
        const Human* human = ref.Get();
        if (human != nullptr && !human->MarkForDestroy() &&
            human->GetTransform().GetPosition().y >= -Human::FOOTING_DEPTH) {
            reaching.push_back(human->GetTransform().GetPosition());
        }
    }
    // Collected first and killed afterwards, because each death erases from _humans and would
    // break a loop over it.
    HumanList unreachable;
    for (const Engine::Ref<Human>& ref : *_humans) {
        const Human* human = ref.Get();
        if (human == nullptr) {
            continue;
        }
        const Engine::Vector3 position = human->GetTransform().GetPosition();
        const bool reached =
            position.y >= -Human::FOOTING_DEPTH &&
            std::any_of(reaching.begin(), reaching.end(), [&position](const Engine::Vector3& p) {
                return Engine::VectorMath::Distance(p, position) <= FIGHT_REACH;
            });
        if (!reached) {
            unreachable.push_back(ref);
        }
    }
    Engine::Log::Warning(
        "Crowd '{}' ({} members) made no trade with crowd '{}' ({} members) for {} s: the {} "
        "that no player member can reach leave the fight",
        GetName(), CountHuman(), player.GetName(), player.CountHuman(), seconds, unreachable.size());
    for (const Engine::Ref<Human>& ref : unreachable) {
        // Looked up again, as an earlier death in this loop may have taken this member with it.
        if (Human* human = ref.Get()) {
            human->DieFallen(); // leaves the list through the death event
        }
    }
}

// Restarts the time that WatchFight measures. AfterRemoval does the same, so a member leaving that
// way counts as a trade without this call.
void Crowd::NoteTrade() {
    _lastTradeTime = Engine::Time::CurrentTimeAsDouble();
}

void Crowd::AllEnemyInCrowdDestroy() {
    // Centring comes before the new target is given, so the anchor the members are sent to already
    // lies in their midst.
    CenteringPositionRelativeHumans();
    for (size_t i = 0; i < _humans->size(); ++i) {
        if (Human* human = (*_humans)[i].Get()) {
            human->stateFight = false;
            human->SetTargetFightPoint(&GetTransform());
        }
    }
}

// Moves the anchor to the mean position of the live members without moving the crowd in the world.
// With the anchor at z 10 and the mean at z 12, the offset is -2 and the anchor goes to 12.
void Crowd::CenteringPositionRelativeHumans() {
    Engine::Vector3 sum(0.0f);
    int count = 0;
    for (const Engine::Ref<Human>& ref : *_humans) {
        if (const Human* human = ref.Get()) {
            sum += human->GetTransform().GetPosition();
            ++count;
        }
    }
    if (count == 0) {
        return; // an empty crowd has no centre
    }
    const Engine::Vector3 mean = sum / static_cast<float>(count);
    const Engine::Vector3 offset = NullOffsetCrownHuman(GetTransform().GetPosition() - mean);
    // Listeners get the offset that was taken off the anchor, so they can make up for its jump:
    // the old position is the new one plus this value.
    EventManager::EmitEvent(GameEventType::CENTERING_CROWD_RELATIVE_HUMANS_COMPLETE, EventArg(offset));
}

Engine::Vector3 Crowd::NullOffsetCrownHuman(const Engine::Vector3& offset) {
    Engine::Transform& anchor = GetTransform();
    // Moving the anchor carries its child members along by minus the offset; the loop below adds
    // the offset back. Without that second step the whole crowd would jump with its anchor.
    anchor.SetPosition(anchor.GetPosition() - offset);
    for (const Engine::Ref<Human>& ref : *_humans) {
        if (Human* human = ref.Get()) {
            Engine::Transform& transform = human->GetTransform();
            transform.SetPosition(transform.GetPosition() + offset);
        }
    }
    return offset;
}

void Crowd::Shrink(int countRound, float coeffSize) {
    // A new call replaces a running one, so two pulls never add up.
    StopRoutine(_corShrink);
    _corShrink = StartRoutine(ShrinkRoutine(countRound, coeffSize));
}

// Gives each member one pull towards the anchor per round, of equal strength at any distance. A
// count of 3 means one pull at once and one after each of two physics steps; zero or less does
// nothing.
Engine::Routine Crowd::ShrinkRoutine(int countRound, float coeffSize) {
    while (countRound > 0) {
        // Read anew each round, since the anchor may move between physics steps.
        const Engine::Vector3 anchor = GetTransform().GetPosition();
        for (size_t i = 0; i < _humans->size(); ++i) {
            Human* human = (*_humans)[i].Get();
            Engine::Rigidbody* rb = human != nullptr ? human->Rb() : nullptr;
            if (rb != nullptr) {
                rb->AddForce(Engine::VectorMath::Normalize(anchor - rb->GetPosition()) * coeffSize);
            }
        }
        --countRound;
        if (countRound > 0) {
            co_await Engine::WaitForFixedUpdate();
        }
    }
}

// The push grows with distance, because the direction is not normalised: at 2 units and a
// sizeForce of 5 it is 10 times the random factor, so 7 to 13. Members beyond maxDistance are left
// alone.
void Crowd::PushFrom(const Engine::Vector3& fromPoint, float sizeForce, float maxDistance) {
    const float maxSquare = maxDistance * maxDistance;
    for (size_t i = 0; i < _humans->size(); ++i) {
        Human* human = (*_humans)[i].Get();
        Engine::Rigidbody* rb = human != nullptr ? human->Rb() : nullptr;
        if (rb == nullptr) {
            continue;
        }
        const Engine::Vector3 away = human->GetTransform().GetPosition() - fromPoint;
        // Comparing squares spares a square root for each member and gives the same answer for a
        // distance that is not negative.
        if (Engine::VectorMath::SqrMagnitude(away) > maxSquare) {
            continue;
        }
        const float r = Engine::Random::Range(PUSH_RANDOM_MIN, PUSH_RANDOM_MAX);
        rb->AddForce(r * away * sizeForce);
    }
}

// Unlike PushFrom, pushes equally hard at any distance and has no limit of range: a sizeForce of 5
// gives 3.5 to 6.5.
void Crowd::PushFromNormalize(const Engine::Vector3& fromPoint, float sizeForce) {
    for (size_t i = 0; i < _humans->size(); ++i) {
        Human* human = (*_humans)[i].Get();
        Engine::Rigidbody* rb = human != nullptr ? human->Rb() : nullptr;
        if (rb != nullptr) {
            const float r = Engine::Random::Range(PUSH_RANDOM_MIN, PUSH_RANDOM_MAX);
            rb->AddForce(r * Engine::VectorMath::Normalize(human->GetTransform().GetPosition() - fromPoint) *
                         sizeForce);
        }
    }
}

// False means the human was not in this crowd. Callers use that to ignore other crowds' members
// and a second removal of the same one.
bool Crowd::RemoveFromList(const Human& hum) {
    // Members keep their insertion order: the foremost and centre searches break ties by it.
    const auto found = std::find_if(_humans->begin(), _humans->end(),
                                    [&hum](const Engine::Ref<Human>& ref) { return ref.Get() == &hum; });
    if (found == _humans->end()) {
        return false;
    }
    _humans->erase(found);
    return true;
}

// Must run after the member is off the list, as the reported count and the check for an empty
// crowd both rely on it. The member moves up to the crowd's own parent, so it no longer follows
// the anchor or goes down with the crowd object.
void Crowd::AfterRemoval(Human& hum) {
    _lastTradeTime = Engine::Time::CurrentTimeAsDouble();
    hum.GetTransform().SetParent(GetTransform().GetParent(), true);
    _onChangeCountHumans.Invoke(CountHuman());
    ExtinctionCheck();
}

// Starts the end of the crowd at most once. In this code it is reached from removals only, so a
// crowd that merely starts out empty does not end here.
void Crowd::ExtinctionCheck() {
    if (!_humans->empty() || _didAllDestroy) {
        return;
    }
    BaseAllDestroy* allDestroy = GetComponent<BaseAllDestroy>();
    if (allDestroy == nullptr) {
        return; // stays armed
    }
    allDestroy->AllHumanDestroy();
    _didAllDestroy = true;
    // Invoked with the latch already set, so a listener whose actions lead back to this check
    // returns at its first test.
    DeadCallBack.Invoke(*this);
}

// Every enabled crowd hears this event, and only the one that holds the human acts on it. The
// human is off the list before Dead runs, so anything that call sets off sees the crowd without
// it.
void Crowd::OnHumanReadySelfDestroy(const EventArg& data) {
    Human* hum = data.AsComponent<Human>();
    if (hum == nullptr || !RemoveFromList(*hum)) {
        return;
    }
    if (hum == _lead.Get()) {
        hum->SetupLeader(false);
    }
    hum->Dead();
    AfterRemoval(*hum);
}

// Same path as a death but without Dead: the member lives on outside the crowd, and gives up the
// lead if it had it.
void Crowd::UnparentFromCrow(Human& hum) {
    if (!RemoveFromList(hum)) {
        return;
    }
    if (&hum == _lead.Get()) {
        hum.SetupLeader(false);
    }
    AfterRemoval(hum);
}

// Lets a member fall away with a force. It is released from the anchor before PhysicsDrop, so the
// anchor's motion does not add to its fall. This path leaves the trade clock as it was, so a drop
// does not put off the fight timeout.
void Crowd::DropAway(Human& hum, const Engine::Vector3& force) {
    RemoveFromList(hum);
    hum.GetTransform().SetParent(GetTransform().GetParent(), true);
    _onChangeCountHumans.Invoke(CountHuman());
    ExtinctionCheck();
    hum.PhysicsDrop(force);
}

// Archers are searched for among the children at each call and not remembered, so any added later
// need another call.
void Crowd::InitArcherAttak(Crowd* crowdAttak) {
    std::vector<HumanEnemyArcher*> archers;
    GetGameObject().GetComponentsInChildren<HumanEnemyArcher>(archers, true);
    for (HumanEnemyArcher* archer : archers) {
        archer->InitArcherAttak(crowdAttak);
    }
}

void Crowd::InitTowerAttak(Crowd* crowdAttak) {
    std::vector<HumanEnemyTower*> towers;
    GetGameObject().GetComponentsInChildren<HumanEnemyTower>(towers, true);
    for (HumanEnemyTower* tower : towers) {
        tower->InitArcherAttak(crowdAttak);
    }
}

Human* Crowd::GetForwardHuman() const {
    return GetForwardHuman(*_humans);
}

// Forward is world +z, the direction Controller runs in. The first live member sets the mark, so
// negative z works too; a tie goes to the earlier one, and a list without live members gives null.
Human* Crowd::GetForwardHuman(const HumanList& humans) {
    Human* best = nullptr;
    float bestZ = 0.0f;
    for (const Engine::Ref<Human>& ref : humans) {
        Human* human = ref.Get();
        if (human == nullptr) {
            continue;
        }
        const float z = human->GetTransform().GetPosition().z;
        if (best == nullptr || z > bestZ) {
            best = human;
            bestZ = z;
        }
    }
    return best;
}

Human* Crowd::GetUpperHuman() const {
    Human* best = nullptr;
    float bestY = 0.0f;
    for (const Engine::Ref<Human>& ref : *_humans) {
        Human* human = ref.Get();
        if (human == nullptr) {
            continue;
        }
        const float y = human->GetTransform().GetPosition().y;
        if (best == nullptr || y > bestY) {
            best = human;
            bestY = y;
        }
    }
    return best;
}

// Finds the member of the given list nearest to this crowd's anchor; the list need not be the
// crowd's own. Squared distances rank the same as real ones.
Human* Crowd::GetCenteringHuman(const HumanList& humans) const {
    const Engine::Vector3 anchor = GetTransform().GetPosition();
    Human* best = nullptr;
    float bestDistance = 0.0f;
    for (const Engine::Ref<Human>& ref : humans) {
        Human* human = ref.Get();
        if (human == nullptr) {
            continue;
        }
        const float distance = Engine::VectorMath::SqrMagnitude(human->GetTransform().GetPosition() - anchor);
        if (best == nullptr || distance < bestDistance) {
            best = human;
            bestDistance = distance;
        }
    }
    return best;
}

void Crowd::AttachNeutralCrowd(Crowd& attachCrowd) {
    const int player = Engine::Layers::NameToLayer("PLAYER").value_or(0);
    const HumanList& others = attachCrowd.Humans();
    for (size_t i = 0; i < others.size(); ++i) {
        if (Human* human = others[i].Get()) {
            human->GetGameObject().SetLayer(player);
            human->Run();
        }
    }
    Destroy(&attachCrowd.GetGameObject());
}

void Crowd::CreateBlinkFX() {
    const Engine::GameObject* prototype = _blickPlayerFX.Prototype();
    if (prototype == nullptr) {
        return;
    }
    // Made as a child of the anchor, so the effect travels with the crowd.
    Instantiate(*prototype, GetTransform().GetPosition(), Engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f),
                &GetTransform());
}

// The four formation methods leave the layout to the creator, working on the current list; a crowd
// without a creator keeps its shape.
void Crowd::MakeFormationPyramid() {
    if (HumanCreator* creator = _creator.Get()) {
        creator->MakeFormationPyramid(*_humans, -0.5f, 1.0f);
    }
}

void Crowd::MakeFormationVerticalLine() {
    if (HumanCreator* creator = _creator.Get()) {
        creator->MakeFormationVerticalLine(*_humans, 1.0f, 0.5f, 2);
    }
}

void Crowd::MakeFormationLongPyramid() {
    if (HumanCreator* creator = _creator.Get()) {
        creator->MakeFormationLongPyramid(*_humans, 0.4f, 1.0f, 1, 1);
    }
}

void Crowd::PullFormationLongPiramid() {
    if (HumanCreator* creator = _creator.Get()) {
        creator->PullFormationLongPiramid(*_humans, 0.4f, 0.9f, 1, 2);
    }
}

// Places the shared fight point. An event without a position is ignored, and UPDATE_FIGHT_POSITION
// goes out only after the move, so its listeners read the new place. Each enabled crowd handles
// the contact and sets the same point.
void Crowd::OnFirstContactEvent(const EventArg& data) {
    const std::optional<Engine::Vector3> point = data.AsVector3();
    PointFight* fight = PointFight::Instance();
    if (!point || fight == nullptr) {
        return;
    }
    fight->GetTransform().SetPosition(*point);
    EventManager::EmitEvent(GameEventType::UPDATE_FIGHT_POSITION);
}

// Reaches all enabled crowds, so the surviving ones celebrate and lose their fight target instead
// of pressing on towards it.
void Crowd::OnPlayerCrowdDestroyed(const EventArg& /*data*/) {
    for (size_t i = 0; i < _humans->size(); ++i) {
        if (Human* human = (*_humans)[i].Get()) {
            human->Dance();
            human->SetTargetFightPoint(nullptr);
        }
    }
}

void Crowd::OnWin(const EventArg& /*data*/) {
    Dance();
    for (size_t i = 0; i < _humans->size(); ++i) {
        if (Human* human = (*_humans)[i].Get()) {
            // Both targets are cleared so that nothing draws a dancing member away from its place.
            human->SetTargetFightPoint(nullptr);
            human->SetTargetMove(nullptr);
            human->DisableColliders();
            // With its collider off nothing holds a member up: it dances where it stands.
            if (Engine::Rigidbody* rb = human->Rb()) {
                rb->SetIsKinematic(true);
            }
        }
    }
}

void Crowd::Reflect(Engine::TypeBuilder<Crowd>& type) {
    // A chunk's enemy share is divided by the difficulty to give the crowd's members.
    type.Field("_difficulty", &Crowd::_difficulty)
        .Range(MIN_DIFFICULTY, MAX_DIFFICULTY)
        .Field("_targetCountOnStart", &Crowd::_targetCountOnStart)
        .Range(0, MAX_COUNT_FROM_DATA)
        .Field("_formationOnStart", &Crowd::_formationOnStart)
        .Field("_creator", &Crowd::_creator)
        .Field("_fetchGateAction", &Crowd::_fetchGateAction)
        .Field("_minCountGenerateFromChunk", &Crowd::_minCountGenerateFromChunk)
        .Range(0, MAX_COUNT_FROM_DATA)
        .Field("_blickPlayerFX", &Crowd::_blickPlayerFX)
        .Field("_lead", &Crowd::_lead);
}

} // namespace Tavrel
