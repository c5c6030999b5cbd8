/*
 * Joins the sides of one gate so that the first to act shuts the others. Values arrive either from
 * Init, for gates in a chunk, or from the sides' own fields in Start; both paths subscribe
 * OnSideAction to each side. That handler runs inside the acting side's calculation.
 */
#include "game/Track/Gate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/Flow/Chunk.h"
#include "game/Foundation/EventManager.h"
#include "game/Foundation/GameEventType.h"
#include "game/Track/GateSide.h"

namespace Tavrel {
namespace {

using SideListener = Engine::Listener<GateSide&>;

} // namespace

// The level data is left out, so GetDataGate returns null on a copy until its own Init.
Gate::Gate(const Gate& other)
    : BaseTile(other), _gatesSide(other._gatesSide), _vibroEvent(other._vibroEvent) {}

void Gate::Reflect(Engine::TypeBuilder<Gate>& type) {
    ReflectTile(type);
    type.Field("_gatesSide", &Gate::_gatesSide).Field("_vibroEvent", &Gate::_vibroEvent);
}

void Gate::Bind(GateSide& side) {
    const SideListener listener = SideListener::Of<&Gate::OnSideAction>(this);
    side.callbackGetMultiplay.Remove(listener); // Init and Start never bind a side twice
    side.callbackGetMultiplay.Add(listener);
}

void Gate::Init(const DataGate& dataGate) {
    _dataGate = Engine::DataRef<DataGate>(&dataGate);
    _gatesSide.clear();
    for (GateSide* side : GetComponentsInChildren<GateSide>(true)) {
        _gatesSide.emplace_back(side);
    }
    for (size_t i = 0; i < _gatesSide.size(); ++i) {
        GateSide& side = *_gatesSide[i];
        // Binding comes before the data check, so a side left without values still reports to the
        // gate and gets blocked with its siblings.
        Bind(side);
        if (i >= dataGate.simbols.size() || i >= dataGate.values.size()) {
            Engine::Log::Error("gate {}: its data has no values for side {}", GetName(), i);
            continue;
        }
        side.SetValue(dataGate.simbols[i], dataGate.values[i]);
    }
}

// Inside a chunk this must do nothing, or the editor values would be shown and announced over
// those from Init.
void Gate::Start() {
    if (GetComponentInParent<Chunk>(true) != nullptr) {
        return;
    }
    for (const Engine::Ref<GateSide>& ref : _gatesSide) {
        if (GateSide* side = ref.Get()) {
            Bind(*side);
            side->SetValue(side->CountAdd(), side->CoeffMultiplay());
        }
    }
}

void Gate::OnSideAction(GateSide& side) {
    for (const Engine::Ref<GateSide>& ref : _gatesSide) {
        if (GateSide* each = ref.Get()) {
            each->block = true;
        }
    }
    if (const VibrationConfig* vibration = _vibroEvent.Get()) {
        vibration->Vibrate();
    }
    EventManager::EmitEvent(GameEventType::GATE_ACTION, EventArg(&side));
}

} // namespace Tavrel
