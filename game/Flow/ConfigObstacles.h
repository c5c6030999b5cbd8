#pragma once
// ConfigObstacles: the tag weights of the obstacle choice. Each obstacle family (tag) has a weight
// in the preference store under KEY + tag ("ConfigObstaclesaw"); the weighted tag draw favours
// heavy tags, a tag loses weight when it becomes active and the others grow back towards a floor,
// so families that were not played for a while come back. The four designer values say how.
//
// A singleton of the main scene: the first one to wake registers itself and keeps its object
// across scene loads; a later one destroys its own object at once. Without an instance (tests,
// demo scenes) the static properties read the documented defaults below and say so once in the
// log. Weight reads and writes go to the store without a save of their own: the game's next save
// writes them. A stored weight that is negative or beyond MAX_WEIGHT (a hand-edited or hostile
// save) reads as the nearest bound, with one warning per key; the stored value stays until the
// choice writes the tag's weight anew. Main thread only.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

#include <functional>
#include <set>
#include <string>
#include <string_view>

namespace Tavrel {

class Obstacle;

class ConfigObstacles final : public Engine::Component {
public:
    /// The prefix of every tag weight's key in the preference store.
    static constexpr std::string_view KEY = "ConfigObstacle";
    /// The largest weight the choice uses: designer values and stored weights are held to
    /// 0 .. MAX_WEIGHT, so the sum of a level's weights stays a finite float.
    static constexpr float MAX_WEIGHT = 1000000.0f;

    /// The documented defaults, used without an instance: a new tag starts at 10, a tag that
    /// becomes active drops to 0, and every other tag below 10 grows by 2.5 per activation.
    static constexpr float DEFAULT_WEIGHT_FOR_OBSTACLES = 10.0f;
    static constexpr float DEFAULT_REDUCE_WEIGHT = 10.0f;
    static constexpr float DEFAULT_MIN_WEIGHT_TO_GROW = 10.0f;
    static constexpr float DEFAULT_DELTA_OBSTACLE_GROW = 2.5f;

    /// The registered instance, or nullptr.
    static ConfigObstacles* Instance();

    /// The weight a tag gets the first time it is read.
    static float DefaultWeightForObstacles();
    /// What a tag loses when it becomes active (never below 0).
    static float ReduceWeightForObstaclesAfterGeneration();
    /// Tags below this weight grow when another tag becomes active.
    static float MinWeightToGrow();
    /// How much they grow.
    static float DeltaObstacleGrow();

    /// The tag's stored weight, held to 0 .. MAX_WEIGHT; a tag without one gets
    /// DefaultWeightForObstacles, stored (not saved) under its key. A key that holds no number
    /// reads as the default and keeps its value.
    static float GetWeight(std::string_view tag);
    /// The weight of the obstacle's tag.
    static float GetWeight(const Obstacle& obstacle);
    /// The largest weight the game itself ever stores: the starting weight, or a family grown
    /// back past `MinWeightToGrow` by one step. GetWeight reads a stored weight above it as it.
    static float HighestWeight();
    /// Stores the tag's weight (not saved), held to 0 .. MAX_WEIGHT; NaN stores 0.
    static void SetWeight(std::string_view tag, float value);

    /// Sets the four designer values (tests and code-built scenes; data sets the fields), each
    /// held to 0 .. MAX_WEIGHT as the fields' declared range holds data (NaN becomes 0).
    void SetValues(float defaultWeight, float reduceWeight, float minWeightToGrow, float deltaGrow);

    /// Forgets which warnings were given, so the next run of a test sees them again (tests).
    static void ForgetWarnings();

    /// Registers the first instance; a later one destroys its own object immediately.
    void Awake() override;

    static void Reflect(Engine::TypeBuilder<ConfigObstacles>& type) {
        type.Field("_defaultWeightForObstacles", &ConfigObstacles::_defaultWeightForObstacles)
            .Range(0.0f, MAX_WEIGHT)
            .Field("_reduceWeightForObstaclesAfterGeneration",
                   &ConfigObstacles::_reduceWeightForObstaclesAfterGeneration)
            .Range(0.0f, MAX_WEIGHT)
            .Field("_minWeightToGrow", &ConfigObstacles::_minWeightToGrow)
            .Range(0.0f, MAX_WEIGHT)
            .Field("_deltaObstacleGrow", &ConfigObstacles::_deltaObstacleGrow)
            .Range(0.0f, MAX_WEIGHT);
    }

private:
    /// The registered instance; without one, says once that the defaults are used.
    static const ConfigObstacles* Values();

    static Engine::Ref<ConfigObstacles> _instance;
    static bool _warnedNoInstance;
    static std::set<std::string, std::less<>> _warnedKeys; // keys whose stored weight was held

    float _defaultWeightForObstacles = DEFAULT_WEIGHT_FOR_OBSTACLES;
    float _reduceWeightForObstaclesAfterGeneration = DEFAULT_REDUCE_WEIGHT;
    float _minWeightToGrow = DEFAULT_MIN_WEIGHT_TO_GROW;
    float _deltaObstacleGrow = DEFAULT_DELTA_OBSTACLE_GROW;
};

} // namespace Tavrel
