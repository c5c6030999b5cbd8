#pragma once
// HumanCreator: the spawner of a crowd. It creates members as copies of one member template,
// as children of its own object, and lays them out.
//
// Batches add a requested number over several frames around the spawn point with a little
// scatter (gates, the starting members): `_countBatchInstantiate` per step, or more when that
// would take more than MAX_BATCH_STEPS steps (a large starting crowd stands complete before the
// first gate, so the gate's batch is not dropped), one step every DELAY_SPAWN_BATCH seconds, the
// first at once; the completion runs one wait after the last step.
//
// No crowd grows beyond MAX_MEMBERS: every way of adding members adds only what still fits.
// While a batch runs further batch requests are dropped and their completion never runs; a
// request of 0 or less completes at once and leaves no batch running. Formations add members at
// once in a fixed shape (enemy crowds sized by a chunk). The pyramid layouts rearrange existing
// members (the finale).
//
// The member list is the crowd's own (shared through Init), so members appended here are the
// crowd's members at once. Main thread only.
#include "engine/assets/TemplateRef.h"
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/TypeBuilder.h"
#include "game/Crowd/TypeFormationOnCreate.h"

#include <functional>
#include <memory>
#include <vector>

namespace Engine {
class GameObject;
}

namespace Tavrel {

class Human;

class HumanCreator final : public Engine::Component {
public:
    using HumanList = std::vector<Engine::Ref<Human>>;

    /// Seconds between batch steps (the single-precision 0.02).
    static constexpr float DELAY_SPAWN_BATCH = 0.02f;
    /// Most members of one crowd: about 2.5 times the largest crowd the autoplay bot reached
    /// (405, best policy, seeds 1-3), and a size whose physics (1,000 v 1,000 fights) and drawing
    /// (1,000 instanced members) are measured within the frame budget.
    static constexpr int MAX_MEMBERS = 1000;
    /// Most steps of one batch (0.4 s); larger batches add more members per step.
    static constexpr int MAX_BATCH_STEPS = 20;
    /// Half-width of the scatter of batch members.
    static constexpr float RANDOM_RANGE = 0.5f;

    HumanCreator();
    /// Copies the designer values; the list, the callbacks and the batch state start fresh.
    HumanCreator(const HumanCreator& other);

    /// Count of the last accepted batch request.
    int LastAdd() const { return _lastAdd; }
    /// True while a batch runs.
    bool IsBatchRunning() const { return _corBatchAdd.IsRunning(); }
    /// A fresh scatter (r1, 0, r2), r1 and r2 uniform in [−0.5, 0.5].
    static Engine::Vector3 RandomizeXZ();
    /// The member template (designer value); tests and code may set it.
    void SetPrefHuman(Engine::TemplateRef<Human> prefHuman) { _prefHuman = std::move(prefHuman); }

    /// How many of `countAdd` members still fit under MAX_MEMBERS (0 for a request of 0 or less).
    int Room(int countAdd) const;

    /// Adopts the crowd's member list and its count callback (the crowd calls it at set-up).
    void Init(std::shared_ptr<HumanList> humans, std::function<void(int)> onChangeHumanCount);
    /// Starts a batch of `countAdd` members with `callBackAfterAdd` as its completion; dropped
    /// (completion never called) while a batch runs.
    void AddHumanBatch(int countAdd, std::function<void()> callBackAfterAdd);
    /// HEXAGON, LINE or TOWER layout at once; PYRAMID does nothing.
    void AddHumansFormation(int countAdd, TypeFormationOnCreate formation);
    /// `countAdd` members scattered around the spawn point at once (no completion).
    void AddHumans(int countAdd);
    /// Hexagonal rings of a 0.5 lattice around the spawner (local positions, turned to its
    /// forward direction); then EndAddHumans, also for 0.
    void AddHumansShapeHexagon(int countAdd);
    /// A row mirrored about world x = 0 at the spawner's y and z, pairs at ±(x0 + 0.5 k), the
    /// left one first; then EndAddHumans. With a `_lineHalfWidth` (the road's half-width less a
    /// member's radius), a row holds only the pairs within it: the rest fill further rows of the
    /// same pairs, 0.5 behind each other (+z), so no member stands past the road's edge.
    void AddHumansShapeLine(int countAdd);
    /// No members: every HumanEnemyTower among the descendants gets `countAdd` as its health.
    void AddHumanTowerHealth(int countAdd);
    /// Start-up layouts (scattered and turned; square spiral; rings), each ending with
    /// EndAddHumans.
    void AddHumansOnStart(int countAdd);
    void AddHumansOnStartSquare(int countAdd);
    void AddHumansOnStartShapeCircle(int countAdd);
    /// Reports the list size to the count callback, then runs and clears the batch completion.
    void EndAddHumans();

    // Pyramid layouts of existing members, world positions from the spawner's.
    /// Finale pyramid built row by row over physics steps (a routine on this spawner).
    void PullFormationLongPiramid(const HumanList& humans, float offsetRight, float offsetUp,
                                  int countInRowStart, int countRow);
    void MakeFormationPyramid(const HumanList& humans, float offsetRight, float offsetUp);
    void MakeFormationLongPyramid(const HumanList& humans, float offsetRight, float offsetUp,
                                  int countInRowStart, int countRow);
    /// Returns the position of the last member.
    Engine::Vector3 MakeFormationVerticalLine(const HumanList& humans, float offsetUp, float offsetRight,
                                              int countInRow);

    static void Reflect(Engine::TypeBuilder<HumanCreator>& type);

private:
    Engine::Routine BatchAdd(int countAdd);
    /// The common step of every layout: a member at `place` (world or local), turned to the
    /// spawner's forward direction when `turned`; appended to the list.
    Human* CreateHuman(const Engine::Vector3& place, bool local, bool turned);
    /// World position of the spawn point (the spawner's own when the template names none).
    Engine::Vector3 SpawnPoint() const;

    int _lastAdd = 0;
    Engine::TemplateRef<Human> _prefHuman;
    bool _setTargetMoveOnStart = false;
    Engine::Ref<Engine::GameObject> _pointInstantiateHumans;
    int _countBatchInstantiate = 5;
    float _lineHalfWidth = 0.0f; // 0: the line's row is as wide as its count makes it
    Engine::RoutineHandle _corBatchAdd;
    std::shared_ptr<HumanList> _humans;
    std::function<void(int)> _onChangeHumanCount;
    std::function<void()> _callbackAfterAdd;
};

} // namespace Tavrel
