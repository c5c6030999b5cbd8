#pragma once
// UnLoadSceneAsync: a step that starts unloading the scene `_scene` with every object in it, then
// waits one frame; it does not wait for the unload. A scene that is not loaded is the scene
// manager's to report; an empty name, or no scene manager, logs a warning and ends the step.
// Main thread only.
#include "engine/core/TypeBuilder.h"
#include "game/Finale/ISequence.h"

#include <string>

namespace Tavrel {

class UnLoadSceneAsync final : public ISequence {
public:
    std::string _scene;

    Engine::Routine Do(SequenceSite site) override;
    void CheckData(Engine::DataCheck& check, const std::string& entry) const override;

    static void Reflect(Engine::TypeBuilder<UnLoadSceneAsync>& type);
};

} // namespace Tavrel
