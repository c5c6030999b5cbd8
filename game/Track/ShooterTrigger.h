#pragma once
// ShooterTrigger: a trigger volume across the track before an enemy crowd of shooters. When a
// collider on layer "PLAYER" enters it while `_coll` is enabled, the Crowd on that collider's
// object or its nearest ancestor is handed to the shooters of `_crowd` (StartAttack: archers or
// towers, by subclass) and `_coll` is switched off, so it fires once.
//
// A trigger whose `_crowd` is not set, or was destroyed (the last chunk's trim destroys crowds,
// not always their tiles), does nothing, and says so once when it is unset; --validate-data
// reports an unset `_crowd` or `_coll`. Main thread, inside the physics step.
#include "engine/assets/IDataCheck.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace Engine {
class Collider;
}

namespace Tavrel {

class Crowd;

class ShooterTrigger : public Engine::Component, public Engine::IDataCheck {
public:
    ShooterTrigger() = default;
    ShooterTrigger(const ShooterTrigger& other)
        : Component(other), _coll(other._coll), _crowd(other._crowd) {}

    /// Notes whether `_crowd` was set at all (a destroyed one later is not a designer's fault).
    void Awake() override;
    void OnTriggerEnter(Engine::Collider& other) override;
    void CheckData(Engine::DataCheck& check) const override;

    /// The enemy crowd whose shooters this trigger starts, or nullptr.
    Crowd* EnemyCrowd() const { return _crowd.Get(); }
    Engine::Collider* Coll() const { return _coll.Get(); }

protected:
    /// Starts the shooters of `enemy` against `crowdAttak`.
    virtual void StartAttack(Crowd& enemy, Crowd& crowdAttak) = 0;
    /// The type's name, for the log.
    virtual const char* TriggerName() const = 0;

    template <typename T>
    static void ReflectTrigger(Engine::TypeBuilder<T>& type) {
        type.Field("_coll", &ShooterTrigger::_coll).Field("_crowd", &ShooterTrigger::_crowd);
    }

private:
    Engine::Ref<Engine::Collider> _coll;
    Engine::Ref<Crowd> _crowd;
    bool _crowdWasSet = false;
    bool _warnedNoCrowd = false;
};

} // namespace Tavrel
