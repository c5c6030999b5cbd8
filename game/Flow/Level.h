#pragma once
// Level: the root component of a level template's instance. The game manager makes one instance
// per level and destroys it as a whole when the next one loads. When it first runs it announces
// itself with "LEVEL_DID_LOAD" (argument: this Level), which makes it the active level.
// `_finishPosition` marks the end of the track (the progress bar measures to it). The generated
// track builds on this; a hand-built level template only needs the component on its root.
// Main thread only.
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/TypeBuilder.h"

namespace Tavrel {

class Level : public Engine::Component {
public:
    /// World position of the finish.
    Engine::Vector3 FinishPosition() const;

    void Start() override;

    static void Reflect(Engine::TypeBuilder<Level>& type) {
        type.Field("_finishPosition", &Level::_finishPosition);
    }

private:
    Engine::Vector3 _finishPosition{0.0f}; // local to the level's root
};

} // namespace Tavrel
