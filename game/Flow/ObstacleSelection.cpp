#include "game/Flow/ObstacleSelection.h"

#include "game/Flow/LevelGenerator.h"

namespace Tavrel {

void ObstacleSelection::ToFormPoolsObstacles(LevelGenerator& /*generator*/) {}

std::vector<Engine::Ref<Obstacle>> ObstacleSelection::GenerateObstacles(LevelGenerator& generator,
                                                                        int countEmpty) {
    // The draw of the obstacle count gives 0 for now: only the empty road tiles.
    generator.PlaceEmptyRoad(countEmpty);
    return {};
}

} // namespace Tavrel

namespace Tavrel {

bool ObstacleSelection::IsScriptedLevel(const LevelGenerator& generator, int levelCompleteSum) {
    return levelCompleteSum >= 0 &&
           static_cast<size_t>(levelCompleteSum) < generator.ConfigObstacles().size();
}

std::vector<std::string> ObstacleSelection::ActiveTags() {
    return {};
}

} // namespace Tavrel
