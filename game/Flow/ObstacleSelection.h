#pragma once
// ObstacleSelection: the generator's obstacle choice for one chunk. This is the seam the hazards
// will fill (scripted lists for the first levels, tag pools with persisted weights after that);
// until the hazards exist it behaves as a draw of no obstacles: a chunk gets its `countEmpty`
// empty road tiles and no obstacle, so its difficulty coefficient stays 1. The generator calls
// both functions at the points where the full selection runs, so it will not change when the
// selection arrives. Main thread only.
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace Tavrel {

class LevelGenerator;
class Obstacle;

class ObstacleSelection {
public:
    /// Prepares the obstacle pools at the start of a level build (nothing to prepare yet).
    static void ToFormPoolsObstacles(LevelGenerator& generator);
    /// Places one chunk's obstacles at the generator's cursor, in the current chunk, and returns
    /// them in track order; with no obstacle drawn it places `countEmpty` empty road tiles.
    static std::vector<Engine::Ref<Obstacle>> GenerateObstacles(LevelGenerator& generator, int countEmpty);

    /// True when the level with `levelCompleteSum` levels won takes its obstacles from the
    /// generator's scripted lists, false when it draws them by tag.
    static bool IsScriptedLevel(const LevelGenerator& generator, int levelCompleteSum);
    /// The tags of the active pools, in order (empty before the first level in tag mode).
    static std::vector<std::string> ActiveTags();
};

} // namespace Tavrel
