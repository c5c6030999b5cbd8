#pragma once
// DestroySceneObject: a step that destroys `_sceneObject` (at the end of the frame, as every
// destruction), then waits one frame. An object that is not set or was destroyed already is
// skipped with a warning. Main thread only.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "game/Finale/ISequence.h"

namespace Tavrel {

class DestroySceneObject final : public ISequence {
public:
    Engine::Ref<Engine::GameObject> _sceneObject;

    Engine::Routine Do(SequenceSite site) override;
    void CheckData(Engine::DataCheck& check, const std::string& entry) const override;

    static void Reflect(Engine::TypeBuilder<DestroySceneObject>& type);
};

} // namespace Tavrel
