/*
 * Turns an obstacle tag into a weight kept in the preference store, and bounds every number on its
 * way in or out. A read builds the key, stores a starting weight if the key is new, and otherwise
 * limits the stored number to a ceiling worked out from the designer values. Those values come
 * from the registered component or, without one, from the constants, so the static calls work in
 * both cases. The registration and the record of warnings already given are shared by all callers.
 */
#include "game/Flow/ConfigObstacles.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "game/Track/Obstacle.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace Tavrel {
namespace {

// Holds a weight to 0 .. MAX_WEIGHT; NaN is no weight at all.
float HeldWeight(float value) {
    // NaN has to be caught first: it compares false with both bounds, so the clamp would hand it
    // back unchanged.
    if (std::isnan(value)) {
        return 0.0f;
    }
    return std::clamp(value, 0.0f, ConfigObstacles::MAX_WEIGHT);
}

// Reads and writes both build their key here, so they meet at the same entry; another format would
// leave the weights in existing saves unread.
std::string KeyOf(std::string_view tag) {
    std::string key(ConfigObstacles::KEY);
    key += tag;
    return key;
}

} // namespace

Engine::Ref<ConfigObstacles> ConfigObstacles::_instance;
bool ConfigObstacles::_warnedNoInstance = false;
std::set<std::string, std::less<>> ConfigObstacles::_warnedKeys;

ConfigObstacles* ConfigObstacles::Instance() {
    return _instance.Get();
}

void ConfigObstacles::Awake() {
    // A duplicate leaves before it touches _instance, so the first component's values stay in
    // force. Its whole object goes, with any other components on it.
    if (_instance) {
        DestroyImmediate(&GetGameObject());
        return;
    }
    _instance = Engine::Ref<ConfigObstacles>(this);
    DontDestroyOnLoad(&GetGameObject());
}

const ConfigObstacles* ConfigObstacles::Values() {
    const ConfigObstacles* config = _instance.Get();
    // One GetWeight of a stored tag comes through here three times by way of HighestWeight, so
    // without the flag the log would fill up.
    if (config == nullptr && !_warnedNoInstance) {
        _warnedNoInstance = true;
        Engine::Log::Warning("ConfigObstacles: no ConfigObstacles in the scene; the obstacle weights use the "
                             "defaults (start {}, reduce {}, grow below {} by {})",
                             DEFAULT_WEIGHT_FOR_OBSTACLES, DEFAULT_REDUCE_WEIGHT, DEFAULT_MIN_WEIGHT_TO_GROW,
                             DEFAULT_DELTA_OBSTACLE_GROW);
    }
    return config;
}

float ConfigObstacles::DefaultWeightForObstacles() {
    const ConfigObstacles* config = Values();
    return config != nullptr ? config->_defaultWeightForObstacles : DEFAULT_WEIGHT_FOR_OBSTACLES;
}

float ConfigObstacles::ReduceWeightForObstaclesAfterGeneration() {
    const ConfigObstacles* config = Values();
    return config != nullptr ? config->_reduceWeightForObstaclesAfterGeneration : DEFAULT_REDUCE_WEIGHT;
}

float ConfigObstacles::MinWeightToGrow() {
    const ConfigObstacles* config = Values();
    return config != nullptr ? config->_minWeightToGrow : DEFAULT_MIN_WEIGHT_TO_GROW;
}

float ConfigObstacles::DeltaObstacleGrow() {
    const ConfigObstacles* config = Values();
    return config != nullptr ? config->_deltaObstacleGrow : DEFAULT_DELTA_OBSTACLE_GROW;
}

void ConfigObstacles::SetValues(float defaultWeight, float reduceWeight, float minWeightToGrow,
                                float deltaGrow) {
    _defaultWeightForObstacles = HeldWeight(defaultWeight);
    _reduceWeightForObstaclesAfterGeneration = HeldWeight(reduceWeight);
    _minWeightToGrow = HeldWeight(minWeightToGrow);
    _deltaObstacleGrow = HeldWeight(deltaGrow);
}

float ConfigObstacles::GetWeight(std::string_view tag) {
    const std::string key = KeyOf(tag);
    // The first read fixes the tag's start in the store, so a later change of the designer default
    // does not move a tag already seen.
    if (!Engine::Prefs::HasKey(key)) {
        const float weight = DefaultWeightForObstacles();
        Engine::Prefs::SetFloat(key, weight);
        return weight;
    }
    // A key of another kind that reads as no number was reported by the store; the default
    // stands in and the stored value stays.
    const std::optional<float> stored = Engine::Prefs::FindFloat(key);
    if (!stored) {
        return DefaultWeightForObstacles();
    }
    // No weight the game writes exceeds HighestWeight: one beyond it (a hand-edited or hostile
    // save) would make its family the only one drawn for hundreds of levels.
    const float highest = HighestWeight();
    // With the default values the ceiling is max(10, 10 + 2.5) = 12.5, so a stored 500 reads 12.5
    // and a stored -3 reads 0.
    const float weight = std::min(HeldWeight(*stored), highest);
    // A stored NaN also counts as changed, since it differs from every number. The key is inserted
    // only when the value was held, and only its first insertion warns.
    if (weight != *stored && _warnedKeys.insert(key).second) {
        Engine::Log::Warning(
            "ConfigObstacles: the save's {} = {} is outside 0..{}; the obstacle choice reads {} "
            "(the stored value stays until the tag's weight changes)",
            key, *stored, highest, weight);
    }
    return weight;
}

float ConfigObstacles::HighestWeight() {
    // Each part may be as large as MAX_WEIGHT, so their sum is held again. The starting weight
    // joins the maximum because it may lie above the growth limit: a start of 50 gives 50.
    return std::max(DefaultWeightForObstacles(), HeldWeight(MinWeightToGrow() + DeltaObstacleGrow()));
}

float ConfigObstacles::GetWeight(const Obstacle& obstacle) {
    return GetWeight(obstacle.Tag());
}

void ConfigObstacles::SetWeight(std::string_view tag, float value) {
    Engine::Prefs::SetFloat(KeyOf(tag), HeldWeight(value));
}

void ConfigObstacles::ForgetWarnings() {
    _warnedNoInstance = false;
    _warnedKeys.clear();
}

} // namespace Tavrel
