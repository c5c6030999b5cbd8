#pragma once
// Animator: plays an AnimatorController on its object — the state machine of each layer, the
// clips of its states (poses of the object and its children, active flags, float and colour
// fields of components) and the clips' events.
//
// Rules callers rely on:
// - Time is the game clock (scaled by the time scale); `unscaledTime` makes it follow real time
//   (interface animation that must run while the game is paused). The animator advances in its
//   Update, once per frame.
// - A state entered in an update is shown at its start time in that update; time advances from
//   the next update. Events at exactly the start time fire on entry.
// - SetTrigger sets a named trigger (case-sensitive). It stays set until a transition that needs
//   it is taken (which consumes it; every layer that takes it in the same update shares it) or
//   ResetTrigger clears it. Triggers survive disabling and controller swaps.
// - A cross-fade blends from the state being left (or, for properties it does not animate, their
//   values when the fade began) to the new state over the transition's duration, eased in and out
//   (smoothstep of the elapsed share).
// - Per layer and update at most one transition starts: any-state ones first, then the current
//   state's, in file order. While a layer cross-fades it takes no other transition (a trigger
//   waits, still set, until the fade has ended); Play cuts a fade short.
// - Play(state, layer, normalizedTime) and SetController take effect at the next update: the
//   controller is swapped first (every layer restarts in its entry state), then the plays are
//   applied (a state at normalizedTime x its length; layer -1 is the first layer that has it).
// - Disabled (component or object), the animator holds its pose and nothing advances. Enabling
//   it again restarts every layer from its entry state at the next update (a Play requested
//   before that update still wins), and re-resolves the animated objects by path.
// - Events call the registered method (TypeBuilder's Method) of every component on this object
//   that has it, once per occurrence — also when one frame jumps over the event time or over
//   whole passes of a looped clip (the latest AnimationClip::MAX_PASSES passes of one update).
//   During a cross-fade the events of both states fire. Once the
//   object (or an ancestor) is destroyed — also by a Destroy that waits for the end of the frame —
//   or this animator is disabled by an event, no further event fires.
// Copies (Instantiate) take the controller and settings, not the playing state. Main thread only.
#include "engine/anim/AnimatorBindings.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Animator : public Component {
public:
    Animator() = default;
    Animator(const Animator& other);
    Animator& operator=(const Animator&) = delete;

    /// The controller in use, or the one set to be used from the next update.
    const std::shared_ptr<const AnimatorController>& GetController() const { return _controller; }
    /// Swaps the controller at the next update (null stops animating; the pose is held).
    void SetController(std::shared_ptr<const AnimatorController> controller) {
        _controller = std::move(controller);
    }

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;

    /// Plays `state` from `normalizedTime` (0 = its start, 0.5 = half way, >= 0) at the next update.
    void Play(std::string_view state, int layer = -1, float normalizedTime = 0.0f);

    // What the layers play, as of the last update (before the first: nothing).
    int GetLayerCount() const { return static_cast<int>(_layers.size()); }
    /// Name of the current state of `layer` (the destination during a fade), or "".
    std::string_view GetCurrentStateName(int layer = 0) const;
    /// Passes of the current state played so far (0.5 = half way through the first pass).
    float GetNormalizedTime(int layer = 0) const;
    bool IsInTransition(int layer = 0) const;

    /// Follow real time instead of game time. Default false.
    bool unscaledTime = false;

    void OnEnable() override;
    void Update() override;

    static void Reflect(TypeBuilder<Animator>& type);

private:
    // One played stretch of a state in this update, for its events.
    struct Segment {
        int state = -1;
        double from = 0.0;
        double to = 0.0;
        bool includeFrom = false;
    };
    struct LayerState {
        int state = -1;
        double elapsed = 0.0; // unwrapped clip seconds of the current state (start offset included)
        bool fresh = true;    // entered this update: not advanced, start events included
        int source = -1;      // the state being faded out, or -1
        double sourceElapsed = 0.0;
        float fadeElapsed = 0.0f;
        float fadeDuration = 0.0f;
        bool restart = true; // back to the entry state at the next update
        Segment segments[3];
        int segmentCount = 0;
    };
    struct PlayRequest {
        std::string state;
        int layer = -1;
        float normalizedTime = 0.0f;
    };

    void ApplyController();
    void ApplyPlay(const PlayRequest& request);
    void Enter(LayerState& layer, int state, double elapsed);
    void Advance(LayerState& layer, const AnimatorLayer& data, float delta);
    void TakeTransition(LayerState& layer, const AnimatorLayer& data);
    bool TransitionFits(const AnimatorTransition& transition, const LayerState& layer,
                        const AnimatorLayer& data) const;
    void Evaluate();
    void FireEvents(const AnimatorController& controller);
    void Invoke(const AnimationEvent& event);
    /// Destroyed, or it or an ancestor queued for destruction at the end of the frame.
    bool IsGoing() const;
    std::string Describe() const;

    std::shared_ptr<const AnimatorController> _controller; // as set (from data or code)
    std::shared_ptr<const AnimatorController> _applied;    // in use since the last update
    std::vector<LayerState> _layers;
    std::vector<std::string> _triggers;
    std::vector<std::string> _consumed; // triggers taken this update
    std::vector<PlayRequest> _plays;
    std::vector<std::string> _warned;           // event methods without a receiver, warned once
    std::vector<const AnimationEvent*> _events; // occurrences of this update, in order
    AnimatorBindings _bindings;
    bool _bound = false;
};

} // namespace Engine
