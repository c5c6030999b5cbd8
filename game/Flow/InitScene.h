#pragma once
// InitScene: the first scene's loader. At the end of its first frame it starts loading the scene
// of build index 1 (the main scene) asynchronously, once; without a scene manager it does
// nothing. Main thread only.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeBuilder.h"

namespace Tavrel {

class InitScene final : public Engine::Component {
public:
    /// Build index of the scene it loads.
    static constexpr int MAIN_SCENE_INDEX = 1;

    void Start() override;

    static void Reflect(Engine::TypeBuilder<InitScene>& /*type*/) {}

private:
    Engine::Routine LoadAtEndOfFrame();

    bool _started = false;
};

} // namespace Tavrel
