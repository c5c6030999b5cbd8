/*
 * Ties clip tracks to live transforms and component fields, mixes their sampled values layer by
 * layer and writes the outcome back. Bind maps the tracks of each clip to shared entries in
 * _bindings, so two clips that animate the same property meet in one entry. During an update a
 * value goes from sampling into layerValue, then into value as layers are stacked, and only Write
 * changes the targets. Stamps compared with two counters tell which of these values are current,
 * so nothing has to be cleared between layers or updates.
 */
#include "engine/anim/AnimatorBindings.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Rotation.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

#include <glm/gtc/quaternion.hpp>

#include <map>
#include <string>
#include <tuple>
#include <typeindex>

namespace Engine {
namespace {

Quaternion AsQuaternion(const Vector4& value) {
    // Tracks store x, y, z, w, while the quaternion's constructor takes w first.
    return {value.w, value.x, value.y, value.z};
}

Vector4 AsVector(const Quaternion& rotation) {
    return {rotation.x, rotation.y, rotation.z, rotation.w};
}

// The component of registered type `typeName` on `object` and the address of its field, or null.
Component* FindField(GameObject& object, const std::string& typeName, const std::string& fieldName,
                     void*& field) {
    const TypeInfo* type = TypeRegistry::FindDerived(typeName, typeid(Component));
    const FieldInfo* info = type != nullptr ? type->FindField(fieldName) : nullptr;
    if (info == nullptr) {
        return nullptr;
    }
    for (int i = 0; i < object.GetComponentCount(); ++i) {
        Component& component = object.GetComponentAt(i);
        if (!component.IsDestroying() && type->IsInstance(component)) {
            // The base pointer is converted to the registered type before the field's address is
            // taken. field is set only on a match, which lets Bind test it for success.
            field = info->address(type->SelfFromBase(&component));
            return &component;
        }
    }
    return nullptr;
}

std::string PropertyName(const AnimationTrack& track) {
    switch (track.property) {
    case TrackProperty::LocalPosition:
        return "localPosition";
    case TrackProperty::LocalRotation:
        return "localRotation";
    case TrackProperty::LocalScale:
        return "localScale";
    case TrackProperty::Active:
        return "active";
    case TrackProperty::Float:
    case TrackProperty::Color:
        break;
    }
    return track.component + "." + track.field;
}

} // namespace

void AnimatorBindings::Bind(const AnimatorController& controller, GameObject& root, std::string_view owner) {
    Clear();
    using Key = std::tuple<std::string, TrackProperty, std::string, std::string>;
    std::map<Key, int> found;
    _clipTracks.resize(controller.clips.size());
    for (size_t c = 0; c < controller.clips.size(); ++c) {
        const AnimationClip& clip = controller.clips[c];
        for (const AnimationTrack& track : clip.tracks) {
            const Key key{track.path, track.property, track.component, track.field};
            // A property met before reuses its entry. Failed lookups are remembered as -1 too, so
            // further tracks for the same missing target neither search nor warn again.
            if (const auto existing = found.find(key); existing != found.end()) {
                _clipTracks[c].push_back(existing->second);
                continue;
            }
            Transform* target =
                track.path.empty() ? &root.GetTransform() : root.GetTransform().Find(track.path);
            Binding binding;
            binding.property = track.property;
            binding.transform = target;
            bool bound = target != nullptr;
            if (bound && (track.property == TrackProperty::Float || track.property == TrackProperty::Color)) {
                binding.component =
                    FindField(target->GetGameObject(), track.component, track.field, binding.field);
                bound = binding.field != nullptr;
            }
            int index = -1;
            if (bound) {
                // An index is kept rather than a pointer, because _bindings may reallocate as it
                // grows.
                index = static_cast<int>(_bindings.size());
                _bindings.push_back(binding);
            } else {
                Log::Warning("{}: clip '{}' of {} animates {} of '{}', which {}", owner, clip.name,
                             controller.name, PropertyName(track),
                             track.path.empty() ? root.GetName() : track.path,
                             target == nullptr ? "is not there" : "has no such component");
            }
            found.emplace(key, index);
            // Unbound tracks get a place as well. This keeps the row parallel to clip.tracks,
            // which the sampling methods walk with the same index.
            _clipTracks[c].push_back(index);
        }
    }
}

void AnimatorBindings::Clear() {
    _bindings.clear();
    _clipTracks.clear();
}

bool AnimatorBindings::IsLive(const Binding& binding) const {
    // The field lies inside the component, so for these two properties the component's reference
    // decides and the transform is not consulted.
    if (binding.property == TrackProperty::Float || binding.property == TrackProperty::Color) {
        return static_cast<bool>(binding.component);
    }
    return static_cast<bool>(binding.transform);
}

// Call only after IsLive has returned true; the references are not tested here.
Vector4 AnimatorBindings::ReadLive(const Binding& binding) const {
    switch (binding.property) {
    case TrackProperty::LocalPosition:
        return Vector4(binding.transform->GetLocalPosition(), 0.0f);
    case TrackProperty::LocalRotation:
        return AsVector(binding.transform->GetLocalRotation());
    case TrackProperty::LocalScale:
        return Vector4(binding.transform->GetLocalScale(), 0.0f);
    case TrackProperty::Active:
        return Vector4(binding.transform->GetGameObject().IsActiveSelf() ? 1.0f : 0.0f);
    case TrackProperty::Float:
        return Vector4(*static_cast<const float*>(binding.field), 0.0f, 0.0f, 0.0f);
    case TrackProperty::Color:
        return *static_cast<const Vector4*>(binding.field);
    }
    return Vector4(0.0f);
}

Vector4 AnimatorBindings::Blend(TrackProperty property, const Vector4& from, const Vector4& to,
                                float weight) {
    if (property == TrackProperty::LocalRotation) {
        return AsVector(Rotation::Slerp(AsQuaternion(from), AsQuaternion(to), weight));
    }
    // The active flag is mixed this way too, and Write cuts it at 0.5. Going from 1 to 0, a weight
    // of 0.6 leaves 0.4, which switches the object off.
    return from + (to - from) * weight;
}

// Reads the targets themselves rather than the last written values, so changes made by other code
// are included. A dead entry keeps its old snapshot, which goes no further because EndLayer skips
// the entry.
void AnimatorBindings::Snapshot() {
    for (Binding& binding : _bindings) {
        if (IsLive(binding)) {
            binding.snapshot = ReadLive(binding);
        }
    }
}

// Puts every valueStamp out of date in one step. Clear leaves the counters running and new entries
// start at stamp 0, so after a rebind an entry counts as current only once a layer has written it.
void AnimatorBindings::BeginUpdate() {
    ++_updateStamp;
}

void AnimatorBindings::BeginLayer() {
    // Two stamps per layer: the source's and the layer's own writes.
    _layerStamp += 2;
}

void AnimatorBindings::SampleSource(int clip, const AnimatorController& controller, float time) {
    if (clip < 0) {
        return;
    }
    const std::vector<AnimationTrack>& tracks = controller.clips[static_cast<size_t>(clip)].tracks;
    const std::vector<int>& indices = _clipTracks[static_cast<size_t>(clip)];
    for (size_t t = 0; t < tracks.size(); ++t) {
        if (indices[t] < 0) {
            continue;
        }
        Binding& binding = _bindings[static_cast<size_t>(indices[t])];
        binding.layerValue = tracks[t].Sample(time);
        binding.sourceStamp = _layerStamp;
        // Marks the entry as written by the layer as well, so a property that only the source
        // animates still reaches EndLayer, at its source value and without fading.
        binding.layerStamp = _layerStamp;
    }
}

void AnimatorBindings::SampleDestination(int clip, const AnimatorController& controller, float time,
                                         bool fading, float weight) {
    if (clip < 0) {
        return;
    }
    const std::vector<AnimationTrack>& tracks = controller.clips[static_cast<size_t>(clip)].tracks;
    const std::vector<int>& indices = _clipTracks[static_cast<size_t>(clip)];
    for (size_t t = 0; t < tracks.size(); ++t) {
        if (indices[t] < 0) {
            continue;
        }
        Binding& binding = _bindings[static_cast<size_t>(indices[t])];
        const Vector4 sampled = tracks[t].Sample(time);
        if (fading) {
            // SampleSource must have run first in this layer for its value to be found here. With
            // 2 from the source, 6 sampled and a weight of 0.25, the result is 3. from may refer
            // to layerValue itself, which works because Blend returns a new value before the
            // assignment.
            const Vector4& from = binding.sourceStamp == _layerStamp ? binding.layerValue : binding.snapshot;
            binding.layerValue = Blend(binding.property, from, sampled, weight);
        } else {
            binding.layerValue = sampled;
        }
        binding.layerStamp = _layerStamp;
    }
}

void AnimatorBindings::EndLayer(float weight) {
    for (Binding& binding : _bindings) {
        if (binding.layerStamp != _layerStamp || !IsLive(binding)) {
            continue;
        }
        if (weight >= 1.0f) {
            binding.value = binding.layerValue;
        } else {
            // Mixes over what earlier layers produced in this update, or over the live value if
            // none of them animated the property. With 10 below, 20 in this layer and a weight of
            // 0.25, the result is 12.5. The outcome depends on the order in which layers are
            // ended.
            const Vector4 below = binding.valueStamp == _updateStamp ? binding.value : ReadLive(binding);
            binding.value = Blend(binding.property, below, binding.layerValue, weight);
        }
        binding.valueStamp = _updateStamp;
    }
}

void AnimatorBindings::Write() {
    for (Binding& binding : _bindings) {
        // Checked for each entry just before its write, so a target that goes away while earlier
        // entries are written is skipped.
        if (binding.valueStamp != _updateStamp || !IsLive(binding)) {
            continue;
        }
        const Vector4& value = binding.value;
        switch (binding.property) {
        case TrackProperty::LocalPosition:
            binding.transform->SetLocalPosition(Vector3(value));
            break;
        case TrackProperty::LocalRotation:
            // Normalized because track values and blends may not have exactly unit length.
            binding.transform->SetLocalRotation(glm::normalize(AsQuaternion(value)));
            break;
        case TrackProperty::LocalScale:
            binding.transform->SetLocalScale(Vector3(value));
            break;
        case TrackProperty::Active: {
            GameObject& object = binding.transform->GetGameObject();
            const bool active = value.x >= 0.5f;
            // SetActive is called only on a real change, not on every frame that animates the
            // flag.
            if (object.IsActiveSelf() != active) {
                object.SetActive(active);
            }
            break;
        }
        case TrackProperty::Float:
            *static_cast<float*>(binding.field) = value.x;
            break;
        case TrackProperty::Color:
            *static_cast<Vector4*>(binding.field) = value;
            break;
        }
    }
}

} // namespace Engine
