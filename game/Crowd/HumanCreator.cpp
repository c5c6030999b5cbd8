/*
 * Creates crowd members from a template and lays them out as a scattered batch, rings, rows, a
 * spiral or circles. Each layout first cuts its request to the room left, then passes every place
 * to CreateHuman, which parents the copy, gives it a target or leaves it idle, and appends it to
 * the list shared with the owner through Init. EndAddHumans then reports the new total and runs
 * the pending completion. Only the batch is spread over time; the other layouts finish inside the
 * call. Init should come before members are added, since it replaces the list.
 */
#include "game/Crowd/HumanCreator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/WaitForSeconds.h"
#include "game/Crowd/Human.h"
#include "game/Track/HumanEnemyTower.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Tavrel {
namespace {

constexpr float DEGREES_TO_RADIANS = 0.017453292f;
constexpr float HEXAGON_SIDE = 0.5f;
constexpr float LINE_SPACING = 0.5f;
constexpr float SQUARE_STEP = 0.31f;
constexpr float CIRCLE_FIRST_RADIUS = 0.31f;
constexpr float CIRCLE_PERIMETER = 6.2831855f;
// The identity rotation, scalar part first.
const Engine::Quaternion NO_ROTATION(1.0f, 0.0f, 0.0f, 0.0f);

} // namespace

// Starts with a list of its own, so members can be added and counted even before Init supplies
// one.
HumanCreator::HumanCreator() : _humans(std::make_shared<HumanList>()) {}

// The copy gets a new list instead of sharing the source's, or two spawners would count each
// other's members. Callbacks and a running batch are not carried over.
HumanCreator::HumanCreator(const HumanCreator& other)
    : Component(other), _prefHuman(other._prefHuman), _setTargetMoveOnStart(other._setTargetMoveOnStart),
      _pointInstantiateHumans(other._pointInstantiateHumans),
      _countBatchInstantiate(other._countBatchInstantiate), _lineHalfWidth(other._lineHalfWidth),
      _humans(std::make_shared<HumanList>()) {}

// Members of a batch share one spawn point, and this offset spreads them around it; y stays 0, so
// the height is unchanged.
Engine::Vector3 HumanCreator::RandomizeXZ() {
    const float r1 = Engine::Random::Range(-RANDOM_RANGE, RANDOM_RANGE);
    const float r2 = Engine::Random::Range(-RANDOM_RANGE, RANDOM_RANGE);
    return {r1, 0.0f, r2};
}

void HumanCreator::Init(std::shared_ptr<HumanList> humans, std::function<void(int)> onChangeHumanCount) {
    _humans = std::move(humans);
    _onChangeHumanCount = std::move(onChangeHumanCount);
}

void HumanCreator::AddHumanBatch(int countAdd, std::function<void()> callBackAfterAdd) {
    // While a batch runs, a further request is dropped whole: its count is not queued and its
    // completion is neither stored nor called.
    if (_corBatchAdd.IsRunning()) {
        return;
    }
    // Stored before the routine starts, because a batch with nothing to add reaches EndAddHumans
    // inside StartRoutine.
    _callbackAfterAdd = std::move(callBackAfterAdd);
    _lastAdd = countAdd;
    // A request of 0 or less ends inside StartRoutine: only a batch still running is current.
    const Engine::RoutineHandle started = StartRoutine(BatchAdd(countAdd));
    if (started.IsRunning()) {
        _corBatchAdd = started;
    }
}

int HumanCreator::Room(int countAdd) const {
    const int members = _humans ? static_cast<int>(_humans->size()) : 0;
    // The inner max keeps the upper bound from going below 0, which std::clamp requires. With room
    // for 10, a request for 25 gives 10 and a negative one gives 0.
    return std::clamp(countAdd, 0, std::max(0, MAX_MEMBERS - members));
}

Engine::Routine HumanCreator::BatchAdd(int countAdd) {
    int remaining = Room(countAdd);
    // The division rounds up, so a large request takes bigger steps instead of more of them. If
    // MAX_BATCH_STEPS were 10, 95 members would need at least 10 per step.
    const int perStep =
        std::max({1, _countBatchInstantiate, (remaining + MAX_BATCH_STEPS - 1) / MAX_BATCH_STEPS});
    while (remaining > 0) {
        const int count = std::min(perStep, remaining);
        // AddHumans checks the room again, since the list may have grown during the wait. The full
        // count is subtracted either way, so the loop ends even when fewer were created.
        AddHumans(count);
        remaining -= count;
        co_await Engine::WaitForSeconds(DELAY_SPAWN_BATCH);
    }
    // Cleared before the completion runs; otherwise a completion that asks for another batch would
    // find this one still running and be ignored.
    _corBatchAdd = {};
    EndAddHumans();
}

