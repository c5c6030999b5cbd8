#pragma once
// LavaFX: the lava backdrop (and the kill floor under it) that travels with the view. When it
// first runs it remembers the main camera's object (`cam`); every frame its position becomes
// (own x, own y, camera z + AHEAD), so it stays AHEAD units in front of the camera and one
// stretch of lava covers a track of any length. Without a main camera it holds still and says so
// once; it looks for one again each frame until it finds one. Main thread only.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace Engine {
class GameObject;
}

namespace Tavrel {

class LavaFX final : public Engine::Component {
public:
    /// Units the lava's origin stands ahead of the camera along z.
    static constexpr float AHEAD = 55.0f;

    /// The camera object followed (set by code), or nullptr.
    Engine::GameObject* Cam() const { return cam.Get(); }

    void Start() override;
    void Update() override;

    static void Reflect(Engine::TypeBuilder<LavaFX>& /*type*/) {}

private:
    void FindCamera();

    Engine::Ref<Engine::GameObject> cam;
    bool _warned = false;
};

} // namespace Tavrel
