#include "game/Finale/SetActiveObject.h"

#include "engine/core/NextFrame.h"

#include <fmt/format.h>

namespace Tavrel {

Engine::Routine SetActiveObject::Do(SequenceSite site) {
    for (size_t i = 0; i < _objects.size(); ++i) {
        if (Engine::GameObject* object = _objects[i].Get()) {
            object->SetActive(_setActive);
        } else {
            site.Warn("SetActiveObject", fmt::format("_objects[{}]", i),
                      "is not set (or was destroyed); skipped");
        }
    }
    co_await Engine::NextFrame();
}

void SetActiveObject::Reflect(Engine::TypeBuilder<SetActiveObject>& type) {
    type.Field("_objects", &SetActiveObject::_objects).Field("_setActive", &SetActiveObject::_setActive);
}

} // namespace Tavrel
