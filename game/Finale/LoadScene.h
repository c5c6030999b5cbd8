#pragma once
// LoadScene: a step that starts loading the scene `_scene` over frames in place of the loaded
// scenes, then waits one frame; it does not wait for the load. An empty name, or no scene
// manager, logs a warning and ends the step; an unknown scene is the scene manager's to report.
// Main thread only.
#include "engine/core/TypeBuilder.h"
#include "game/Finale/ISequence.h"

#include <string>

namespace Tavrel {

class LoadScene final : public ISequence {
public:
    std::string _scene;

    Engine::Routine Do(SequenceSite site) override;
    void CheckData(Engine::DataCheck& check, const std::string& entry) const override;

    static void Reflect(Engine::TypeBuilder<LoadScene>& type);
};

} // namespace Tavrel
