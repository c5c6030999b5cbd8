#pragma once
// LevelGenerator: builds a level's track from tiles when its level template instance first runs
// (Start): a run-up of empty road that ends where the cursor starts, the player's crowd, a row of
// chunks (long chunks with gates and enemy tiles; short ones with one gate and a trigger tile
// right after the first long chunk), then the finish tile and its decoration. How many chunks and
// gates, and which enemy tiles, come from LevelCompleteSum, the tuning curves and Engine::Random.
// It then hands the chunks to the Level on the same object, which chooses the numbers.
//
// Every tile is placed with its origin at the cursor `_nextPositionGenerated` (world space), no
// rotation, and the cursor then advances along +z by the tile's length; tiles of a chunk are its
// children, the run-up, the crowd and the finish are the generator's. The last chunk is trimmed:
// its enemy crowds and its last tile are destroyed and the finish starts 10 units back.
//
// While enabled, a change of SelectedStoreItem, SelectedStoreItemColor or LevelUpgradeHumans
// (once the level is built) replaces the player's crowd by a fresh one that blinks, so the crowd
// on the start panel shows a bought skin or upgrade at once.
//
// Each chunk's obstacles come from ObstacleSelection (scripted lists, then tag pools); the pools
// are prepared once per build, and --validate-data asks it about the obstacle lists (CheckData).
//
// Templates are expected complete: an enemy template without a Crowd or an index outside
// `_prefTileEnemy` is logged and skipped; a drawn enemy tile whose template failed to load is
// replaced by enemy tile 0, with one warning per level. Main thread only; one level is built at a time.
#include "engine/assets/IDataCheck.h"
#include "engine/assets/TemplateRef.h"
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "game/Track/Obstacle.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class GameObject;
class Transform;
} // namespace Engine

namespace Tavrel {

class Chunk;
class Crowd;
class Gate;
class Level;
class Road;

class LevelGenerator final : public Engine::Component, public Engine::IDataCheck {
public:
    /// Name of each chunk's scene object.
    static constexpr std::string_view CHUNK = "Chunk";
    /// Retry budget of the obstacle choice of one chunk.
    static constexpr int COUNT_TRY_RANDOM = 20;
    /// Number of run-up road tiles.
    static constexpr int COUNT_BEFORE_ROAD_GENERATION = 10;

    /// Where the player's crowd is created (world space; designer value).
    Engine::Vector3 START_POSITION_PLAYER{0.0f, 0.0f, -12.0f};

    /// The generated chunks in track order.
    const std::vector<Engine::Ref<Chunk>>& Chunks() const { return _chunks; }
    /// The last chunk, or nullptr before the build.
    Chunk* LastChunk() const;
    /// Where the finish tile was placed.
    const Engine::Vector3& FinishPosition() const { return _finishPosition; }
    /// The placement cursor.
    const Engine::Vector3& NextPositionGenerated() const { return _nextPositionGenerated; }
    /// The player's crowd this generator made last, or nullptr.
    Crowd* CrowdPlayer() const { return _crowdPlayer.Get(); }
    /// True once the track is built.
    bool IsBuilt() const { return _built; }
    // What the obstacle choice reads (ObstacleSelection; designer values).
    /// Every obstacle template of the level template.
    const std::vector<Engine::TemplateRef<Obstacle>>& Obstacles() const { return _obstacles; }
    /// Entry L: the scripted obstacle sequence of the level with L levels won.
    const std::vector<std::vector<Engine::TemplateRef<Obstacle>>>& ConfigObstacles() const {
        return _configObstacles;
    }
    /// Obstacles longer than this are long ones (never two in a row).
    float MinLenghtTitleForLong() const { return _minLenghtTitleForLong; }
    /// Count of scripted obstacles placed so far in this level.
    int GeneratedObstacle() const { return _generatedObstacle; }
    void AddGeneratedObstacle() { ++_generatedObstacle; }

    /// Places `count` empty road tiles at the cursor (obstacle choice and the chunk layouts).
    void PlaceEmptyRoad(int count);
    /// A copy of `prototype` at the cursor under the current chunk (the generator outside one);
    /// the cursor advances by the length of the tile component on the copy's root.
    Engine::GameObject& PlaceTile(const Engine::GameObject& prototype);
    /// Destroys the current player's crowd, creates a new one and starts its blink effect.
    void RegeneratePlayerCrowd();

    /// Builds the level, then gives the chunks and the finish position to the Level.
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    /// The obstacle data (--validate-data): see ObstacleSelection::CheckData.
    void CheckData(Engine::DataCheck& check) const override;

    static void Reflect(Engine::TypeBuilder<LevelGenerator>& type);

private:
    void Build();
    void CreateCrowdPlayer();
    void GenerateLongChunk(int number, int levelCompleteSum);
    void GenerateShortChunk();
    void NewChunk();
    void PlaceEnemyTile(int index, std::vector<Engine::Ref<Crowd>>& crowds);
    void TrimLastChunk();
    Engine::Transform* CurrentParent() const;

    void OnSkinChanged(const std::string& value);
    void OnUpgradeChanged(int32_t value);

    Engine::TemplateRef<Road> _prefTileEmptyRoad;
    std::vector<Engine::TemplateRef<Gate>> _prefTileGateOne;
    Engine::TemplateRef<Gate> _prefTileGateTwo;
    std::vector<Engine::TemplateRef<>> _prefTileEnemy;
    Engine::TemplateRef<Crowd> _playerCrowd;
    Engine::TemplateRef<BaseTile> _lastTitle;
    Engine::TemplateRef<> _prefEnvirovment;
    Engine::TemplateRef<> _prefTileTriggerSelectNextDataGate;
    std::vector<Engine::TemplateRef<Obstacle>> _obstacles;
    std::vector<std::vector<Engine::TemplateRef<Obstacle>>> _configObstacles;
    float _minLenghtTitleForLong = BaseTile::DEFAULT_LENGHT_TITLE;

    std::vector<Engine::Ref<Chunk>> _chunks;
    Engine::Vector3 _nextPositionGenerated{0.0f, 0.0f, 0.0f};
    Engine::Ref<Level> _level;
    Engine::Vector3 _finishPosition{0.0f, 0.0f, 0.0f};
    int _generatedObstacle = 0;
    Engine::Ref<Chunk> _currentChunk;
    Engine::Ref<Crowd> _crowdPlayer;
    bool _built = false;
    bool _warnedMissingEnemyTile = false;
};

} // namespace Tavrel
