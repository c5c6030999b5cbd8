/*
 * Switches a whole list of objects on or off in one pass without yielding in between, then waits a
 * frame; the data check reports beforehand the unset entries that Do would skip.
 */
#include "game/Finale/SetActiveObject.h"

#include "engine/core/NextFrame.h"

#include <fmt/format.h>

#include <string>

namespace Tavrel {

Engine::Routine SetActiveObject::Do(SequenceSite site) {
    for (size_t i = 0; i < _objects.size(); ++i) {
        // Tested per entry, so one missing object does not keep the rest from being switched.
        if (Engine::GameObject* object = _objects[i].Get()) {
            object->SetActive(_setActive);
        } else {
            site.Warn("SetActiveObject", fmt::format("_objects[{}]", i),
                      "is not set (or was destroyed); skipped");
        }
    }
    co_await Engine::NextFrame();
}

void SetActiveObject::CheckData(Engine::DataCheck& check, const std::string& entry) const {
    for (size_t i = 0; i < _objects.size(); ++i) {
        if (!_objects[i]) {
            // The path extends the step's own: for entry "_sequences/2" the second object is
            // reported as "_sequences/2/_objects/1".
            check.Warning(entry + "/_objects/" + std::to_string(i), "an object to show or hide", "none");
        }
    }
}

void SetActiveObject::Reflect(Engine::TypeBuilder<SetActiveObject>& type) {
    type.Field("_objects", &SetActiveObject::_objects).Field("_setActive", &SetActiveObject::_setActive);
}

} // namespace Tavrel
