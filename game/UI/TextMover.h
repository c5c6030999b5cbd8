#pragma once
// TextMover: keeps a crowd's count label over the crowd. It sits on the label's object (a child
// of the crowd) and moves `_targetMove`, the label's visual (a child of its own object, never the
// object itself: the height is added to its own position each time).
//
// At its first run it takes the nearest Crowd among its parents, that crowd's member count and
// its own local position (`_startOffset`). After every frame, and when an enemy crowd is wiped
// out ("ALL_HUMAN_IN_CROWD_ENEMY_DESTROY", heard while enabled): with a leader (Crowd::Lead) the
// visual stands at the leader's x and z at the height `_startOffset`.y; without one it stands
// `_curveAltitude`(member count) above its own object, so a bigger crowd carries its number
// higher. Without a crowd or a visual it does nothing (a missing visual is logged once, with
// object and field). Main thread only.
#include "engine/assets/IDataCheck.h"
#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "game/Foundation/EventArg.h"

namespace Tavrel {

class Crowd;

class TextMover final : public Engine::Component, public Engine::IDataCheck {
public:
    /// Places the visual as described above.
    void UpdatePosition();
    /// The wipe-out event's handler; the argument is ignored.
    void AllEnemyInCrowdDestroy(const EventArg& data);

    void SetTargetMove(Engine::Transform* target) { _targetMove = Engine::Ref<Engine::Transform>(target); }
    void SetCurveAltitude(Engine::Curve curve) { _curveAltitude = std::move(curve); }
    Crowd* GetCrowd() const { return _crowd.Get(); }
    int LastCount() const { return _lastCount; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void CheckData(Engine::DataCheck& check) const override;

    static void Reflect(Engine::TypeBuilder<TextMover>& type) {
        type.Field("_targetMove", &TextMover::_targetMove)
            .Field("_curveAltitude", &TextMover::_curveAltitude);
    }

private:
    Engine::Ref<Engine::Transform> _targetMove;
    Engine::Curve _curveAltitude;
    Engine::Ref<Crowd> _crowd;
    int _lastCount = 0;
    Engine::Vector3 _startOffset{0.0f};
    bool _started = false;
    bool _warned = false;
};

} // namespace Tavrel
