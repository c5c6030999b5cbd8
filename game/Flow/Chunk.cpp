/*
 * Holds the contents of one track stretch and hands out its balance data. Init must come first, as
 * the other methods work on the lists it stores; gate data and enemy totals are then passed on to
 * the gates and crowds.
 */
#include "game/Flow/Chunk.h"

#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "game/Crowd/Crowd.h"
#include "game/Flow/DataGate.h"
#include "game/Track/Gate.h"
#include "game/Track/Obstacle.h"

#include <algorithm>
#include <cstdint>

namespace Tavrel {

void Chunk::Init(std::vector<Engine::Ref<Gate>> gates, std::vector<Engine::Ref<Crowd>> crowds,
                 std::vector<Engine::Ref<Obstacle>> obsts) {
    _gates = std::move(gates);
    _crowds = std::move(crowds);
    _obsts = std::move(obsts);
    // Reset to the neutral factor, so a repeated Init does not multiply onto the old product.
    SummCoeffDifficultyObstacles = 1.0f;
    for (const Engine::Ref<Obstacle>& obstacle : _obsts) {
        if (const Obstacle* placed = obstacle.Get()) {
            SummCoeffDifficultyObstacles *= placed->CoeffDifficulty();
        }
    }
    SummValue = 1;
}

void Chunk::ClearCrowds() {
    _crowds.clear();
    SummValue = 0;
}

int Chunk::CountGateSide(int i) const {
    const Gate* gate = i >= 0 && i < CountGates() ? _gates[static_cast<size_t>(i)].Get() : nullptr;
    return gate != nullptr ? gate->CountGateSide() : 0;
}

void Chunk::InitDataGates(const std::vector<const DataGate*>& dataGate) {
    // The shorter list decides; surplus gates or entries are left alone.
    const size_t count = std::min(_gates.size(), dataGate.size());
    for (size_t i = 0; i < count; ++i) {
        Gate* gate = _gates[i].Get();
        if (gate != nullptr && dataGate[i] != nullptr) {
            gate->Init(*dataGate[i]);
        }
    }
}

void Chunk::InitDataCrowds(int summCountCreate) {
    // Counts wrap as 32-bit integers do.
    SummValue =
        static_cast<int32_t>(static_cast<uint32_t>(SummValue) + static_cast<uint32_t>(summCountCreate));
    float remaining = static_cast<float>(summCountCreate);
    std::vector<int> counts(_crowds.size(), 0);
    // A total of 100 over three crowds with draws 0.5 and 0.4 splits into 50, 20 and 30; a
    // CoeffDifficulty of 2 turns the 50 into 25 members. A missing crowd still uses up its share.
    for (size_t i = 0; i < _crowds.size(); ++i) {
        float share = remaining;
        if (i + 1 < _crowds.size()) {
            share = remaining * Engine::Random::Range(0.2f, 0.8f);
            remaining -= share;
        }
        if (const Crowd* crowd = _crowds[i].Get()) {
            counts[i] = std::max(crowd->MinCountGenerateFromChunk(),
                                 Engine::Mathf::TruncToInt(share / crowd->CoeffDifficulty()));
        }
    }
    // Filling starts only after all shares are drawn, so it cannot disturb the random draws of the
    // split.
    for (size_t i = 0; i < _crowds.size(); ++i) {
        if (Crowd* crowd = _crowds[i].Get()) {
            crowd->AddHumanFormation(counts[i]);
        }
    }
}

} // namespace Tavrel
