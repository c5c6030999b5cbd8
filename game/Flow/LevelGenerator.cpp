/*
 * Lays out a level's track in one pass: Start runs Build, and only then are the chunks and the
 * finish position handed to the Level on the same object. Build calls the chunk methods in track
 * order, and each tile they place goes to the shared cursor and pushes it forward, so the order of
 * the calls is the order on the road. A second shared value, the current chunk, decides which
 * object becomes a tile's parent. Obstacle choice is delegated to ObstacleSelection, which calls
 * back into PlaceEmptyRoad and PlaceTile and so moves the same cursor. The save listeners work
 * beside this and replace only the player's crowd, not the track.
 */
#include "game/Flow/LevelGenerator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Instantiator.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/Crowd/Crowd.h"
#include "game/Flow/Chunk.h"
#include "game/Flow/CrowdPlayerSeam.h"
#include "game/Flow/GameConfig.h"
#include "game/Flow/Level.h"
#include "game/Flow/ObstacleSelection.h"
#include "game/Foundation/Saves.h"
#include "game/Track/BaseTile.h"
#include "game/Track/Gate.h"
#include "game/Track/Obstacle.h"
#include "game/Track/Road.h"

namespace Tavrel {
namespace {

using Saves = Modules::Saves::Saves;
using StringListener = Engine::Listener<const std::string&>;
using IntListener = Engine::Listener<int32_t>;

/// The tile length of an object's root tile component (0 without one).
float LenghtOf(const Engine::GameObject& object) {
    const ITile* tile = object.GetComponent<ITile>();
    return tile != nullptr ? tile->Lenght() : 0.0f;
}

} // namespace

// The strings tie the data's field names to the members. ObstacleSelection::CheckData spells
// `_obstacles` and `_configObstacles` again in its report paths, so a rename must reach both
// places. The cursor is registered too, so a level template may start its track away from the
// origin.
void LevelGenerator::Reflect(Engine::TypeBuilder<LevelGenerator>& type) {
    type.Field("START_POSITION_PLAYER", &LevelGenerator::START_POSITION_PLAYER)
        .Field("_prefTileEmptyRoad", &LevelGenerator::_prefTileEmptyRoad)
        .Field("_prefTileGateOne", &LevelGenerator::_prefTileGateOne)
        .Field("_prefTileGateTwo", &LevelGenerator::_prefTileGateTwo)
        .Field("_prefTileEnemy", &LevelGenerator::_prefTileEnemy)
        .Field("_playerCrowd", &LevelGenerator::_playerCrowd)
        .Field("_lastTitle", &LevelGenerator::_lastTitle)
        .Field("_prefEnvirovment", &LevelGenerator::_prefEnvirovment)
        .Field("_prefTileTriggerSelectNextDataGate", &LevelGenerator::_prefTileTriggerSelectNextDataGate)
        .Field("_obstacles", &LevelGenerator::_obstacles)
        .Field("_configObstacles", &LevelGenerator::_configObstacles)
        .Field("_minLenghtTitleForLong", &LevelGenerator::_minLenghtTitleForLong)
        .Range(0.1f, 1000.0f)
        .Field("_nextPositionGenerated", &LevelGenerator::_nextPositionGenerated);
}

void LevelGenerator::CheckData(Engine::DataCheck& check) const {
    ObstacleSelection::CheckData(*this, check);
}

Chunk* LevelGenerator::LastChunk() const {
    return _chunks.empty() ? nullptr : _chunks.back().Get();
}

// `_built` turns true between the build and the handover: a change of the saved skin or upgrade
// raised during Build makes no second crowd, while one raised from GeneratCompleted onwards does.
void LevelGenerator::Start() {
    Build();
    _built = true;
    _level = Engine::Ref<Level>(GetComponent<Level>());
    // Without a Level on this object the track still stands, but nobody receives its chunks.
    // FinishPosition is written after GeneratCompleted, so code running inside that call still
    // sees the Level's earlier value.
    if (Level* level = _level.Get()) {
        level->GeneratCompleted(_chunks);
        level->FinishPosition = _finishPosition;
    }
}

// Both skin values share one handler because either change needs the same fresh crowd. Each Add
// here needs its Remove in OnDisable with the same method and object, or the listener would stay
// registered after the generator is disabled.
void LevelGenerator::OnEnable() {
    Saves::SelectedStoreItem().OnChanged.Add(StringListener::Of<&LevelGenerator::OnSkinChanged>(this));
    Saves::SelectedStoreItemColor().OnChanged.Add(StringListener::Of<&LevelGenerator::OnSkinChanged>(this));
    Saves::LevelUpgradeHumans().OnChanged.Add(IntListener::Of<&LevelGenerator::OnUpgradeChanged>(this));
}

void LevelGenerator::OnDisable() {
    Saves::SelectedStoreItem().OnChanged.Remove(StringListener::Of<&LevelGenerator::OnSkinChanged>(this));
    Saves::SelectedStoreItemColor().OnChanged.Remove(
        StringListener::Of<&LevelGenerator::OnSkinChanged>(this));
    Saves::LevelUpgradeHumans().OnChanged.Remove(IntListener::Of<&LevelGenerator::OnUpgradeChanged>(this));
}

void LevelGenerator::OnSkinChanged(const std::string& /*value*/) {
    RegeneratePlayerCrowd();
}

void LevelGenerator::OnUpgradeChanged(int32_t /*value*/) {
    RegeneratePlayerCrowd();
}

void LevelGenerator::RegeneratePlayerCrowd() {
    // Before the build there is no crowd to replace; the build makes one with the new values.
    if (!_built) {
        return;
    }
    // The old crowd may already be gone, in which case there is nothing to destroy and the new one
    // is still made.
    if (Crowd* old = _crowdPlayer.Get()) {
        Destroy(&old->GetGameObject());
    }
    CreateCrowdPlayer();
    if (Crowd* crowd = _crowdPlayer.Get()) {
        crowd->CreateBlinkFX();
    }
}

void LevelGenerator::CreateCrowdPlayer() {
    if (!_playerCrowd) {
        Engine::Log::Error("{}: the level generator has no player's crowd template (_playerCrowd)",
                           GetName());
        return;
    }
    Crowd& crowd =
        _playerCrowd.InstantiateAs(START_POSITION_PLAYER, Engine::QUATERNION_IDENTITY, &GetTransform());
    // The reference is stored before InitCrowdPlayer runs, so code reached from there that asks
    // CrowdPlayer() already gets the new crowd.
    _crowdPlayer = Engine::Ref<Crowd>(&crowd);
    CrowdPlayerSeam::InitCrowdPlayer(crowd);
}

// NewChunk switches the parent by setting `_currentChunk`, and Build switches it back to the
// generator by clearing it before the finish.
Engine::Transform* LevelGenerator::CurrentParent() const {
    const Chunk* chunk = _currentChunk.Get();
    return chunk != nullptr ? &chunk->GetTransform() : &GetTransform();
}

Engine::GameObject& LevelGenerator::PlaceTile(const Engine::GameObject& prototype) {
    Engine::GameObject& copy = Engine::Instantiator::Instantiate(
        prototype, _nextPositionGenerated, Engine::QUATERNION_IDENTITY, CurrentParent());
    // The length is read from the copy after it was placed: with the cursor at z = 20 and a tile 5
    // long, the next tile starts at 25. A tile without a tile component on its root has length 0,
    // so the next tile starts at the same point.
    _nextPositionGenerated.z += LenghtOf(copy);
    return copy;
}

// The template is looked up once before the loop, so a missing one gives a single error per call
// and leaves the cursor where it was.
void LevelGenerator::PlaceEmptyRoad(int count) {
    const Engine::GameObject* road = _prefTileEmptyRoad.Prototype();
    if (road == nullptr) {
        Engine::Log::Error("{}: the level generator has no empty road template (_prefTileEmptyRoad)",
                           GetName());
        return;
    }
    for (int i = 0; i < count; ++i) {
        PlaceTile(*road);
    }
}

void LevelGenerator::Build() {
    const int levelCompleteSum = Saves::LevelCompleteSum().Value();
    const float level = static_cast<float>(levelCompleteSum);

    // 1. The run-up ends where the cursor started.
    const Engine::GameObject* road = _prefTileEmptyRoad.Prototype();
    // The length comes from the template because no road tile exists yet. With tiles 5 long the
    // cursor goes back 50 units, and the ten tiles then bring it forward to where it began.
    const float roadLenght = road != nullptr ? LenghtOf(*road) : BaseTile::DEFAULT_LENGHT_TITLE;
    _nextPositionGenerated.z -= static_cast<float>(COUNT_BEFORE_ROAD_GENERATION) * roadLenght;
    PlaceEmptyRoad(COUNT_BEFORE_ROAD_GENERATION);

    // 2. The player's crowd.
    CreateCrowdPlayer();

    // 3. How many chunks; the short-chunk draw is a float in [0, curve + 1], truncated.
    const int count = Engine::Mathf::TruncToInt(GameConfig::CurveCountChunks().Evaluate(level));
    // With a curve value of 2 the draw lies in 0 .. 3, so 0, 1 and 2 are about equally likely and
    // 3 needs a draw of exactly the top. The draw is made even when the level is too small to use
    // it.
    const int shorts = Engine::Mathf::TruncToInt(
        Engine::Random::Range(0.0f, GameConfig::CountGenerateShortChunk().Evaluate(level) + 1.0f));

    // 4. Obstacle pools.
    ObstacleSelection::ToFormPoolsObstacles(*this);

    // 5–7. Long chunk 0; with three or more, the short chunks and long chunks 1 .. count − 2; then
    // one more long chunk while its number is below the count.
    GenerateLongChunk(0, levelCompleteSum);
    // Short chunks come on top of the count. With count 5 and two shorts the track is long 0,
    // short, short, long 1, 2, 3 and finally long 4, seven chunks in all. With count 2 it is long
    // 0 and long 1, and below that chunk 0 alone, so the last chunk is a long one in every case.
    int nextLong = 1;
    if (count >= 3) {
        for (int i = 0; i < shorts; ++i) {
            GenerateShortChunk();
        }
        for (; nextLong <= count - 2; ++nextLong) {
            GenerateLongChunk(nextLong, levelCompleteSum);
        }
    }
    if (nextLong < count) {
        GenerateLongChunk(nextLong, levelCompleteSum);
    }

    // 8. The last chunk meets no enemies and loses its last tile.
    TrimLastChunk();
    // From here on PlaceTile hangs its copies under the generator, so the finish does not become
    // part of the last chunk.
    _currentChunk = nullptr;

    // 9–11. The finish starts 10 units back, then its decoration.
    _nextPositionGenerated.z -= 10.0f;
    // Taken before the finish tile moves the cursor on, because the decoration and the Level need
    // the point where that tile starts.
    _finishPosition = _nextPositionGenerated;
    if (const Engine::GameObject* finish = _lastTitle.Prototype()) {
        PlaceTile(*finish);
    } else {
        Engine::Log::Error("{}: the level generator has no finish tile template (_lastTitle)", GetName());
    }
    // The decoration is optional: a level without it logs nothing.
    if (const Engine::GameObject* envirovment = _prefEnvirovment.Prototype()) {
        Engine::Instantiator::Instantiate(*envirovment, _finishPosition, Engine::QUATERNION_IDENTITY,
                                          &GetTransform());
    }
}

// Must run before a chunk's first tile. The chunk's origin is set to the cursor while it has no
// children; moving it later would drag its tiles along.
void LevelGenerator::NewChunk() {
    Engine::GameObject& object = Engine::GameObject::Create(CHUNK);
    object.GetTransform().SetParent(&GetTransform(), false);
    object.GetTransform().SetPosition(_nextPositionGenerated);
    Chunk& chunk = object.AddComponent<Chunk>();
    _chunks.emplace_back(&chunk);
    _currentChunk = Engine::Ref<Chunk>(&chunk);
}

void LevelGenerator::GenerateLongChunk(int number, int levelCompleteSum) {
    NewChunk();
    Chunk& chunk = *_currentChunk;

    std::vector<Engine::Ref<Gate>> gates;
    const float r = Engine::Random::Value();
    // The two curves use different inputs: the chance depends on the chunk's place among the long
    // chunks, the limit on the number of the level being played. Both must agree, so a limit below
    // 2 keeps one gate however likely two are.
    const bool twoGates =
        r < GameConfig::ProbabilityDoubleGate().Evaluate(static_cast<float>(number)) &&
        GameConfig::MaxGenerateGate().Evaluate(static_cast<float>(levelCompleteSum + 1)) >= 2.0f;
    if (const Engine::GameObject* gate = _prefTileGateTwo.Prototype()) {
        for (int i = 0; i < (twoGates ? 2 : 1); ++i) {
            gates.emplace_back(PlaceTile(*gate).GetComponent<Gate>());
        }
    } else {
        Engine::Log::Error("{}: the level generator has no two-sided gate template (_prefTileGateTwo)",
                           GetName());
    }
    PlaceEmptyRoad(1);
    std::vector<Engine::Ref<Obstacle>> obstacles = ObstacleSelection::GenerateObstacles(*this, 2);
    PlaceEmptyRoad(1);

    // Enemy tile index: 2 with 1/4, 1 with 3/16, 0 with 9/16.
    int index = 0;
    if (Engine::Random::Value() <= 0.25f) {
        index = 2;
    } else if (Engine::Random::Value() <= 0.25f) {
        index = 1;
    }
    // Keeps the index as drawn, before the level check below can lower it. The test for extra
    // crowds uses this value, so a drawn tile 2 that was replaced by tile 0 still brings no extra
    // crowds.
    const int drawn = index;
    if (index >= 0 && index < static_cast<int>(_prefTileEnemy.size())) {
        const Engine::GameObject* enemy = _prefTileEnemy[static_cast<size_t>(index)].Prototype();
        const ITile* tile = enemy != nullptr ? enemy->GetComponentInChildren<ITile>(true) : nullptr;
        // A tile that requires 5 won levels is replaced by tile 0 while only 4 are won, and may
        // appear from the fifth win on.
        if (tile != nullptr && levelCompleteSum < tile->RequiredMinimumLevel()) {
            index = 0;
        }
    }
    // A tile that failed to load (its template is broken) leaves a plain enemy crowd in its place,
    // so the level keeps its fights and its road.
    if (index != 0 && (index >= static_cast<int>(_prefTileEnemy.size()) ||
                       _prefTileEnemy[static_cast<size_t>(index)].Prototype() == nullptr)) {
        if (!_warnedMissingEnemyTile) {
            _warnedMissingEnemyTile = true;
            Engine::Log::Warning(
                "{}: enemy tile {} (_prefTileEnemy) cannot be placed; enemy tile 0 stands in", GetName(),
                index);
        }
        index = 0;
    }
    std::vector<Engine::Ref<Crowd>> crowds;
    PlaceEnemyTile(index, crowds);

    const float r3 = Engine::Random::Value();
    if (drawn != 2 && r3 < 0.2f) {
        const int most = Engine::Mathf::TruncToInt(
                             GameConfig::MaxGenerateCrowd().Evaluate(static_cast<float>(levelCompleteSum))) +
                         1;
        // The upper bound is exclusive and n counts the enemy tile already placed. With a curve
        // value of 3, `most` is 4, n is 1, 2 or 3, and the loop adds 0, 1 or 2 plain crowds.
        const int n = Engine::Random::Range(1, most);
        for (int i = 1; i < n; ++i) {
            PlaceEnemyTile(0, crowds);
            PlaceEmptyRoad(1);
        }
    }
    // Init comes last because it takes over the three lists, which must be complete by then.
    chunk.Init(std::move(gates), std::move(crowds), std::move(obstacles));
}

// A short chunk has no enemy crowd whose defeat could end it, so its trigger tile has to report
// the end to the Level. The trigger therefore comes after the gate and the obstacles.
void LevelGenerator::GenerateShortChunk() {
    NewChunk();
    Chunk& chunk = *_currentChunk;
    std::vector<Engine::Ref<Gate>> gates;
    if (!_prefTileGateOne.empty()) {
        const int pick = Engine::Random::Range(0, static_cast<int>(_prefTileGateOne.size()));
        if (const Engine::GameObject* gate = _prefTileGateOne[static_cast<size_t>(pick)].Prototype()) {
            gates.emplace_back(PlaceTile(*gate).GetComponent<Gate>());
        }
    } else {
        Engine::Log::Error("{}: the level generator has no one-sided gate templates (_prefTileGateOne)",
                           GetName());
    }
    std::vector<Engine::Ref<Obstacle>> obstacles = ObstacleSelection::GenerateObstacles(*this, 1);
    if (const Engine::GameObject* trigger = _prefTileTriggerSelectNextDataGate.Prototype()) {
        PlaceTile(*trigger);
    } else {
        Engine::Log::Error("{}: the level generator has no trigger tile (_prefTileTriggerSelectNextDataGate)",
                           GetName());
    }
    PlaceEmptyRoad(1);
    chunk.Init(std::move(gates), {}, std::move(obstacles));
}

void LevelGenerator::PlaceEnemyTile(int index, std::vector<Engine::Ref<Crowd>>& crowds) {
    if (index < 0 || index >= static_cast<int>(_prefTileEnemy.size()) ||
        _prefTileEnemy[static_cast<size_t>(index)].Prototype() == nullptr) {
        Engine::Log::Error("{}: the level generator has no enemy tile {} (_prefTileEnemy)", GetName(), index);
        return;
    }
    Engine::GameObject& tile = _prefTileEnemy[static_cast<size_t>(index)].Instantiate(CurrentParent());
    Crowd* crowd = tile.GetComponentInChildren<Crowd>(true);
    if (crowd == nullptr) {
        Engine::Log::Error("{}: enemy tile {} holds no Crowd", GetName(), index);
        DestroyImmediate(&tile);
        return;
    }
    Engine::Transform* holder = crowd->GetTransform().GetParent();
    (holder != nullptr ? *holder : crowd->GetTransform()).SetPosition(_nextPositionGenerated);
    // Advances by the tile component on the crowd's own object, unlike PlaceTile, which reads the
    // root of the copy.
    _nextPositionGenerated.z += LenghtOf(crowd->GetGameObject());
    crowds.emplace_back(crowd);
}

void LevelGenerator::TrimLastChunk() {
    Chunk* last = LastChunk();
    if (last == nullptr) {
        return;
    }
    // The last tile placed, taken before the crowds go: a crowd may be that tile itself.
    Engine::Transform& chunk = last->GetTransform();
    const Engine::Ref<Engine::GameObject> lastTile =
        chunk.GetChildCount() > 0
            ? Engine::Ref<Engine::GameObject>(&chunk.GetChild(chunk.GetChildCount() - 1).GetGameObject())
            : Engine::Ref<Engine::GameObject>();
    // DestroyImmediate takes the crowds out of the scene before the finish is placed, and
    // ClearCrowds then drops the chunk's references to them. The cursor does not move back here;
    // Build alone shifts it, by a fixed distance.
    for (const Engine::Ref<Crowd>& crowd : last->Crowds()) {
        if (Crowd* enemy = crowd.Get()) {
            DestroyImmediate(&enemy->GetGameObject());
        }
    }
    last->ClearCrowds();
    // The reference reads as null when the tile went away together with a crowd, so it is not
    // destroyed twice.
    if (Engine::GameObject* tile = lastTile.Get()) {
        DestroyImmediate(tile);
    }
}

} // namespace Tavrel
