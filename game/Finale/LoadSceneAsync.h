#pragma once
// LoadSceneAsync: a step that starts loading the scene `_scene` alongside the loaded ones and
// waits until the load is done. The load in progress is kept in `_asyncOperation` (the latest
// one when the step plays twice at once; each playback waits for its own). A scene that cannot
// be loaded (unknown name, broken file) ends the step when the scene manager gives up on it, the
// next frame, with a warning: it never waits for ever. An empty name, or no scene manager, ends
// it at once with a warning. Main thread only.
#include "engine/assets/AsyncOperation.h"
#include "engine/core/TypeBuilder.h"
#include "game/Finale/ISequence.h"

#include <string>

namespace Tavrel {

class LoadSceneAsync final : public ISequence {
public:
    std::string _scene;
    /// The latest load this step started (done before any).
    Engine::AsyncOperation _asyncOperation;

    Engine::Routine Do(SequenceSite site) override;
    void CheckData(Engine::DataCheck& check, const std::string& entry) const override;

    static void Reflect(Engine::TypeBuilder<LoadSceneAsync>& type);
};

} // namespace Tavrel
