#pragma once
// Arrow: a homing arrow shot by an archer or a tower at one member of the player's crowd.
// (Its flight, contacts and impact are filled in next; today it only keeps its target.)
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace Engine {
class Collider;
class GameObject;
} // namespace Engine

namespace Tavrel {

class Human;

class Arrow final : public Engine::Component {
public:
    Arrow() = default;
    Arrow(const Arrow& other)
        : Component(other), _percentToKillHuman(other._percentToKillHuman), _speed(other._speed),
          _isDamage(other._isDamage), _coll(other._coll), _renderObject(other._renderObject),
          _impactFX(other._impactFX) {}

    /// Homes on `target` from now on.
    void Init(Human* target);
    Human* Target() const { return _target.Get(); }

    static void Reflect(Engine::TypeBuilder<Arrow>& type);

private:
    float _percentToKillHuman = 0.0f;
    float _speed = 0.01f;
    bool _isDamage = true;
    Engine::Ref<Engine::Collider> _coll;
    Engine::Ref<Engine::GameObject> _renderObject;
    Engine::Ref<Engine::GameObject> _impactFX;
    Engine::Ref<Human> _target;
    Engine::Vector3 _lastPosition{};
};

} // namespace Tavrel
