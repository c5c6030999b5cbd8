#pragma once
// SetActiveObject: a step that sets every object of `_objects` active or inactive
// (`_setActive`), then waits one frame. An entry that is not set or was destroyed is skipped with
// a warning. Deactivating the object that plays the step ends the playback there. Main thread only.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "game/Finale/ISequence.h"

#include <vector>

namespace Tavrel {

class SetActiveObject final : public ISequence {
public:
    std::vector<Engine::Ref<Engine::GameObject>> _objects;
    bool _setActive = true;

    Engine::Routine Do(SequenceSite site) override;
    void CheckData(Engine::DataCheck& check, const std::string& entry) const override;

    static void Reflect(Engine::TypeBuilder<SetActiveObject>& type);
};

} // namespace Tavrel
