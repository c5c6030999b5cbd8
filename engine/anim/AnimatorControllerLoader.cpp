/*
 * Turns a parsed JSON document into an AnimatorController, reporting bad values and leaving out
 * the pieces it can't use. Read builds the clips first and then the layers, because states look up
 * clips by name and transitions look up states by name; the names end up as indices. Reading
 * helpers that return bool report the error before they return false, and the caller then drops
 * the item in hand. They share one ReadContext, whose error count tells success from failure and
 * whose scopes track the JSON path.
 */
#include "engine/anim/AnimatorControllerLoader.h"

#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/MethodBinding.h"
#include "engine/core/ReadContext.h"
#include "engine/core/TypeRegistry.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <initializer_list>
#include <map>

namespace Engine {
namespace {

// Reserved on both sides: ReadState refuses it as a state name, so ReadStateName can take it as
// ANY_STATE without hiding a real state.
constexpr const char* ANY_STATE_NAME = "*";

// Reports members of `object` that are not in `known` (and not "$comment").
void CheckMembers(const nlohmann::json& object, std::initializer_list<std::string_view> known,
                  ReadContext& context) {
    for (const auto& [key, value] : object.items()) {
        if (key == "$comment") {
            continue;
        }
        bool found = false;
        for (const std::string_view name : known) {
            found = found || key == name;
        }
        // The result is only a report. A misspelt key such as "sped" costs an error, but the
        // object is still read, with the real member left at its default.
        if (!found) {
            ReadScope scope(context, key);
            context.Error("expected one of the known members, found an unknown member \"" + key + "\"");
        }
    }
}

bool ReadObject(const nlohmann::json& value, ReadContext& context) {
    if (!value.is_object()) {
        context.Expected("an object", value);
        return false;
    }
    return true;
}

// Reads an optional member through its codec; false when it was present and bad.
template <typename T>
bool ReadOptional(const nlohmann::json& object, std::string_view key, T& out, ReadContext& context) {
    const auto found = object.find(key);
    if (found == object.end()) {
        return true;
    }
    ReadScope scope(context, key);
    // A rise in the error count is the sign that the codec failed. For an absent member `out`
    // keeps what the caller put there, which is how defaults such as speed 1 work.
    const int before = context.ErrorCount();
    FieldCodec<T>::Read(*found, out, context);
    return context.ErrorCount() == before;
}

// Works on a copy so that a rejected value never reaches `out`: starting from 1, an absent member
// gives 1, 2.5 gives 2.5, and -3 reports an error and leaves 1.
bool ReadNonNegative(const nlohmann::json& object, std::string_view key, float& out, ReadContext& context) {
    float value = out;
    if (!ReadOptional(object, key, value, context)) {
        return false;
    }
    if (value < 0.0f) {
        ReadScope scope(context, key);
        context.Expected("a number >= 0", object[std::string(key)]);
        return false;
    }
    out = value;
    return true;
}

bool ReadRequiredString(const nlohmann::json& object, std::string_view key, std::string& out,
                        ReadContext& context) {
    if (!object.contains(key)) {
        context.Error("expected a member \"" + std::string(key) + "\", found none");
        return false;
    }
    return ReadOptional(object, key, out, context);
}

// "localPosition", ..., or "<Component>.<field>" with a float or colour field.
bool ReadProperty(const nlohmann::json& value, AnimationTrack& track, ReadContext& context) {
    if (!value.is_string()) {
        context.Expected("a property name", value);
        return false;
    }
    const std::string name = value.get<std::string>();
    static const std::map<std::string, TrackProperty, std::less<>> TRANSFORM = {
        {"localPosition", TrackProperty::LocalPosition},
        {"localRotation", TrackProperty::LocalRotation},
        {"localScale", TrackProperty::LocalScale},
        {"active", TrackProperty::Active}};
    if (const auto found = TRANSFORM.find(name); found != TRANSFORM.end()) {
        track.property = found->second;
        return true;
    }
    const size_t dot = name.find('.');
    if (dot == std::string::npos) {
        context.Expected("localPosition, localRotation, localScale, active or Component.field", value);
        return false;
    }
    // The split is at the first dot: "BlinkFX.blinkFX" gives component "BlinkFX" and field
    // "blinkFX", while "A.b.c" would look for a field "b.c" in A.
    track.component = name.substr(0, dot);
    track.field = name.substr(dot + 1);
    const TypeInfo* type = TypeRegistry::FindDerived(track.component, typeid(Component));
    if (type == nullptr) {
        context.Expected("a registered component type before the dot", value);
        return false;
    }
    const FieldInfo* field = type->FindField(track.field);
    if (field == nullptr) {
        context.Expected("a field of " + track.component + " after the dot", value);
        return false;
    }
    if (field->type == typeid(float)) {
        track.property = TrackProperty::Float;
    } else if (field->type == typeid(Vector4)) {
        track.property = TrackProperty::Color;
    } else {
        context.Expected("a float or colour field", value);
        return false;
    }
    return true;
}

// Decodes a key's value by the kind of track and packs it into a Vector4: a vector takes the first
// three components with 0 after them, a float takes x alone, and true or false becomes 1 or 0.
// Rotations stay the numbers written in the file.
bool ReadKeyValue(const nlohmann::json& value, TrackProperty property, Vector4& out, ReadContext& context) {
    const int before = context.ErrorCount();
    switch (property) {
    case TrackProperty::LocalPosition:
    case TrackProperty::LocalRotation:
    case TrackProperty::LocalScale: {
        Vector3 read(0.0f);
        FieldCodec<Vector3>::Read(value, read, context);
        out = Vector4(read, 0.0f);
        break;
    }
    case TrackProperty::Active: {
        bool read = false;
        FieldCodec<bool>::Read(value, read, context);
        out = Vector4(read ? 1.0f : 0.0f);
        break;
    }
    case TrackProperty::Float:
        FieldCodec<float>::Read(value, out.x, context);
        break;
    case TrackProperty::Color:
        FieldCodec<Vector4>::Read(value, out, context);
        break;
    }
    return context.ErrorCount() == before;
}

// Stops at the first bad key, so the whole track is lost and not just that key. Success means at
// least one key, which ReadClip relies on when it takes the last key's time.
bool ReadKeys(const nlohmann::json& value, AnimationTrack& track, ReadContext& context) {
    if (!value.is_array() || value.empty()) {
        context.Expected("an array of [time, value] keys", value);
        return false;
    }
    for (size_t i = 0; i < value.size(); ++i) {
        ReadScope scope(context, i);
        const nlohmann::json& key = value[i];
        if (!key.is_array() || key.size() != 2) {
            context.Expected("a key [time, value]", key);
            return false;
        }
        TrackKey read;
        {
            // The inner block ends this scope before the value's scope opens; otherwise an error
            // in the value would be reported at /0/1 instead of /1.
            ReadScope timeScope(context, size_t(0));
            if (!ReadFloatValue(key[0], read.time, context)) {
                return false;
            }
            // Equal times pass: 0, 0.5, 0.5 is accepted, while 0, 0.5, 0.4 is refused at the third
            // key.
            if (read.time < 0.0f || (!track.keys.empty() && read.time < track.keys.back().time)) {
                context.Expected("a time >= 0 and not before the previous key", key[0]);
                return false;
            }
        }
        ReadScope valueScope(context, size_t(1));
        if (!ReadKeyValue(key[1], track.property, read.value, context)) {
            return false;
        }
        track.keys.push_back(read);
    }
    return true;
}

// The order matters: ReadProperty has to set track.property before ReadKeys runs, since that
// decides how the key values are decoded.
bool ReadTrack(const nlohmann::json& value, AnimationTrack& track, ReadContext& context) {
    if (!ReadObject(value, context)) {
        return false;
    }
    CheckMembers(value, {"path", "property", "interpolation", "keys"}, context);
    if (!ReadOptional(value, "path", track.path, context)) {
        return false;
    }
    {
        if (!value.contains("property")) {
            context.Error("expected a member \"property\", found none");
            return false;
        }
        ReadScope scope(context, "property");
        if (!ReadProperty(value["property"], track, context)) {
            return false;
        }
    }
    if (const auto found = value.find("interpolation"); found != value.end()) {
        ReadScope scope(context, "interpolation");
        const std::string name = found->is_string() ? found->get<std::string>() : "";
        if (name == "linear") {
            track.interpolation = TrackInterpolation::Linear;
        } else if (name == "smooth") {
            track.interpolation = TrackInterpolation::Smooth;
        } else if (name == "constant") {
            track.interpolation = TrackInterpolation::Constant;
        } else {
            context.Expected("linear, smooth or constant", *found);
            return false;
        }
    }
    if (!value.contains("keys")) {
        context.Error("expected a member \"keys\", found none");
        return false;
    }
    ReadScope scope(context, "keys");
    return ReadKeys(value["keys"], track, context);
}

// True when some registered component declares `method` (the argument fitting its parameter).
bool IsKnownMethod(const std::string& method, MethodArgument& argument) {
    // An event names a method but no component, so the search goes through the registered types
    // whose BaseType() is Component and stops at the first whose method accepts the argument.
    for (const TypeInfo* type : TypeRegistry::All()) {
        if (type->BaseType() != typeid(Component)) {
            continue;
        }
        if (const MethodInfo* found = type->FindMethod(method)) {
            // Fitting works on a copy, so a type that turns the argument down leaves it unchanged
            // for the next one. The fitted copy is what the event ends up storing.
            MethodArgument fitted = argument;
            if (MethodBinding::FitArgument(*found, fitted)) {
                argument = fitted;
                return true;
            }
        }
    }
    return false;
}

bool ReadEvent(const nlohmann::json& value, AnimationEvent& event, ReadContext& context) {
    if (!ReadObject(value, context)) {
        return false;
    }
    CheckMembers(value, {"time", "method", "argument"}, context);
    if (!ReadNonNegative(value, "time", event.time, context) ||
        !ReadRequiredString(value, "method", event.method, context)) {
        return false;
    }
    if (const auto found = value.find("argument"); found != value.end()) {
        ReadScope scope(context, "argument");
        // The order of the tests decides the stored type, because is_number is true for integers
        // too: 3 is kept as int32_t, 2.5 becomes a float, and 3000000000, above INT32_MAX, falls
        // through to float. Null, arrays and objects are refused.
        if (found->is_boolean()) {
            event.argument = found->get<bool>();
        } else if (found->is_number_integer() && found->get<int64_t>() >= INT32_MIN &&
                   found->get<int64_t>() <= INT32_MAX) {
            event.argument = static_cast<int32_t>(found->get<int64_t>());
        } else if (found->is_number() && std::isfinite(found->get<double>())) {
            event.argument = found->get<float>();
        } else if (found->is_string()) {
            event.argument = found->get<std::string>();
        } else {
            context.Expected("a number, true/false or a string", *found);
            return false;
        }
    }
    if (!IsKnownMethod(event.method, event.argument)) {
        ReadScope scope(context, "method");
        context.Expected("a method a registered component declares, taking the given argument",
                         value["method"]);
        return false;
    }
    return true;
}

// Returns nothing because the clip is kept whatever goes wrong, so a state naming it still finds
// it. Broken tracks and events are left out one by one.
void ReadClip(const nlohmann::json& value, AnimationClip& clip, ReadContext& context) {
    if (!ReadObject(value, context)) {
        return;
    }
    CheckMembers(value, {"length", "loop", "tracks", "events"}, context);
    float length = 0.0f;
    ReadNonNegative(value, "length", length, context);
    ReadOptional(value, "loop", clip.loop, context);
    if (const auto tracks = value.find("tracks"); tracks != value.end()) {
        ReadScope scope(context, "tracks");
        if (!tracks->is_array()) {
            context.Expected("an array of tracks", *tracks);
        } else {
            for (size_t i = 0; i < tracks->size(); ++i) {
                ReadScope item(context, i);
                AnimationTrack track;
                if (ReadTrack((*tracks)[i], track, context)) {
                    // The clip grows to cover its contents: with "length" 1, a last key at 1.6 and
                    // an event at 0.8, the result is 1.6. Keys are in time order, so the last one
                    // is the latest.
                    length = std::max(length, track.keys.back().time);
                    clip.tracks.push_back(std::move(track));
                }
            }
        }
    }
    if (const auto events = value.find("events"); events != value.end()) {
        ReadScope scope(context, "events");
        if (!events->is_array()) {
            context.Expected("an array of events", *events);
        } else {
            for (size_t i = 0; i < events->size(); ++i) {
                ReadScope item(context, i);
                AnimationEvent event;
                if (ReadEvent((*events)[i], event, context)) {
                    length = std::max(length, event.time);
                    clip.events.push_back(std::move(event));
                }
            }
            // The sort is stable, so events at the same time keep their file order: A at 0.8, B at
            // 0.2 and C at 0.8 become B, A, C.
            std::stable_sort(
                clip.events.begin(), clip.events.end(),
                [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
        }
    }
    // Zero remains when there is no usable length and no accepted key or event lies after time 0.
    // The constant then takes its place, as in LengthOf for a state without a clip.
    clip.length = length > 0.0f ? length : AnimationClip::EMPTY_CLIP_LENGTH;
}

// Needs controller.clips to be complete, because the clip name becomes an index here. On false the
// state may be half filled, and ReadArray discards it.
bool ReadState(const nlohmann::json& value, const AnimatorController& controller, AnimatorState& state,
               ReadContext& context) {
    if (!ReadObject(value, context)) {
        return false;
    }
    CheckMembers(value, {"name", "clip", "speed"}, context);
    if (!ReadRequiredString(value, "name", state.name, context) ||
        !ReadNonNegative(value, "speed", state.speed, context)) {
        return false;
    }
    if (state.speed > AnimatorState::MAX_SPEED) {
        ReadScope scope(context, "speed");
        context.Expected("a speed from 0 to 1000", value["speed"]);
        return false;
    }
    if (state.name == ANY_STATE_NAME || state.name.empty()) {
        ReadScope scope(context, "name");
        context.Expected("a state name other than \"\" and \"*\"", value["name"]);
        return false;
    }
    std::string clip;
    if (!ReadOptional(value, "clip", clip, context)) {
        return false;
    }
    if (!clip.empty()) {
        // Clip names are the keys of one JSON object, so at most one matches and the loop can run
        // on. No match leaves the -1 the state started with.
        for (size_t i = 0; i < controller.clips.size(); ++i) {
            if (controller.clips[i].name == clip) {
                state.clip = static_cast<int>(i);
            }
        }
        if (state.clip < 0) {
            ReadScope scope(context, "clip");
            context.Expected("the name of a clip of this file", value["clip"]);
            return false;
        }
    }
    return true;
}

// A state named by member `key` of a transition; "*" gives ANY_STATE when `anyAllowed`.
bool ReadStateName(const nlohmann::json& value, std::string_view key, const AnimatorLayer& layer,
                   bool anyAllowed, int& out, ReadContext& context) {
    std::string name;
    if (!ReadRequiredString(value, key, name, context)) {
        return false;
    }
    if (anyAllowed && name == ANY_STATE_NAME) {
        out = AnimatorTransition::ANY_STATE;
        return true;
    }
    // An unknown name leaves -1 in `out`, the same number as ANY_STATE, so callers must check the
    // returned bool or correct the value, as ReadLayer does for the entry.
    out = layer.FindState(name);
    if (out < 0) {
        ReadScope scope(context, key);
        context.Expected(anyAllowed ? "a state of this layer or \"*\"" : "a state of this layer",
                         value[std::string(key)]);
        return false;
    }
    return true;
}

bool ReadTransition(const nlohmann::json& value, const AnimatorLayer& layer, AnimatorTransition& transition,
                    ReadContext& context) {
    if (!ReadObject(value, context)) {
        return false;
    }
    CheckMembers(value, {"from", "to", "trigger", "exitTime", "duration", "offset"}, context);
    if (!ReadStateName(value, "from", layer, true, transition.from, context) ||
        !ReadStateName(value, "to", layer, false, transition.to, context) ||
        !ReadOptional(value, "trigger", transition.trigger, context) ||
        !ReadNonNegative(value, "duration", transition.duration, context) ||
        !ReadNonNegative(value, "offset", transition.offset, context)) {
        return false;
    }
    if (value.contains("exitTime")) {
        float exitTime = 0.0f;
        if (!ReadNonNegative(value, "exitTime", exitTime, context)) {
            return false;
        }
        if (transition.from == AnimatorTransition::ANY_STATE) {
            ReadScope scope(context, "exitTime");
            context.Error("expected no exit time on a transition from any state (\"*\"), found one");
            return false;
        }
        transition.exitTime = exitTime;
    }
    // The optional is tested for presence, not for value: an exitTime of 0 without a trigger is
    // enough, while {"from": "A", "to": "B"} is refused.
    if (transition.trigger.empty() && !transition.exitTime) {
        context.Error("expected a \"trigger\" or an \"exitTime\", found neither");
        return false;
    }
    return true;
}

// Reads each item into a fresh Item and adds it only if `read` returns true; `read` has to report
// its own errors. Dropped items leave no gap: for states A, a broken one and C, C gets index 1
// while its errors point to /2, so file positions can't serve as indices. An absent member adds
// nothing and is no error.
template <typename Item, typename ReadItem>
void ReadArray(const nlohmann::json& object, std::string_view key, std::vector<Item>& out,
               ReadContext& context, ReadItem&& read) {
    const auto found = object.find(key);
    if (found == object.end()) {
        return;
    }
    ReadScope scope(context, key);
    if (!found->is_array()) {
        context.Expected("an array", *found);
        return;
    }
    for (size_t i = 0; i < found->size(); ++i) {
        ReadScope item(context, i);
        Item made;
        if (read((*found)[i], made)) {
            out.push_back(std::move(made));
        }
    }
}

bool ReadLayer(const nlohmann::json& value, const AnimatorController& controller, AnimatorLayer& layer,
               ReadContext& context) {
    if (!ReadObject(value, context)) {
        return false;
    }
    CheckMembers(value, {"name", "weight", "entry", "states", "transitions"}, context);
    ReadOptional(value, "name", layer.name, context);
    // A weight out of range doesn't cost the layer: 1.5 is reported and then clamped to 1.
    if (ReadOptional(value, "weight", layer.weight, context) &&
        (layer.weight < 0.0f || layer.weight > 1.0f)) {
        ReadScope scope(context, "weight");
        context.Expected("a weight from 0 to 1", value["weight"]);
        layer.weight = std::clamp(layer.weight, 0.0f, 1.0f);
    }
    ReadArray(value, "states", layer.states, context, [&](const nlohmann::json& item, AnimatorState& state) {
        if (!ReadState(item, controller, state, context)) {
            return false;
        }
        // A state is added only after this lambda returns, so the search sees just those accepted
        // before it. Of two equal names the first stays and the second is dropped.
        if (layer.FindState(state.name) >= 0) {
            ReadScope scope(context, "name");
            context.Expected("a state name not used before in this layer", item["name"]);
            return false;
        }
        return true;
    });
    // Entry index 0, the default and the fallback below, needs a state to point at.
    if (layer.states.empty()) {
        context.Error("expected a layer with at least one state, found none");
        return false;
    }
    if (value.contains("entry")) {
        ReadStateName(value, "entry", layer, false, layer.entry, context);
        // An unknown entry name came back as -1; raising it to 0 makes the first state the entry
        // once the error is reported.
        layer.entry = std::max(layer.entry, 0);
    }
    // Transitions wait until the states are read, so they may name one that stands later in the
    // file. A transition naming a dropped state is reported and dropped too.
    ReadArray(value, "transitions", layer.transitions, context,
              [&](const nlohmann::json& item, AnimatorTransition& transition) {
                  return ReadTransition(item, layer, transition, context);
              });
    return true;
}

} // namespace

// The result is never null: even a document that isn't an object gives an empty controller with
// its name set. Callers have to look at `diagnostics` to learn whether anything went wrong.
std::shared_ptr<AnimatorController> AnimatorControllerLoader::Read(const nlohmann::json& document,
                                                                   const std::string& file,
                                                                   Diagnostics& diagnostics) {
    ReadContext context(
        file, [&diagnostics](std::string_view f, std::string_view pointer, std::string_view message) {
            diagnostics.Error(std::string(f), std::string(pointer), std::string(message));
        });
    auto controller = std::make_shared<AnimatorController>();
    controller->name = file;
    if (!ReadObject(document, context)) {
        return controller;
    }
    CheckMembers(document, {"clips", "layers"}, context);
    if (const auto clips = document.find("clips"); clips != document.end()) {
        ReadScope scope(context, "clips");
        if (!clips->is_object()) {
            context.Expected("an object of clips by name", *clips);
        } else {
            // nlohmann::json keeps object members sorted by key, so clip indices follow the names
            // and not the file: "swing" written before "idle" still gives idle 0 and swing 1.
            for (const auto& [name, value] : clips->items()) {
                ReadScope item(context, name);
                AnimationClip clip;
                clip.name = name;
                ReadClip(value, clip, context);
                controller->clips.push_back(std::move(clip));
            }
        }
    }
    ReadArray(document, "layers", controller->layers, context,
              [&](const nlohmann::json& item, AnimatorLayer& layer) {
                  return ReadLayer(item, *controller, layer, context);
              });
    if (controller->layers.empty()) {
        context.Error("expected \"layers\" with at least one layer, found none");
    }
    return controller;
}

} // namespace Engine
