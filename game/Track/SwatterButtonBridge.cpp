/*
 * Sends the bridge's commands and swings its flaps, each in a routine of its own. StartAction
 * fixes the swing length first, since the flap routines read it, then sends the commands and
 * starts one SwingAnchor per entry. Each way out of SwingAnchor releases the hold trigger, so a
 * missing flap or an unusable curve cannot leave it standing.
 */
#include "game/Track/SwatterButtonBridge.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/NextFrame.h"
#include "engine/core/Transform.h"
#include "engine/core/WaitForEndOfFrame.h"
#include "engine/core/WaitForSeconds.h"
#include "game/Track/SendGameCommand.h"

#include <string>

namespace Tavrel {

void SwatterButtonBridge::Reflect(Engine::TypeBuilder<SwatterButtonBridge>& type) {
    ReflectObstacleAction(type);
    type.Field("_anchors", &SwatterButtonBridge::_anchors)
        .Field("_curveRotate", &SwatterButtonBridge::_curveRotate)
        .Range(-3600.0f, 3600.0f)
        .Field("_holdTrigger", &SwatterButtonBridge::_holdTrigger)
        .Field("_sendGameCommand", &SwatterButtonBridge::_sendGameCommand);
}

void SwatterButtonBridge::SetSenders(const std::vector<SendGameCommand*>& senders) {
    _sendGameCommand.clear();
    for (SendGameCommand* sender : senders) {
        _sendGameCommand.emplace_back(sender);
    }
}

Engine::Routine SwatterButtonBridge::StartAction() {
    co_await Engine::NextFrame();
    // An empty curve has no last key to ask for, so its length is set to 0.
    _maxValue = _curveRotate.KeyCount() > 0 ? _curveRotate.EndTime() : 0.0f;
    for (const Engine::Ref<SendGameCommand>& entry : _sendGameCommand) {
        if (SendGameCommand* sender = entry.Get()) {
            sender->Send();
        }
    }
    const bool swings = _curveRotate.IsPlayable();
    // The flag outlives the routine, so starting the action again does not repeat the warning.
    if (!swings && !_warnedCurve) {
        _warnedCurve = true;
        WarnHoldStill("SwatterButtonBridge", "_curveRotate", CurveProblem(_curveRotate));
    }
    for (const AnchorBridge& anchor : _anchors) {
        // The flaps overlap rather than queue: delays of 0 and 0.5 start the second swing half a
        // second after the first, not after it ends.
        StartRoutine(SwingAnchor(anchor.Anchor, anchor.Delay, swings));
    }
}

// The reference is taken by value, so the routine holds its own copy across its waits and can tell
// when the flap has been destroyed.
Engine::Routine SwatterButtonBridge::SwingAnchor(Engine::Ref<Engine::GameObject> anchor, float delay,
                                                 bool swings) {
    if (delay > 0.0f) {
        co_await Engine::WaitForSeconds(delay);
    }
    Engine::GameObject* flap = anchor.Get();
    if (!swings || flap == nullptr) {
        ReleaseHoldTrigger();
        co_return;
    }
    // The flap keeps the x and y angles it stands with; only its z angle swings.
    const Engine::Vector3 rest = flap->GetTransform().GetLocalEulerAngles();
    float t = 0.0f;
    // The first pose is set before any frame wait. With a length of 1 and frames of 0.4 s the
    // poses fall at 0, 0.4 and 0.8; t = 1.2 then ends the loop and the last line poses the flap at
    // exactly 1.
    while (t < _maxValue) {
        flap->GetTransform().SetLocalEulerAngles(
            {rest.x, rest.y, -_curveRotate.Evaluate(Engine::Mathf::Repeat(t, _maxValue))});
        co_await Engine::WaitForEndOfFrame();
        // The pointer from before the wait may be stale, so it is fetched again before the next
        // pose.
        flap = anchor.Get();
        if (flap == nullptr) {
            ReleaseHoldTrigger();
            co_return;
        }
        t += FrameTime();
    }
    ReleaseHoldTrigger();
    flap->GetTransform().SetLocalEulerAngles({rest.x, rest.y, -_curveRotate.Evaluate(_maxValue)});
}

// Called once by each flap's routine; after the first call the later ones find the object already
// inactive or gone.
void SwatterButtonBridge::ReleaseHoldTrigger() {
    if (Engine::Collider* hold = _holdTrigger.Get()) {
        hold->GetGameObject().SetActive(false);
    }
}

void SwatterButtonBridge::CheckData(Engine::DataCheck& check) const {
    if (_anchors.empty()) {
        check.Warning("_anchors", "at least one flap", "none");
    }
    for (size_t i = 0; i < _anchors.size(); ++i) {
        if (_anchors[i].Anchor.Get() == nullptr) {
            check.Warning("_anchors/" + std::to_string(i) + "/Anchor", "a scene object", "none");
        }
    }
    CheckCurve(check, "_curveRotate", _curveRotate);
    for (size_t i = 0; i < _sendGameCommand.size(); ++i) {
        if (_sendGameCommand[i].Get() == nullptr) {
            check.Warning("_sendGameCommand/" + std::to_string(i), "a SendGameCommand", "none");
        }
    }
}

} // namespace Tavrel
