#pragma once
// AnimatorController: the state machines an Animator runs, as designers write them in
// `anim:<path>` files (see AnimatorControllerLoader for the JSON form).
//
// A controller has clips and layers. Each layer is a state machine: states play a clip (or none)
// at a speed; the layer starts in its entry state; transitions lead from one state — or from any
// state — to another when their trigger is set and/or the state has played `exitTime` of its
// length, blending over `duration` seconds. Later layers are applied over earlier ones with their
// weight. Immutable once loaded and shared by every animator that uses it (hold it by shared_ptr).
#include "engine/anim/AnimationClip.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct AnimatorState {
    std::string name;
    int clip = -1; ///< index into the controller's clips; -1 for a state without a clip
    static constexpr float MAX_SPEED = 1000.0f;

    float speed = 1.0f; ///< clip seconds per second, 0..MAX_SPEED
};

struct AnimatorTransition {
    static constexpr int ANY_STATE = -1;

    int from = ANY_STATE; ///< state index, or ANY_STATE
    int to = 0;
    /// Trigger that must be set (case-sensitive); empty for none. Taking the transition consumes it.
    std::string trigger;
    /// Normalized time of the source state (1 = one whole pass) it must have reached, if any.
    std::optional<float> exitTime;
    float duration = 0.0f; ///< cross-fade seconds, >= 0
    float offset = 0.0f;   ///< normalized time the destination starts at, >= 0
};

struct AnimatorLayer {
    std::string name;
    float weight = 1.0f; ///< 0..1, over the layers before it (the first layer always counts as 1)
    int entry = 0;       ///< state index
    std::vector<AnimatorState> states;
    /// In file order; any-state transitions are tried before the current state's own.
    std::vector<AnimatorTransition> transitions;

    /// Index of the state named `name`, or -1.
    int FindState(std::string_view name) const;
};

struct AnimatorController {
    std::string name; ///< the asset id it was loaded from, for messages
    std::vector<AnimationClip> clips;
    std::vector<AnimatorLayer> layers;

    /// The clip of a state, or null for a state without one.
    const AnimationClip* ClipOf(const AnimatorState& state) const {
        return state.clip >= 0 ? &clips[static_cast<size_t>(state.clip)] : nullptr;
    }
    /// Seconds of one pass of a state's clip (EMPTY_CLIP_LENGTH without one).
    float LengthOf(const AnimatorState& state) const {
        const AnimationClip* clip = ClipOf(state);
        return clip != nullptr ? clip->length : AnimationClip::EMPTY_CLIP_LENGTH;
    }
};

} // namespace Engine
