#pragma once
// HealthSystem: a health counter in whole points with a maximum, for a tower's health (humans).
// A plain object owned by its user (HumanEnemyTower); it notifies through three callbacks.
//
// Rules callers rely on:
// - Damage(n): health −= n; only when health is then below 0 does the system die (Die: OnDead)
//   and health becomes 0. OnHealthChanged follows in every case, after OnDead, so a system of
//   health N dies on its (N + 1)-th Damage(1) and reports N − 1, …, 0 and then 0 again.
// - Heal(n): health += n; above healthMax it is capped and OnFullHealth is notified; then
//   OnHealthChanged.
// - Sums saturate at the int range instead of wrapping.
// Listeners must outlive nothing: a listener bound to a destroyed object is skipped (Callback).
// Main thread only.
#include "engine/core/Callback.h"
#include "game/Track/OnHealthEventArgs.h"

namespace Tavrel {

class HealthSystem {
public:
    /// health = healthMax.
    explicit HealthSystem(int healthMax);

    int HealthMax() const { return _healthMax; }
    int Health() const { return _health; }

    /// health / healthMax; 0 when healthMax is 0 (nothing to be a share of).
    float GetHealthPercent() const;
    /// Takes `amount` points; below 0 the system dies and reads 0. Then OnHealthChanged.
    void Damage(int amount);
    /// Adds `amount` points, capped at healthMax (then OnFullHealth). Then OnHealthChanged.
    void Heal(int amount);
    /// Damage(healthMax + health): always fatal for a health of at least 0.
    void OnCriticalDamage();
    /// health = integer part of healthMax × percentHealth, without a notification (a non-finite
    /// share changes nothing).
    void OnHealthUpdate(float percentHealth);
    /// Notifies OnDead.
    void Die();

    Engine::Callback<const OnHealthEventArgs&> OnHealthChanged;
    Engine::Callback<> OnDead;
    Engine::Callback<> OnFullHealth;

private:
    int _healthMax = 0;
    int _health = 0;
};

} // namespace Tavrel