void HumanCreator::EndAddHumans() {
    if (_onChangeHumanCount) {
        // Reports the size of the whole list, not the number just added.
        _onChangeHumanCount(static_cast<int>(_humans->size()));
    }
    // Taken out first, so a completion that starts the next batch keeps that batch's completion.
    std::function<void()> callback = std::move(_callbackAfterAdd);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly.
    _callbackAfterAdd = nullptr;
    if (callback) {
        callback();
    }
}

void HumanCreator::AddHumansFormation(int countAdd, TypeFormationOnCreate formation) {
    switch (formation) {
    case TypeFormationOnCreate::HEXAGON:
        AddHumansShapeHexagon(countAdd);
        break;
    case TypeFormationOnCreate::LINE:
        AddHumansShapeLine(countAdd);
        break;
    case TypeFormationOnCreate::TOWER:
        AddHumanTowerHealth(countAdd);
        break;
    case TypeFormationOnCreate::PYRAMID:
        break;
    }
}

Human* HumanCreator::CreateHuman(const Engine::Vector3& place, bool local, bool turned) {
    const Engine::GameObject* prototype = _prefHuman.Prototype();
    // The Human is looked for on the template, so the copy's component can be used below without a
    // test. Callers ignore a nullptr result and keep counting, so their loops still end.
    if (prototype == nullptr || prototype->GetComponent<Human>() == nullptr) {
        Engine::Log::Warning("HumanCreator '{}': no member template; nothing created", GetName());
        return nullptr;
    }
    Engine::Transform& spawner = GetTransform();
    Engine::GameObject& copy =
        local ? Instantiate(*prototype, &spawner) : Instantiate(*prototype, place, NO_ROTATION, &spawner);
    Engine::Transform& transform = copy.GetTransform();
    if (local) {
        transform.SetLocalPosition(place);
        transform.SetLocalRotation(NO_ROTATION);
    }
    // Comes after the local rotation is reset, which would otherwise undo the turn.
    if (turned) {
        transform.SetForward(spawner.GetForward());
    }
    Human* human = copy.GetComponent<Human>();
    if (_setTargetMoveOnStart) {
        human->SetTargetMove(&spawner);
        human->Run();
    } else {
        human->Idle();
    }
    // Appended at once, so the next call of Room already counts this member.
    _humans->emplace_back(human);
    return human;
}

Engine::Vector3 HumanCreator::SpawnPoint() const {
    const Engine::GameObject* point = _pointInstantiateHumans.Get();
    return point != nullptr ? point->GetTransform().GetPosition() : GetTransform().GetPosition();
}

// Does not call EndAddHumans: the batch calls this once per step and reports only at its end.
void HumanCreator::AddHumans(int countAdd) {
    countAdd = Room(countAdd);
    for (int i = 0; i < countAdd; ++i) {
        CreateHuman(SpawnPoint() + RandomizeXZ(), false, false);
    }
}

void HumanCreator::AddHumansShapeHexagon(int countAdd) {
    std::array<Engine::Vector3, 6> sides;
    for (size_t i = 0; i < sides.size(); ++i) {
        const float angle = 60.0f * static_cast<float>(i) * DEGREES_TO_RADIANS;
        sides[i] = Engine::Vector3(HEXAGON_SIDE * std::cos(angle), 0.0f, HEXAGON_SIDE * std::sin(angle));
    }
    countAdd = Room(countAdd);
    int created = 0;
    if (countAdd > 0) {
        CreateHuman(Engine::Vector3(0.0f), true, true);
        created = 1;
    }
    // Ring d holds 6·d members: from the corner at 240°, d steps along each of the six sides.
    for (int ring = 1; created < countAdd; ++ring) {
        // The position moves before each member is placed, so the starting corner is filled last,
        // when the ring closes. Ten members make one at the centre, six on ring 1 and three on
        // ring 2.
        Engine::Vector3 position = static_cast<float>(ring) * sides[4];
        for (size_t side = 0; side < sides.size() && created < countAdd; ++side) {
            for (int step = 0; step < ring && created < countAdd; ++step) {
                position += sides[side];
                CreateHuman(position, true, true);
                ++created;
            }
        }
    }
    EndAddHumans();
}

