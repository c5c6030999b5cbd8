#pragma once
// AnimatorControllerLoader: reads an animator controller file (`anim:<path>`, anim/<path>.json):
//
//     {"clips": {
//        "swing": {"length": 1.6, "loop": true,
//                  "tracks": [{"path": "Head", "property": "localRotation", "interpolation": "smooth",
//                              "keys": [[0, [0, 0, -60]], [0.8, [0, 0, 60]], [1.6, [0, 0, -60]]]},
//                             {"property": "BlinkFX.blinkFX", "keys": [[0, 0], [0.2, 1]]}],
//                  "events": [{"time": 0.8, "method": "HitEvent"}]}},
//      "layers": [
//        {"name": "Base", "entry": "Idle", "weight": 1,
//         "states": [{"name": "Idle"}, {"name": "Hammer_Play", "clip": "swing", "speed": 1}],
//         "transitions": [
//           {"from": "*", "to": "Hammer_Play", "trigger": "Hammer_Play", "duration": 0.15},
//           {"from": "Hammer_Play", "to": "Idle", "exitTime": 3, "duration": 0.3, "offset": 0}]}]}
//
// Tracks: "path" (child names from the animated object, "" or absent for itself), "property"
// ("localPosition", "localRotation" as Euler degrees, "localScale", "active", or
// "<Component>.<field>" naming a float or colour field of a registered component), optional
// "interpolation" ("linear", "smooth", "constant"), and "keys" as [time, value] in time order
// (numbers, [x, y, z], true/false, or colours as "#RRGGBB(AA)" / [r, g, b(, a)]). Events: "time",
// "method" (a method some registered component declares) and an optional constant "argument".
// States: "name" (unique in the layer), optional "clip" and "speed" (default 1). The entry state
// defaults to the first. Transitions: "from" (a state, or "*" for any state), "to", and at least
// one condition: "trigger" and/or "exitTime" (not on "*" transitions); "duration" (seconds,
// default 0) and "offset" (normalized start time of the destination, default 0). "$comment"
// members are ignored everywhere.
//
// Every problem is reported at its JSON pointer ("file: /layers/0/states/1/clip: expected ...")
// and the broken part is left out (a track, event, state or transition); the rest still loads.
// Needs the component types registered (TypeRegistry) to check property and method names.
#include "engine/anim/AnimatorController.h"
#include "engine/assets/Diagnostics.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>

namespace Engine {

class AnimatorControllerLoader {
public:
    static std::shared_ptr<AnimatorController> Read(const nlohmann::json& document, const std::string& file,
                                                    Diagnostics& diagnostics);
};

} // namespace Engine
