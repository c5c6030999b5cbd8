#pragma once
// GateSide: one side of a gate, with its own trigger volume. It either adds a fixed number of
// members (`_countAdd` not 0, label "+10") or multiplies the crowd (`_countAdd` 0, factor
// `_coeffMultiplay`, label "x2"); whichever is set, the other field holds 0.
//
// Passing: when a collider on layer "PLAYER" enters the trigger while the side is not blocked and
// its crowd (the nearest Crowd on it or an ancestor) takes gate actions, the side works out the
// amount (CalculateNewCrowd, which also tells the gate through callbackGetMultiplay, so that
// every side of the gate is blocked before any member is added), asks the crowd to add it as a
// batch, then disables its own trigger and hides `_objectForDisableAfterTrigger`. Physics calls
// trigger handlers on disabled components too, so `block` is what keeps a side shut.
//
// A side placed by hand (no Chunk among its ancestors) shows its own editor values when it first
// runs; a side inside a chunk waits for its gate's Init. Main thread only.
#include "engine/assets/TemplateRef.h"
#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "game/Flow/TypeMathSymbol.h"
#include "game/Track/DamagePopup.h"
#include "game/Track/ICanLabelText.h"

#include <string_view>
#include <vector>

namespace Engine {
class Collider;
class GameObject;
} // namespace Engine

namespace Tavrel {

class Crowd;

class GateSide final : public Engine::Component, public ICanLabelText {
public:
    /// Label prefix of an adding side.
    static constexpr std::string_view PLUS = "+";
    /// Label prefix of a multiplying side.
    static constexpr std::string_view MULTI = "x";

    GateSide() = default;
    /// Copies the designer values; the callbacks start empty.
    GateSide(const GateSide& other);

    /// The side no longer acts (it or a sibling has acted).
    bool block = false;
    /// Called with this side when it acts, before the members are added; the gate adds itself.
    Engine::Callback<GateSide&> callbackGetMultiplay;

    int CountAdd() const { return _countAdd; }
    int CoeffMultiplay() const { return _coeffMultiplay; }
    /// True for an adding side.
    bool IsAdd() const { return _countAdd != 0; }

    /// MULTIPLY: factor `value`, label "x<value>"; ADD (anything else): add `value`, label
    /// "+<value>". Then notifies OnChangeCountHumans with `value`.
    void SetValue(TypeMathSymbol type, int value);
    /// Stores both; labels and notifies with `countAdd` when it is not 0, else with the factor.
    void SetValue(int countAdd, int coeffMultiplay);
    /// The members to add for a crowd of `current`: `_countAdd`, or current × factor − current
    /// (wrapping 32-bit arithmetic, no clamping). Tells the gate, and makes the "+n" popup over
    /// `crowd` at the height `_curve`(crowd's count) as a child of the crowd.
    int CalculateNewCrowd(int current, Crowd& crowd);

    Engine::Callback<int>& OnChangeCountHumans() override { return _onChangeLabelText; }

    /// `_coll` defaults to the collider on the side's own object.
    void Awake() override;
    void Start() override;
    void OnTriggerEnter(Engine::Collider& other) override;

    static void Reflect(Engine::TypeBuilder<GateSide>& type);

private:
    int _countAdd = 0;
    int _coeffMultiplay = 0;
    Engine::Ref<Engine::Collider> _coll;
    Engine::TemplateRef<MyUtilites::DamagePopup> _prefTextPopup;
    std::vector<Engine::Ref<Engine::GameObject>> _objectForDisableAfterTrigger;
    Engine::Curve _curve;
    Engine::Callback<int> _onChangeLabelText;
};

} // namespace Tavrel