void HumanCreator::AddHumansShapeLine(int countAdd) {
    countAdd = Room(countAdd);
    const Engine::Vector3 origin = GetTransform().GetPosition();
    // Pairs that fit within the half-width form the row; the members a wider row would put past
    // the road's edge start the next row behind it, with the same pairs.
    int perRow = countAdd;
    if (_lineHalfWidth > 0.0f) {
        // The spawner's own offset uses up width: a half-width of 2 with the spawner at x = 0.5
        // leaves 1.5, three pairs at 1, 1.5 and 2 on both sides. The small addition keeps a
        // quotient just under a whole number from losing a pair.
        const int pairs =
            static_cast<int>(std::floor((_lineHalfWidth - std::abs(origin.x)) / LINE_SPACING + 1e-4f));
        // At least one pair, so the division by perRow below never meets zero; the clamp then
        // holds that pair to the edge.
        perRow = 2 * std::max(1, pairs);
    }
    for (int i = 0; i < countAdd; ++i) {
        const int row = i / perRow;
        const int inRow = i % perRow;
        const int pair = inRow / 2 + 1;
        const float x = origin.x + LINE_SPACING * static_cast<float>(pair);
        // Mirrored about world x = 0, not about the spawner: the left member of a pair first.
        float side = inRow % 2 == 0 ? -x : x;
        if (_lineHalfWidth > 0.0f) {
            side = std::clamp(side, -_lineHalfWidth, _lineHalfWidth);
        }
        CreateHuman(Engine::Vector3(side, origin.y, origin.z + LINE_SPACING * static_cast<float>(row)), false,
                    false);
    }
    EndAddHumans();
}

// Creates no members, so neither Room nor EndAddHumans is involved; each tower among the children
// receives the full count.
void HumanCreator::AddHumanTowerHealth(int countAdd) {
    std::vector<HumanEnemyTower*> towers;
    GetGameObject().GetComponentsInChildren<HumanEnemyTower>(towers, true);
    for (HumanEnemyTower* tower : towers) {
        tower->InitTower(countAdd);
    }
}

void HumanCreator::AddHumansOnStart(int countAdd) {
    countAdd = Room(countAdd);
    for (int i = 0; i < countAdd; ++i) {
        CreateHuman(SpawnPoint() + RandomizeXZ(), false, true);
    }
    EndAddHumans();
}

void HumanCreator::AddHumansOnStartSquare(int countAdd) {
    const Engine::GameObject* point = _pointInstantiateHumans.Get();
    const Engine::Transform& origin = point != nullptr ? point->GetTransform() : GetTransform();
    Engine::Vector3 step = origin.GetForward() * SQUARE_STEP;
    Engine::Vector3 place = origin.GetPosition();
    countAdd = Room(countAdd);
    int created = 0;
    // Segments of 1, 1, 2, 2, 3, 3, ... members, a quarter turn (forward → right) after each.
    for (int segment = 0; created < countAdd; ++segment) {
        const int length = segment / 2 + 1;
        for (int i = 0; i < length && created < countAdd; ++i) {
            // The step comes before the placing, so no member stands on the origin itself. Five
            // members go one forward, one right, two back and one left.
            place += step;
            CreateHuman(place, false, true);
            ++created;
        }
        // Maps (x, z) to (z, -x): a step of (0, 0.31) becomes (0.31, 0), then (0, -0.31).
        step = Engine::Vector3(step.z, 0.0f, -step.x);
    }
    EndAddHumans();
}

void HumanCreator::AddHumansOnStartShapeCircle(int countAdd) {
    const Engine::Vector3 centre = GetTransform().GetPosition();
    float radius = CIRCLE_FIRST_RADIUS;
    int remaining = Room(countAdd);
    while (remaining > 0) {
        // A ring takes as many members as its circumference has whole units: 1 at radius 0.31, 8
        // at 1.31, 14 at 2.31. Of 20 members the third ring gets the remaining 11, spread evenly
        // because the angle is divided by the actual count.
        const int ring = std::max(1, std::min(remaining, static_cast<int>(radius * CIRCLE_PERIMETER)));
        for (int i = 0; i < ring; ++i) {
            const float angle =
                360.0f / static_cast<float>(ring) * static_cast<float>(i) * DEGREES_TO_RADIANS;
            CreateHuman(centre + Engine::Vector3(radius * std::cos(angle), 0.0f, radius * std::sin(angle)),
                        false, true);
        }
        remaining -= ring;
        radius += 1.0f;
    }
    EndAddHumans();
}

void HumanCreator::Reflect(Engine::TypeBuilder<HumanCreator>& type) {
    // These are the same five designer values the copy constructor carries; a new one belongs in
    // both places.
    type.Field("_prefHuman", &HumanCreator::_prefHuman)
        .Field("_setTargetMoveOnStart", &HumanCreator::_setTargetMoveOnStart)
        .Field("_pointInstantiateHumans", &HumanCreator::_pointInstantiateHumans)
        .Field("_countBatchInstantiate", &HumanCreator::_countBatchInstantiate)
        .Range(1, 1000)
        .Field("_lineHalfWidth", &HumanCreator::_lineHalfWidth)
        .Min(0.0f);
}

} // namespace Tavrel
