#pragma once
// AnimatorBindings: the live targets of one Animator's controller — each distinct animated
// property (object by path, and property or component field) resolved once to a transform or a
// field address — and the scratch values of one update, so a frame's evaluation allocates nothing.
//
// An update runs BeginUpdate, then per layer BeginLayer, SampleSource (the state being faded out,
// if any), SampleDestination, EndLayer, and finally Write. Within a layer, a property the source
// does not animate fades from its value when the fade began (Snapshot). Targets are held by Ref:
// one destroyed later is skipped. Owned by its Animator; main thread only.
#include "engine/anim/AnimatorController.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace Engine {

class Component;
class GameObject;
class Transform;

class AnimatorBindings {
public:
    /// Resolves every track of `controller` under `root`; logs one warning per track whose target
    /// is missing (`owner` names the animator in it). Replaces any earlier binding.
    void Bind(const AnimatorController& controller, GameObject& root, std::string_view owner);
    void Clear();

    /// Remembers the current value of every bound property (at the start of a cross-fade).
    void Snapshot();

    void BeginUpdate();
    void BeginLayer();
    /// The clip being faded out, sampled at clip time `time`.
    void SampleSource(int clip, const AnimatorController& controller, float time);
    /// The current clip at `time`, blended over the source (or the snapshot) by `weight` in a fade.
    void SampleDestination(int clip, const AnimatorController& controller, float time, bool fading,
                           float weight);
    /// Puts the layer over the layers before it with the layer's weight.
    void EndLayer(float weight);
    /// Writes every property some layer animated this update.
    void Write();

private:
    struct Binding {
        TrackProperty property = TrackProperty::LocalPosition;
        Ref<Transform> transform; // the animated object's transform
        Ref<Component> component; // for Float and Color
        void* field = nullptr;    // float* or Vector4*, valid while `component` lives
        Vector4 snapshot{0.0f};
        Vector4 layerValue{0.0f};
        Vector4 value{0.0f};
        uint32_t sourceStamp = 0; // layer stamp when the source wrote layerValue
        uint32_t layerStamp = 0;  // layer stamp when this layer wrote layerValue
        uint32_t valueStamp = 0;  // update stamp when some layer wrote value
    };

    bool IsLive(const Binding& binding) const;
    Vector4 ReadLive(const Binding& binding) const;
    static Vector4 Blend(TrackProperty property, const Vector4& from, const Vector4& to, float weight);

    std::vector<Binding> _bindings;
    std::vector<std::vector<int>> _clipTracks; // per clip, the binding of each track (-1: unbound)
    uint32_t _layerStamp = 0;
    uint32_t _updateStamp = 0;
};

} // namespace Engine
