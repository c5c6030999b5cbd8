#pragma once
// DataGate: the values of one possible gate, a designer data asset (`"type": "DataGate"`). Two
// parallel lists: entry i of `simbols` and of `values` describe side i of the gate. A gate has
// one or two sides; the level balance takes gates from the tuning record's pools and hands them
// to the chunk's gates. Shared by every holder of its id; read-only after loading.
#include "engine/assets/DataAsset.h"
#include "engine/core/TypeBuilder.h"
#include "game/Flow/TypeMathSymbol.h"

#include <cstdint>
#include <vector>

namespace Engine {
class AssetDatabase;
}

namespace Tavrel {

class DataGate : public Engine::DataAsset {
public:
    std::vector<TypeMathSymbol> simbols; // the operation of each side
    std::vector<int32_t> values;         // the operand of each side

    /// The largest operand (either sign) data may give a side, far above any gate the tuning
    /// hands out: a gate's result is a crowd the level must hold.
    static constexpr int32_t MAX_VALUE = 1000;

    static void Reflect(Engine::TypeBuilder<DataGate>& type) {
        type.Field("simbols", &DataGate::simbols)
            .NonEmpty()
            .Field("values", &DataGate::values)
            .NonEmpty()
            .Range(-MAX_VALUE, MAX_VALUE);
    }

    /// Registers the record with `assets` under "DataGate".
    static void Register(Engine::AssetDatabase& assets);
};

} // namespace Tavrel
