#pragma once
// Obstacle: a hazard tile, the record the level generator's obstacle choice reads. Its family
// (`_tag`: obstacles are drawn by family once the scripted levels are over), how many copies of
// it a family's pool holds, the factor it multiplies into its chunk's difficulty coefficient (the
// next enemy total is v to the power of that product, so a hazard that costs members has a factor
// below 1), and where its danger stands at its start and its end. The hazards' behaviour lives in
// the subclasses (ObstacleAction and the hazards without a routine); a plain Obstacle does nothing
// at run time. Designer values only.
#include "game/Track/BaseTile.h"
#include "game/Track/TypeSiteObstacle.h"

#include <string>

namespace Tavrel {

class Obstacle : public BaseTile {
public:
    /// The obstacle's family.
    const std::string& Tag() const { return _tag; }
    /// Copies of this template in its family's pool (0: never drawn by family).
    int CountGenerateInPool() const { return _countGenerateInPool; }
    /// Designer value, default 1: multiplied into the chunk's SummCoeffDifficultyObstacles.
    float CoeffDifficulty() const { return _coeffDifficulty; }
    /// Where the danger stands at the obstacle's start and at its end.
    TypeSiteObstacle InType() const { return _inTypeSite; }
    TypeSiteObstacle OutType() const { return _outTypeSite; }

    /// Tests and code-built obstacles; data sets the fields.
    void SetCoeffDifficulty(float coeff) { _coeffDifficulty = coeff; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    void SetCountGenerateInPool(int count) { _countGenerateInPool = count; }
    void SetSites(TypeSiteObstacle in, TypeSiteObstacle out) {
        _inTypeSite = in;
        _outTypeSite = out;
    }

    static void Reflect(Engine::TypeBuilder<Obstacle>& type) { ReflectObstacle(type); }

protected:
    /// The obstacle fields, declared on every hazard's builder.
    template <typename T>
    static void ReflectObstacle(Engine::TypeBuilder<T>& type) {
        ReflectTile(type);
        // A factor of 0 or less would make every later enemy total 1 or undefined.
        type.Field("_coeffDifficulty", &Obstacle::_coeffDifficulty)
            .Range(0.1f, 10.0f)
            .Field("_tag", &Obstacle::_tag)
            .Field("_countGenerateInPool", &Obstacle::_countGenerateInPool)
            .Range(0, 1000)
            .Field("_inTypeSite", &Obstacle::_inTypeSite)
            .Field("_outTypeSite", &Obstacle::_outTypeSite);
    }

private:
    std::string _tag;
    int _countGenerateInPool = 1;
    float _coeffDifficulty = 1.0f;
    TypeSiteObstacle _inTypeSite = TypeSiteObstacle::NULL_SITE;
    TypeSiteObstacle _outTypeSite = TypeSiteObstacle::NULL_SITE;
};

} // namespace Tavrel
