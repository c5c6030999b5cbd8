#pragma once
// Limiter: a side object of the track that reports whether the player's members are pressing
// against it. A collision with an object on layer "PLAYER" that begins sets the flag of its side
// (`_iRightLimiter` picks it); one that ends clears it. Controller::ClampedLimeter reads the flags.
// The flags are static: one player crowd at a time. Main thread only, inside the physics step.
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace Tavrel {

class Limiter final : public Engine::Component {
public:
    static bool TouchLeftLimiter() { return _touchLeftLimiter; }
    static bool TouchRightLimiter() { return _touchRightLimiter; }
    /// Clears both flags (a new level, tests).
    static void ResetTouches();

    /// Designer value: this is the right-hand limiter (default: the left one).
    void SetIsRightLimiter(bool isRight) { _iRightLimiter = isRight; }

    void OnCollisionEnter(const Engine::Collision& collision) override;
    void OnCollisionExit(const Engine::Collision& collision) override;

    static void Reflect(Engine::TypeBuilder<Limiter>& type) {
        type.Field("_iRightLimiter", &Limiter::_iRightLimiter);
    }

private:
    void SetTouch(bool touching);

    static bool _touchLeftLimiter;
    static bool _touchRightLimiter;

    bool _iRightLimiter = false;
};

} // namespace Tavrel
