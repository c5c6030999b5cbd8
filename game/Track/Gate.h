#pragma once
// Gate: a track tile spanning the road with one or two GateSides. The side the crowd passes acts
// and at that moment every side of the gate is blocked, so a gate acts once per level.
//
// Inside a chunk the level balance gives the gate its values through Init (once, before the
// player reaches it): the side list is rebuilt from the gate's descendants in hierarchy order and
// side i gets entry i of the data's symbols and values. A gate placed by hand (no Chunk among its
// ancestors) uses its editor side list and the sides' own values when it first runs.
//
// When a side acts the gate blocks all sides, plays its vibration if it has one and emits
// "GATE_ACTION" with the acting side. Main thread only.
#include "engine/assets/ReflectedData.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "game/Flow/DataGate.h"
#include "game/Flow/VibrationConfig.h"
#include "game/Track/BaseTile.h"

#include <vector>

namespace Tavrel {

class GateSide;

class Gate final : public BaseTile {
public:
    Gate() = default;
    /// Copies the designer values (side list, vibration); the data starts unset.
    Gate(const Gate& other);

    /// Takes `dataGate`'s values: side i gets entry i of `simbols` and of `values`. The data must
    /// hold at least one pair per side; missing pairs are logged and leave the side as it is.
    void Init(const DataGate& dataGate);
    /// Number of sides.
    int CountGateSide() const { return static_cast<int>(_gatesSide.size()); }
    /// The sides in order (entries may read null once destroyed).
    const std::vector<Engine::Ref<GateSide>>& GatesSide() const { return _gatesSide; }
    /// The data given by Init, or nullptr.
    const DataGate* GetDataGate() const { return _dataGate.Get(); }

    /// Outside a chunk: binds the editor side list and shows the sides' own values.
    void Start() override;

    static void Reflect(Engine::TypeBuilder<Gate>& type);

private:
    void OnSideAction(GateSide& side);
    void Bind(GateSide& side);

    std::vector<Engine::Ref<GateSide>> _gatesSide;
    Engine::DataRef<VibrationConfig> _vibroEvent;
    Engine::DataRef<DataGate> _dataGate;
};

} // namespace Tavrel
