#pragma once
// ControllerBounds: a side object of the track that publishes whether the player's members touch
// it. A collision with an object on layer "PLAYER" that begins or continues invokes
// `_onContactStay`, one that ends `_onContactExit`; when it first runs it binds them by side
// (`_isLeftBounds`): BlockLeft/UnBlockLeft or BlockRight/UnBlockRight, which set and clear
// LeftBlock / RightBlock. Other components may read the flags; the steering does not.
// Static flags: one player crowd at a time. Main thread only.
#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace Tavrel {

class ControllerBounds final : public Engine::Component {
public:
    static bool LeftBlock() { return _leftBlock; }
    static bool RightBlock() { return _rightBlock; }
    /// Clears both flags (a new level, tests).
    static void ResetBlocks();

    /// Designer value: this is the left bound (default: the right one).
    void SetIsLeftBounds(bool isLeft) { _isLeftBounds = isLeft; }

    void BlockLeft(const Engine::Collision& collision);
    void UnBlockLeft(const Engine::Collision& collision);
    void BlockRight(const Engine::Collision& collision);
    void UnBlockRight(const Engine::Collision& collision);

    void Start() override;
    void OnCollisionEnter(const Engine::Collision& collision) override;
    void OnCollisionStay(const Engine::Collision& collision) override;
    void OnCollisionExit(const Engine::Collision& collision) override;

    static void Reflect(Engine::TypeBuilder<ControllerBounds>& type) {
        type.Field("_isLeftBounds", &ControllerBounds::_isLeftBounds);
    }

private:
    static bool _leftBlock;
    static bool _rightBlock;

    bool _isLeftBounds = false;
    Engine::Callback<const Engine::Collision&> _onContactStay;
    Engine::Callback<const Engine::Collision&> _onContactExit;
};

} // namespace Tavrel
