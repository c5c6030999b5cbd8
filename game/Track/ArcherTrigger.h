#pragma once
// ArcherTrigger: the trigger before an enemy crowd of archers: the player's crowd running into it starts
// every archer of `_crowd` shooting at it (Crowd::InitArcherAttak). See ShooterTrigger.
#include "engine/core/TypeBuilder.h"
#include "game/Track/ShooterTrigger.h"

namespace Tavrel {

class ArcherTrigger final : public ShooterTrigger {
public:
    static void Reflect(Engine::TypeBuilder<ArcherTrigger>& type);

protected:
    void StartAttack(Crowd& enemy, Crowd& crowdAttak) override;
    const char* TriggerName() const override { return "ArcherTrigger"; }
};

} // namespace Tavrel
