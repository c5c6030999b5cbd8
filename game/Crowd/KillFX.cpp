#include "game/Crowd/KillFX.h"

namespace Tavrel {

// Filled in with the effect templates; until then a member's death shows no burst.
void KillFX::CreateFightFXColor(const Engine::Color& /*color*/) {}
void KillFX::CreateFightBossFXColor(const Engine::Color& /*color*/) {}
void KillFX::CreateFloorFXColor(const Engine::Color& /*color*/) {}
void KillFX::PuffFx(const Engine::Vector3& /*position*/) {}
void KillFX::CreateFxFromArrow() {}
void KillFX::CreateFxFromFight() {}
void KillFX::FloorKillFx() {}
void KillFX::HitFxBoss() {}
void KillFX::SetProbabilityAbsolute() {}

void KillFX::Reflect(Engine::TypeBuilder<KillFX>& /*type*/) {}

} // namespace Tavrel
