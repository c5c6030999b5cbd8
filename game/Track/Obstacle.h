#pragma once
// Obstacle: a hazard tile. For now only what the generator and the balance read of it: the tile
// data and the difficulty factor that multiplies into its chunk's coefficient. The hazards and
// their selection by tag come later; until then no level places one (see ObstacleSelection).
#include "game/Track/BaseTile.h"

namespace Tavrel {

class Obstacle : public BaseTile {
public:
    /// Designer value, default 1: multiplied into the chunk's SummCoeffDifficultyObstacles.
    float CoeffDifficulty() const { return _coeffDifficulty; }
    void SetCoeffDifficulty(float coeff) { _coeffDifficulty = coeff; }

    static void Reflect(Engine::TypeBuilder<Obstacle>& type) {
        ReflectTile(type);
        type.Field("_coeffDifficulty", &Obstacle::_coeffDifficulty).Range(0.1f, 10.0f);
    }

private:
    float _coeffDifficulty = 1.0f;
};

} // namespace Tavrel
