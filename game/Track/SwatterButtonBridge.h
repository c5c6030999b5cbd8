#pragma once
// SwatterButtonBridge: a button (its plate or sensor) that works a bridge. When its action starts
// it waits one frame, takes the length of its swing (`_maxValue`, the time of the last key of
// `_curveRotate`), calls Send on each of its command senders (`_sendGameCommand`) in order, so
// their receivers move the bridge, and swings each flap (`_anchors`) once: after the flap's Delay,
// every frame its local z angle is −curve(t) (its own x and y angles kept) until t reaches
// `_maxValue`, where it rests at −curve(`_maxValue`). The first flap to finish deactivates the
// object of `_holdTrigger` (the volume that stands in for the bridge until it is in place).
//
// A curve without keys, or whose last key is at time 0 or earlier, leaves the flaps still (one
// warning naming the object and field); they still finish after their delays, so the hold
// trigger goes as it would. A flap whose object is missing or destroyed is skipped the same way.
// The swing steps at the end of each frame by the frame time. Main thread.
#include "engine/assets/IDataCheck.h"
#include "engine/core/Curve.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/Collider.h"
#include "game/Track/AnchorBridge.h"
#include "game/Track/ObstacleAction.h"

#include <vector>

namespace Tavrel {

class SendGameCommand;

class SwatterButtonBridge final : public ObstacleAction {
public:
    /// The swing's length, set when the action starts (0 before).
    float MaxValue() const { return _maxValue; }
    const std::vector<AnchorBridge>& Anchors() const { return _anchors; }
    Engine::Collider* HoldTrigger() const { return _holdTrigger.Get(); }

    /// Tests and code-built bridges.
    void SetAnchors(std::vector<AnchorBridge> anchors) { _anchors = std::move(anchors); }
    void SetCurveRotate(Engine::Curve curve) { _curveRotate = std::move(curve); }
    void SetHoldTrigger(Engine::Collider* hold) { _holdTrigger = Engine::Ref<Engine::Collider>(hold); }
    void SetSenders(const std::vector<SendGameCommand*>& senders);

    /// No flaps, a curve the flaps cannot swing by, a missing flap or sender.
    void CheckData(Engine::DataCheck& check) const override;

    static void Reflect(Engine::TypeBuilder<SwatterButtonBridge>& type);

protected:
    Engine::Routine StartAction() override;

private:
    Engine::Routine SwingAnchor(Engine::Ref<Engine::GameObject> anchor, float delay, bool swings);
    void ReleaseHoldTrigger();

    std::vector<AnchorBridge> _anchors;
    Engine::Curve _curveRotate;
    Engine::Ref<Engine::Collider> _holdTrigger;
    std::vector<Engine::Ref<SendGameCommand>> _sendGameCommand;
    float _maxValue = 0.0f;
    bool _warnedCurve = false;
};

} // namespace Tavrel
