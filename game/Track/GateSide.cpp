/*
 * Holds one side's sum and applies it to the crowd that runs through. Values arrive through either
 * SetValue, which also refreshes the label and notifies listeners. On a valid trigger the amount
 * is worked out from the crowd's count before the batch, the gate is told, the popup is made, and
 * only then are members requested and the side shut. A _countAdd other than 0 decides that the
 * side adds; otherwise the factor counts.
 */
#include "game/Track/GateSide.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/Crowd/Crowd.h"
#include "game/Crowd/CrowdLayers.h"
#include "game/Crowd/HumanCreator.h"
#include "game/Flow/Chunk.h"
#include "game/Flow/DataGate.h"
#include "game/Track/LabelText.h"

#include <cstdint>
#include <fmt/format.h>
#include <string>

namespace Tavrel {
namespace {

// Returns the change, not the new total: 10 members with factor 3 give 30 - 10 = 20, and factor 1
// gives 0.
int WrappingMultiplyMinus(int current, int factor) {
    // The crowd ends at current × factor: the amount is computed in wrapping 32-bit arithmetic.
    const uint32_t product = static_cast<uint32_t>(current) * static_cast<uint32_t>(factor);
    // Unsigned arithmetic wraps where signed overflow would be undefined. A result below zero
    // comes back through the cast: 10 members with factor 0 give -10.
    return static_cast<int32_t>(product - static_cast<uint32_t>(current));
}

} // namespace

// The block flag is copied along with the designer values, so a copy of a side that has already
// acted is shut too.
GateSide::GateSide(const GateSide& other)
    : Component(other), block(other.block), _countAdd(other._countAdd),
      _coeffMultiplay(other._coeffMultiplay), _coll(other._coll), _prefTextPopup(other._prefTextPopup),
      _objectForDisableAfterTrigger(other._objectForDisableAfterTrigger), _curve(other._curve) {}

void GateSide::Reflect(Engine::TypeBuilder<GateSide>& type) {
    type.Field("block", &GateSide::block)
        .Field("_countAdd", &GateSide::_countAdd)
        .Range(-DataGate::MAX_VALUE, DataGate::MAX_VALUE)
        .Field("_coeffMultiplay", &GateSide::_coeffMultiplay)
        .Range(-DataGate::MAX_VALUE, DataGate::MAX_VALUE)
        .Field("_coll", &GateSide::_coll)
        .Field("_prefTextPopup", &GateSide::_prefTextPopup)
        .Field("_objectForDisableAfterTrigger", &GateSide::_objectForDisableAfterTrigger)
        .Field("_curve", &GateSide::_curve);
}

void GateSide::Awake() {
    if (_coll.Get() == nullptr) {
        _coll = Engine::Ref<Engine::Collider>(GetComponent<Engine::Collider>());
    }
}

void GateSide::Start() {
    // Sides inside a chunk are passed over, so a Start that runs after the gate's Init leaves the
    // values from Init in place.
    if (GetComponentInParent<Chunk>(true) == nullptr) {
        SetValue(_countAdd, _coeffMultiplay);
    }
}

void GateSide::SetValue(TypeMathSymbol type, int value) {
    const bool multiply = type == TypeMathSymbol::MULTIPLY;
    // Multiplying must leave _countAdd at 0: IsAdd looks at that field alone, so a leftover number
    // would win over the factor.
    _countAdd = multiply ? 0 : value;
    _coeffMultiplay = multiply ? value : 0;
    if (LabelText* label = GetComponentInChildren<LabelText>(true)) {
        label->HardUpdate(multiply ? MULTI : PLUS, value);
    }
    _onChangeLabelText.Invoke(value);
}

void GateSide::SetValue(int countAdd, int coeffMultiplay) {
    _countAdd = countAdd;
    _coeffMultiplay = coeffMultiplay;
    // Same test as IsAdd, so the label agrees with what the side will do: the pair 5 and 2 shows
    // "+5", the pair 0 and 2 shows "x2".
    const bool add = countAdd != 0;
    const int shown = add ? countAdd : coeffMultiplay;
    if (LabelText* label = GetComponentInChildren<LabelText>(true)) {
        label->HardUpdate(add ? PLUS : MULTI, shown);
    }
    _onChangeLabelText.Invoke(shown);
}

int GateSide::CalculateNewCrowd(int current, Crowd& crowd) {
    // The curve is read with the crowd's count before this gate's members join, so the popup's
    // height follows the old size.
    const float height = _curve.Evaluate(static_cast<float>(crowd.CountHuman()));
    int amount = IsAdd() ? _countAdd : WrappingMultiplyMinus(current, _coeffMultiplay);
    // A crowd at its cap gains only what fits: the popup shows that ("+0" when full).
    if (const HumanCreator* creator = crowd.Creator(); creator != nullptr && amount > 0) {
        amount = creator->Room(amount);
    }
    callbackGetMultiplay.Invoke(*this);
    const Engine::Vector3 position = crowd.GetTransform().GetPosition() + Engine::Vector3(0.0f, height, 0.0f);
    // A side that would take members away adds nobody (the batch ignores n <= 0); its popup shows
    // the amount as it is, without the plus.
    const std::string text = amount >= 0 ? fmt::format("{}{}", PLUS, amount) : fmt::format("{}", amount);
    // Without a popup the amount is still returned; the crowd's gain doesn't depend on the
    // template being set.
    if (MyUtilites::DamagePopup* popup =
            MyUtilites::DamagePopup::Create(position, text, false, _prefTextPopup)) {
        // Parented after being placed in world space, so that the popup travels with the running
        // crowd.
        popup->GetTransform().SetParent(&crowd.GetTransform(), true);
    }
    return amount;
}

void GateSide::OnTriggerEnter(Engine::Collider& other) {
    if (block || other.GetGameObject().GetLayer() != CrowdLayers::Player()) {
        return;
    }
    Crowd* crowd = other.GetGameObject().GetComponentInParent<Crowd>(true);
    if (crowd == nullptr || !crowd->FetchGateAction()) {
        return;
    }
    // Must come before the batch: the multiplication needs the count as it was on entry, and the
    // gate's callback runs inside this call.
    const int amount = CalculateNewCrowd(crowd->CountHuman(), *crowd);
    crowd->AddHumanBatch(amount);
    // Set here as well as by the gate, so a side with no listener on its callback is also shut
    // after acting.
    block = true;
    if (Engine::Collider* coll = _coll.Get()) {
        coll->SetEnabled(false);
    }
    for (const Engine::Ref<Engine::GameObject>& object : _objectForDisableAfterTrigger) {
        if (Engine::GameObject* hidden = object.Get()) {
            hidden->SetActive(false);
        }
    }
}

} // namespace Tavrel
