#pragma once
// Chunk: one stretch of the generated track, on a scene object named "Chunk" that the level
// generator makes; every tile placed for the stretch is its child. It knows its gates, enemy
// crowds and obstacles in track order, the product of its obstacles' difficulty factors and the
// running sum the level balance keeps of its enemy total.
//
// A crowd inside a chunk is sized by the chunk (InitDataCrowds), not by its own start count.
// Main thread only.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

#include <vector>

namespace Tavrel {

class Crowd;
class DataGate;
class Gate;
class Obstacle;

class Chunk : public Engine::Component {
public:
    /// Product of the obstacles' CoeffDifficulty (1 without obstacles); an exponent of the balance.
    float SummCoeffDifficultyObstacles = 1.0f;
    /// 1 after generation; the balance adds the chunk's enemy total; 0 for the trimmed last chunk.
    int SummValue = 0;

    /// Stores the three lists; the coefficient becomes the obstacles' product, SummValue 1.
    void Init(std::vector<Engine::Ref<Gate>> gates, std::vector<Engine::Ref<Crowd>> crowds,
              std::vector<Engine::Ref<Obstacle>> obsts);
    /// Forgets the enemy crowds (the generator has destroyed them) and sets SummValue to 0.
    void ClearCrowds();

    int CountGates() const { return static_cast<int>(_gates.size()); }
    int CountCrowd() const { return static_cast<int>(_crowds.size()); }
    int CountObst() const { return static_cast<int>(_obsts.size()); }
    /// Sides of gate `i` (0 for a destroyed gate).
    int CountGateSide(int i) const;
    const std::vector<Engine::Ref<Gate>>& Gates() const { return _gates; }
    const std::vector<Engine::Ref<Crowd>>& Crowds() const { return _crowds; }
    const std::vector<Engine::Ref<Obstacle>>& Obsts() const { return _obsts; }

    /// Gate i gets entry i through Gate::Init; null entries and missing gates are skipped.
    void InitDataGates(const std::vector<const DataGate*>& dataGate);
    /// Spreads an enemy total over the crowds: SummValue += total; crowd i takes a share of what
    /// is left (a uniform [0.2, 0.8] part of it, the last crowd all of it), divided by its
    /// CoeffDifficulty and truncated, at least its MinCountGenerateFromChunk; then every crowd in
    /// order adds its members through AddHumanFormation.
    void InitDataCrowds(int summCountCreate);

    static void Reflect(Engine::TypeBuilder<Chunk>& /*type*/) {}

private:
    std::vector<Engine::Ref<Gate>> _gates;
    std::vector<Engine::Ref<Crowd>> _crowds;
    std::vector<Engine::Ref<Obstacle>> _obsts;
};

} // namespace Tavrel
