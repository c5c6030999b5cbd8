/*
 * Counts whole points against a maximum and reports each change through callbacks. Damage and Heal
 * add in 64 bits, narrow the sum with Saturated, settle the bounds and then invoke OnHealthChanged
 * last. OnHealthUpdate writes the count silently.
 */
#include "game/Track/HealthSystem.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace Tavrel {
namespace {

int Saturated(int64_t value) {
    constexpr int64_t LOW = std::numeric_limits<int>::min();
    constexpr int64_t HIGH = std::numeric_limits<int>::max();
    return static_cast<int>(value < LOW ? LOW : (value > HIGH ? HIGH : value));
}

} // namespace

HealthSystem::HealthSystem(int healthMax) : _healthMax(healthMax), _health(healthMax) {}

float HealthSystem::GetHealthPercent() const {
    if (_healthMax == 0) {
        return 0.0f;
    }
    return static_cast<float>(_health) / static_cast<float>(_healthMax);
}

void HealthSystem::Damage(int amount) {
    _health = Saturated(static_cast<int64_t>(_health) - amount);
    if (_health < 0) {
        // OnDead runs before the reset, so a listener that reads Health() here still sees the
        // negative value.
        Die();
        _health = 0;
    }
    OnHealthChanged.Invoke(OnHealthEventArgs{_health});
}

void HealthSystem::Heal(int amount) {
    _health = Saturated(static_cast<int64_t>(_health) + amount);
    // Reaching the maximum exactly is no overshoot: OnFullHealth stays silent.
    if (_health > _healthMax) {
        _health = _healthMax;
        OnFullHealth.Invoke();
    }
    OnHealthChanged.Invoke(OnHealthEventArgs{_health});
}

void HealthSystem::OnCriticalDamage() {
    // With maximum 10 and health 3 this takes 13, leaving −10, which kills.
    Damage(Saturated(static_cast<int64_t>(_healthMax) + _health));
}

void HealthSystem::OnHealthUpdate(float percentHealth) {
    const double share = static_cast<double>(_healthMax) * static_cast<double>(percentHealth);
    // NaN would pass both clamp comparisons and make the cast undefined.
    if (!std::isfinite(share)) {
        return;
    }
    constexpr double LOW = std::numeric_limits<int>::min();
    constexpr double HIGH = std::numeric_limits<int>::max();
    _health = static_cast<int>(std::trunc(share < LOW ? LOW : (share > HIGH ? HIGH : share)));
}

void HealthSystem::Die() {
    OnDead.Invoke();
}

} // namespace Tavrel
