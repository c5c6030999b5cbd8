#pragma once
// OnHealthEventArgs: what HealthSystem::OnHealthChanged carries.

namespace Tavrel {

struct OnHealthEventArgs {
    /// The health after the change (never below 0 after a Damage).
    int healthEnemy = 0;
};

} // namespace Tavrel
