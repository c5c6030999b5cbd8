/*
 * Runs a layered state machine once per frame and turns the result into property writes and event
 * calls. Requests from outside are only recorded; Update carries them out in a fixed order: swap
 * the controller, resolve bindings, re-enter restarted layers, apply queued plays, advance times,
 * take transitions, write the pose, then fire events. Along the way each layer records the
 * stretches of time it played as segments, which the event pass reads back. Indices in _layers
 * match _applied->layers, so playing code uses _applied, not _controller, which may already name
 * the next one.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/AnimatorLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MethodBinding.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"

#include <algorithm>
#include <cmath>
#include <typeindex>

namespace Engine {

// A copy starts with nothing applied and no layers, so its first Update applies its controller
// from the entry states. Set triggers and queued plays stay with the original.
Animator::Animator(const Animator& other)
    : Component(other), unscaledTime(other.unscaledTime), _controller(other._controller) {}

void Animator::Reflect(TypeBuilder<Animator>& type) {
    type.Field("controller", &Animator::_controller);
    type.Field("unscaledTime", &Animator::unscaledTime);
}

void Animator::SetTrigger(std::string_view name) {
    // A name is held at most once, however often it is set.
    if (!IsTriggerSet(name)) {
        _triggers.emplace_back(name);
    }
}

void Animator::ResetTrigger(std::string_view name) {
    std::erase(_triggers, name);
}

bool Animator::IsTriggerSet(std::string_view name) const {
    return std::find(_triggers.begin(), _triggers.end(), name) != _triggers.end();
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    // NaN, infinity and negative values start at 0; 1.5 is kept and means one and a half lengths.
    const float start = std::isfinite(normalizedTime) ? std::max(normalizedTime, 0.0f) : 0.0f;
    _plays.push_back({std::string(state), layer, start});
}

std::string_view Animator::GetCurrentStateName(int layer) const {
    if (!_applied || layer < 0 || layer >= GetLayerCount() || _layers[static_cast<size_t>(layer)].state < 0) {
        return {};
    }
    const LayerState& state = _layers[static_cast<size_t>(layer)];
    // The view points into the applied controller, so a caller that keeps the name past a
    // controller swap needs its own copy.
    return _applied->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(state.state)].name;
}

float Animator::GetNormalizedTime(int layer) const {
    if (!_applied || layer < 0 || layer >= GetLayerCount() || _layers[static_cast<size_t>(layer)].state < 0) {
        return 0.0f;
    }
    const LayerState& state = _layers[static_cast<size_t>(layer)];
    const AnimatorState& data =
        _applied->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(state.state)];
    // Elapsed time is not wrapped: 3 seconds into a state of length 2 gives 1.5.
    return static_cast<float>(state.elapsed / static_cast<double>(_applied->LengthOf(data)));
}

bool Animator::IsInTransition(int layer) const {
    // _applied needs no test here, because _layers is empty whenever nothing is applied.
    return layer >= 0 && layer < GetLayerCount() && _layers[static_cast<size_t>(layer)].source >= 0;
}

void Animator::OnEnable() {
    for (LayerState& layer : _layers) {
        layer.restart = true;
    }
    _bound = false;
}

void Animator::Update() {
    // Compares pointers, so setting the controller that is already applied restarts nothing.
    if (_controller != _applied) {
        ApplyController();
    }
    if (!_applied) {
        // Without a controller, requests are dropped rather than kept for one that is set later.
        _plays.clear();
        return;
    }
    // Held for the whole update: an event may swap the controller.
    const std::shared_ptr<const AnimatorController> controller = _applied;
    // Must come before transitions are taken, because starting a fade takes a snapshot through the
    // bindings.
    if (!_bound) {
        _bindings.Bind(*controller, GetGameObject(), Describe());
        _bound = true;
    }
    for (size_t i = 0; i < _layers.size(); ++i) {
        LayerState& layer = _layers[i];
        if (layer.restart) {
            layer.restart = false;
            // Enter appends a segment, so the list is emptied first. The layer is then fresh and
            // skips the reset further down, which keeps this segment for the entry events.
            layer.segmentCount = 0;
            Enter(layer, controller->layers[i].entry, 0.0);
        }
    }
    // Applied in request order, so the last play for a layer wins.
    for (const PlayRequest& request : _plays) {
        ApplyPlay(request);
    }
    _plays.clear();

    const float delta = unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    _consumed.clear();
    for (size_t i = 0; i < _layers.size(); ++i) {
        const AnimatorLayer& data = controller->layers[i];
        LayerState& layer = _layers[i];
        if (!layer.fresh) {
            layer.segmentCount = 0;
            Advance(layer, data, delta);
        }
        // Advance may have just ended a fade, in which case the layer can move on in the same
        // update. A layer entered above can do so too.
        if (layer.source < 0) {
            TakeTransition(layer, data);
        }
    }
    for (const std::string& trigger : _consumed) {
        ResetTrigger(trigger);
    }
    // The pose is written before any event fires, so receivers run against this update's values.
    Evaluate();
    for (LayerState& layer : _layers) {
        layer.fresh = false;
    }
    FireEvents(*controller);
}

void Animator::ApplyController() {
    _applied = _controller;
    // A default LayerState has restart set, so the layers reach their entry states later in this
    // same Update.
    _layers.assign(_applied ? _applied->layers.size() : 0, LayerState{});
    _bindings.Clear();
    _bound = false;
}

void Animator::ApplyPlay(const PlayRequest& request) {
    int layerIndex = request.layer;
    int state = -1;
    if (layerIndex < 0) {
        for (size_t i = 0; i < _applied->layers.size() && state < 0; ++i) {
            state = _applied->layers[i].FindState(request.state);
            // Also runs for the layer that matched, as the state is only tested before the next
            // round; layerIndex therefore ends on that layer.
            layerIndex = static_cast<int>(i);
        }
    } else if (layerIndex < GetLayerCount()) {
        state = _applied->layers[static_cast<size_t>(layerIndex)].FindState(request.state);
    }
    if (state < 0) {
        Log::Warning("{}: Play(\"{}\", {}) names no state of {}", Describe(), request.state, request.layer,
                     _applied->name);
        return;
    }
    const AnimatorLayer& data = _applied->layers[static_cast<size_t>(layerIndex)];
    LayerState& layer = _layers[static_cast<size_t>(layerIndex)];
    // Drops the segment of an entry state or earlier play from this update, so a state that is
    // never shown fires no events.
    layer.segmentCount = 0;
    const double length = static_cast<double>(_applied->LengthOf(data.states[static_cast<size_t>(state)]));
    Enter(layer, state, static_cast<double>(request.normalizedTime) * length);
}

// Clears the fade source, so a caller that wants a fade must save the old state first and set
// source afterwards, as TakeTransition does.
void Animator::Enter(LayerState& layer, int state, double elapsed) {
    layer.state = state;
    layer.elapsed = elapsed;
    layer.fresh = true;
    layer.source = -1;
    // A zero-length stretch that includes its start lets events at exactly that time fire. The
    // array's three places suffice: Advance adds two at most, and a transition taken as the fade
    // ends adds one.
    layer.segments[layer.segmentCount++] = {state, elapsed, elapsed, true};
}

void Animator::Advance(LayerState& layer, const AnimatorLayer& data, float delta) {
    const double from = layer.elapsed;
    layer.elapsed += static_cast<double>(delta * data.states[static_cast<size_t>(layer.state)].speed);
    // The start is left out because the previous segment covered it. At speed 2 and a delta of
    // 0.1, a state at 0.4 records 0.4 to 0.6 without 0.4 itself.
    layer.segments[layer.segmentCount++] = {layer.state, from, layer.elapsed, false};
    if (layer.source >= 0) {
        const double sourceFrom = layer.sourceElapsed;
        layer.sourceElapsed +=
            static_cast<double>(delta * data.states[static_cast<size_t>(layer.source)].speed);
        layer.segments[layer.segmentCount++] = {layer.source, sourceFrom, layer.sourceElapsed, false};
        // The fade runs on delta alone, whatever the speeds of the two states. The source's
        // segment is recorded before the fade can end, so events in its last step still fire.
        layer.fadeElapsed += delta;
        if (layer.fadeElapsed >= layer.fadeDuration) {
            layer.source = -1;
        }
    }
}

// When a trigger and an exit time are both given, both must hold; a transition with neither fits
// at once.
bool Animator::TransitionFits(const AnimatorTransition& transition, const LayerState& layer,
                              const AnimatorLayer& data) const {
    if (!transition.trigger.empty() && !IsTriggerSet(transition.trigger)) {
        return false;
    }
    if (transition.exitTime) {
        const double length =
            static_cast<double>(_applied->LengthOf(data.states[static_cast<size_t>(layer.state)]));
        // Counts unwrapped passes: with length 2, an exit time of 1.5 is met from 3 seconds on.
        return layer.elapsed / length >= static_cast<double>(*transition.exitTime);
    }
    return true;
}

void Animator::TakeTransition(LayerState& layer, const AnimatorLayer& data) {
    const AnimatorTransition* taken = nullptr;
    for (const bool fromAny : {true, false}) {
        for (const AnimatorTransition& transition : data.transitions) {
            const bool matches =
                fromAny ? transition.from == AnimatorTransition::ANY_STATE : transition.from == layer.state;
            if (matches && TransitionFits(transition, layer, data)) {
                taken = &transition;
                break;
            }
        }
        if (taken != nullptr) {
            break;
        }
    }
    if (taken == nullptr) {
        return;
    }
    if (!taken->trigger.empty()) {
        // Only noted here. Erasing the trigger now would hide it from the layers that follow in
        // this update.
        _consumed.push_back(taken->trigger);
    }
    const int source = layer.state;
    const double sourceElapsed = layer.elapsed;
    const double length =
        static_cast<double>(_applied->LengthOf(data.states[static_cast<size_t>(taken->to)]));
    Enter(layer, taken->to, static_cast<double>(taken->offset) * length);
    if (taken->duration > 0.0f) {
        // Taken before Evaluate writes anything, so it holds the values from before the new state
        // has any effect. With a duration of 0 there is no source, and the new state shows in full
        // at once.
        _bindings.Snapshot();
        layer.source = source;
        layer.sourceElapsed = sourceElapsed;
        layer.fadeElapsed = 0.0f;
        layer.fadeDuration = taken->duration;
    }
}

void Animator::Evaluate() {
    const AnimatorController& controller = *_applied;
    _bindings.BeginUpdate();
    for (size_t i = 0; i < _layers.size(); ++i) {
        const LayerState& layer = _layers[i];
        const AnimatorLayer& data = controller.layers[i];
        _bindings.BeginLayer();
        if (layer.state < 0) {
            continue;
        }
        const bool fading = layer.source >= 0;
        float weight = 1.0f;
        if (fading) {
            // Eased in and out, so a pose change starts and lands softly (the camera rig's poses).
            weight = std::clamp(layer.fadeElapsed / layer.fadeDuration, 0.0f, 1.0f);
            // A quarter of the way through, 0.25 becomes 0.0625 * 2.5, about 0.156.
            weight = weight * weight * (3.0f - 2.0f * weight);
            const AnimatorState& source = data.states[static_cast<size_t>(layer.source)];
            // A source without a clip samples nothing, so the destination fades from the snapshot
            // instead.
            if (const AnimationClip* clip = controller.ClipOf(source)) {
                _bindings.SampleSource(source.clip, controller, clip->ClipTime(layer.sourceElapsed));
            }
        }
        const AnimatorState& state = data.states[static_cast<size_t>(layer.state)];
        if (const AnimationClip* clip = controller.ClipOf(state)) {
            _bindings.SampleDestination(state.clip, controller, clip->ClipTime(layer.elapsed), fading,
                                        weight);
        }
        // The first layer is applied in full, whatever weight its data gives.
        _bindings.EndLayer(i == 0 ? 1.0f : data.weight);
    }
    _bindings.Write();
}

// Gathers the occurrences before the first call, layer by layer and in segment order, so a
// receiver that changes playback cannot alter the list. The pointers rely on Update holding the
// controller.
void Animator::FireEvents(const AnimatorController& controller) {
    _events.clear();
    for (size_t i = 0; i < _layers.size(); ++i) {
        const LayerState& layer = _layers[i];
        for (int s = 0; s < layer.segmentCount; ++s) {
            const Segment& segment = layer.segments[s];
            const AnimatorState& state = controller.layers[i].states[static_cast<size_t>(segment.state)];
            if (const AnimationClip* clip = controller.ClipOf(state)) {
                clip->ForEachEvent(segment.from, segment.to, segment.includeFrom,
                                   [this](const AnimationEvent& event) { _events.push_back(&event); });
            }
        }
    }
    for (const AnimationEvent* event : _events) {
        // Tested before each call, since the previous receiver may have destroyed or disabled this
        // animator.
        if (IsGoing() || !IsActiveAndEnabled()) {
            break;
        }
        Invoke(*event);
    }
    _events.clear();
}

void Animator::Invoke(const AnimationEvent& event) {
    bool received = false;
    GameObject& object = GetGameObject();
    // By index: a receiver may add components.
    for (int i = 0; i < object.GetComponentCount(); ++i) {
        Component& component = object.GetComponentAt(i);
        if (component.IsDestroying()) {
            continue;
        }
        const TypeInfo* type = TypeRegistry::Find(std::type_index(typeid(component)));
        const MethodInfo* method = type != nullptr ? type->FindMethod(event.method) : nullptr;
        // Each component starts from the event's own argument, so fitting it to one method cannot
        // affect the next.
        MethodArgument argument = event.argument;
        if (method == nullptr || !MethodBinding::FitArgument(*method, argument)) {
            continue;
        }
        received = true;
        method->invoke(type->SelfFromBase(&component), argument);
        // Only destruction stops this loop. If a receiver merely disables the animator, the
        // remaining components still get this event, and FireEvents stops before the next one.
        if (IsGoing()) {
            return;
        }
    }
    // A controller swap does not clear _warned, so each method name is reported once per animator.
    if (!received && std::find(_warned.begin(), _warned.end(), event.method) == _warned.end()) {
        _warned.push_back(event.method);
        Log::Warning("{}: no component here has the method '{}' that an event of {} calls", Describe(),
                     event.method, _applied ? _applied->name : std::string("its controller"));
    }
}

bool Animator::IsGoing() const {
    if (IsDestroying()) {
        return true;
    }
    for (const Transform* node = &GetTransform(); node != nullptr; node = node->GetParent()) {
        if (node->GetGameObject().IsDestroyQueued()) {
            return true;
        }
    }
    return false;
}

std::string Animator::Describe() const {
    return "Animator on '" + GetName() + "'";
}

} // namespace Engine
