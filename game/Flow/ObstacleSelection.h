#pragma once
// ObstacleSelection: the level generator's obstacle choice for one chunk. For the first levels
// the designers script the sequence (the generator's `_configObstacles`, one list per level won);
// after that obstacles are drawn by family (tag): a level draws from two active tags at a time, a
// tag's pool is used up before the tag leaves, and tags that were not played for a while come
// back through the persisted weights of ConfigObstacles.
//
// Pools, shared by every generator and kept for the whole run (static; one level is built at a
// time):
// - `_hasTags`, `_sourceTagPools`: the tags of the level's `_obstacles` and, per tag, its
//   templates, each `_countGenerateInPool` times; rebuilt at every level build.
// - `_selectedActivePools`: the active tags and the templates not yet placed in their current
//   cycle; tags made active together share one list. An exhausted tag leaves at the start of the
//   next level (one per level) and a weighted draw replaces it.
// - `_selectedActivePoolsClone`: rebuilt per level; every active tag maps to one list that holds
//   the source pools of all of them (the fallback when a chosen list is empty).
// Every container keeps insertion order, so one seed gives one level on every platform.
//
// Bad data is coped with and reported once per cause per run, naming the level object and the
// field: a template that does not load is skipped, an empty scripted list gives its chunks their
// plain empty road, fewer than two tags draw from the tags there are, an empty fallback list
// leaves the slot without an obstacle. A level drawn by tag whose template lists no obstacle
// templates (no tags) is a level without hazards: it gets exactly the empty road it would get
// without any, draws no random number and leaves the active pools as they are. Main thread only.
#include "engine/assets/TemplateRef.h"
#include "engine/core/Ref.h"

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {
class DataCheck;
} // namespace Engine

namespace Tavrel {

class LevelGenerator;
class Obstacle;

class ObstacleSelection {
public:
    using ObstacleList = std::vector<Engine::TemplateRef<Obstacle>>;
    /// Tag → list, in insertion order; several tags may share one list.
    using TagPools = std::vector<std::pair<std::string, std::shared_ptr<ObstacleList>>>;

    /// Active tags a level draws from.
    static constexpr int COUNT_ACTIVE_TAGS = 2;
    /// Weighted draws the top-up of the active tags makes at most per level.
    static constexpr int COUNT_TRY_TOP_UP = 101;
    /// The most obstacles one chunk gets: the obstacle-count curve's declared upper bound.
    static constexpr int MAX_COUNT_IN_CHUNK = 50;
    /// The most copies of one template in its tag's pool: the field's declared upper bound.
    static constexpr int MAX_COUNT_GENERATE_IN_POOL = 1000;

    /// Prepares the pools at the start of a level build: rebuilds the source pools from the
    /// generator's `_obstacles`, lets the first exhausted active tag go, tops the active tags up
    /// to two by weighted draws (at most 101) and rebuilds the clone. Runs for every level,
    /// scripted ones included.
    static void ToFormPoolsObstacles(LevelGenerator& generator);
    /// Places one chunk's obstacles at the generator's cursor, in the current chunk, and returns
    /// them in track order: a draw of n in [1, CurveCountObstaclesInChunk(L)] (0 → `countEmpty`
    /// empty road tiles), then n times an empty road tile and an obstacle (scripted or by tag).
    static std::vector<Engine::Ref<Obstacle>> GenerateObstacles(LevelGenerator& generator, int countEmpty);

    /// Draws one of `tags` by weight (ConfigObstacles::GetWeight): r uniform in [0, total], the
    /// first tag whose weight exceeds what is left of r; uniform when the walk ends without one
    /// (all weights 0). No tags: nullopt, and nothing is drawn.
    static std::optional<std::string> GetRandomTagWithWeight(const std::vector<std::string>& tags);
    /// `tag` became active: it loses ReduceWeightForObstaclesAfterGeneration (not below 0), and
    /// every other tag of the level below MinWeightToGrow gains DeltaObstacleGrow.
    static void UpdateWeightGeneratedTags(const std::string& tag);

    /// True when the level with `levelCompleteSum` levels won takes its obstacles from the
    /// generator's scripted lists, false when it draws them by tag.
    static bool IsScriptedLevel(const LevelGenerator& generator, int levelCompleteSum);
    /// The tags of the active pools, in order (empty before the first level in tag mode).
    static std::vector<std::string> ActiveTags();

    /// The pools as they stand (tests and the bot's look at them).
    static const std::vector<std::string>& HasTags() { return _hasTags; }
    static const TagPools& SourceTagPools() { return _sourceTagPools; }
    static const TagPools& SelectedActivePools() { return _selectedActivePools; }
    static const TagPools& SelectedActivePoolsClone() { return _selectedActivePoolsClone; }
    /// Empties every pool and forgets which warnings were given, as at the start of a run (tests).
    static void ResetPools();

    /// The generator's obstacle data for --validate-data: empty scripted lists, unset entries,
    /// obstacles without a tag, and an `_obstacles` with fewer than two tags that have copies.
    static void CheckData(const LevelGenerator& generator, Engine::DataCheck& check);

private:
    static std::vector<Engine::Ref<Obstacle>> GenerateScripted(LevelGenerator& generator,
                                                               int levelCompleteSum, int countEmpty);
    static std::vector<Engine::Ref<Obstacle>> GenerateByTag(LevelGenerator& generator, int levelCompleteSum,
                                                            int countEmpty);
    /// The obstacle count of one chunk, 0 .. MAX_COUNT_IN_CHUNK.
    static int DrawCount(int levelCompleteSum);
    /// True the first time `cause` is met in this run.
    static bool FirstTime(std::string cause);

    static std::vector<std::string> _hasTags;
    static TagPools _sourceTagPools;
    static TagPools _selectedActivePools;
    static TagPools _selectedActivePoolsClone;
    static std::set<std::string, std::less<>> _warned;
};

} // namespace Tavrel
