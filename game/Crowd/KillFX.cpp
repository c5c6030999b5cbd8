/*
 * Spawns the bursts that accompany a member's death or a hit. The public methods only pick an
 * effect, a threshold and whether the ground rule applies; ColoredBurst and PlainBurst then do the
 * work. Both helpers draw a random number first and return silently when the burst is not to be
 * shown. The coloured one has a template component build the object and then places it, while the
 * plain one instantiates at the final position directly.
 */
#include "game/Crowd/KillFX.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/Palette/ColoringParticleSystem.h"

namespace Tavrel {

void KillFX::Reflect(Engine::TypeBuilder<KillFX>& type) {
    type.Field("_prefKillFXArrow", &KillFX::_prefKillFXArrow)
        .Field("_prefKillFXFight", &KillFX::_prefKillFXFight)
        .Field("_prefKillFXFloor", &KillFX::_prefKillFXFloor)
        .Field("_prefFXHitBoss", &KillFX::_prefFXHitBoss)
        .Field("_prefFXPuffFight", &KillFX::_prefFXPuffFight)
        .Field("_probabilityFXfromFight", &KillFX::_probabilityFXfromFight)
        .Field("_probabilityFXfromArrow", &KillFX::_probabilityFXfromArrow)
        .Field("_probabilityFXfromFloor", &KillFX::_probabilityFXfromFloor)
        .Field("_probabilityFXHitBoss", &KillFX::_probabilityFXHitBoss)
        .Field("_probabilityFXPuffFight", &KillFX::_probabilityFXPuffFight)
        .Field("_coloringFXFight", &KillFX::_coloringFXFight)
        .Field("_coloringFXFightBoss", &KillFX::_coloringFXFightBoss)
        .Field("_coloringFXFloor", &KillFX::_coloringFXFloor);
}

// The values are matched by position, so they must follow the declaration order of Thresholds:
// fight, arrow, floor, hitBoss, puffFight. All are floats, so a swapped pair would still compile.
KillFX::Thresholds KillFX::GetThresholds() const {
    return {_probabilityFXfromFight, _probabilityFXfromArrow, _probabilityFXfromFloor, _probabilityFXHitBoss,
            _probabilityFXPuffFight};
}

void KillFX::SetThresholds(const Thresholds& thresholds) {
    _probabilityFXfromFight = thresholds.fight;
    _probabilityFXfromArrow = thresholds.arrow;
    _probabilityFXfromFloor = thresholds.floor;
    _probabilityFXHitBoss = thresholds.hitBoss;
    _probabilityFXPuffFight = thresholds.puffFight;
}

void KillFX::SetEffects(const Effects& effects) {
    _prefKillFXArrow = effects.killArrow;
    _prefKillFXFight = effects.killFight;
    _prefKillFXFloor = effects.killFloor;
    _prefFXHitBoss = effects.hitBoss;
    _prefFXPuffFight = effects.puffFight;
    _coloringFXFight = effects.coloringFight;
    _coloringFXFightBoss = effects.coloringFightBoss;
    _coloringFXFloor = effects.coloringFloor;
}

// The empty braces give a Thresholds with its default zeros. The designer values are overwritten,
// so a caller that wants them back must take GetThresholds beforehand. The ground rule still
// applies to the bursts that use it.
void KillFX::SetProbabilityAbsolute() {
    SetThresholds({});
}

// The comparison is strict: a member at y 0.01 is on the ground, one at exactly 0.02 is not.
bool KillFX::OnGround() const {
    return GetTransform().GetPosition().y < GROUND_HEIGHT;
}

Engine::Transform* KillFX::ParentOfMember() const {
    return GetTransform().GetParent();
}

// With a threshold of 0.7 a draw of 0.8 passes and a draw of exactly 0.7 does not.
void KillFX::ColoredBurst(const Coloring& effect, float threshold, bool groundOnly,
                          const Engine::Color& color) {
    // The draw comes first, as the designers tuned it: the ground test does not change how
    // many numbers a fight draws.
    if (!(Engine::Random::Value() > threshold) || (groundOnly && !OnGround())) {
        return;
    }
    Palitra::ColoringParticleSystem* coloring = effect.Get();
    if (coloring == nullptr) {
        return;
    }
    Engine::GameObject* burst = coloring->CreateColoringParticleSystem(color);
    if (burst == nullptr) {
        return;
    }
    // A small random lift keeps bursts of members at equal height from sharing exactly the same
    // plane. It takes a second random number, drawn only once a burst object exists.
    const Engine::Vector3 lift(0.0f, Engine::Random::Range(0.0f, 0.01f), 0.0f);
    // The world pose is written after the parenting, so the burst ends up at the member's position
    // whatever transform the parent has.
    burst->GetTransform().SetParent(ParentOfMember(), true);
    burst->GetTransform().SetPositionAndRotation(GetTransform().GetPosition() + lift,
                                                 Engine::QUATERNION_IDENTITY);
}

// The tests run left to right, so a random number is used up even when the member is off the
// ground or the effect is unset.
void KillFX::PlainBurst(const Engine::TemplateRef<>& effect, float threshold, bool groundOnly,
                        const Engine::Vector3& position) {
    if (!(Engine::Random::Value() > threshold) || (groundOnly && !OnGround()) || !effect) {
        return;
    }
    effect.Instantiate(position, Engine::QUATERNION_IDENTITY, ParentOfMember());
}

void KillFX::CreateFightFXColor(const Engine::Color& color) {
    ColoredBurst(_coloringFXFight, _probabilityFXfromFight, true, color);
}

// Shares the fight threshold; the hitBoss threshold governs HitFxBoss alone.
void KillFX::CreateFightBossFXColor(const Engine::Color& color) {
    ColoredBurst(_coloringFXFightBoss, _probabilityFXfromFight, true, color);
}

void KillFX::CreateFloorFXColor(const Engine::Color& color) {
    ColoredBurst(_coloringFXFloor, _probabilityFXfromFloor, false, color);
}

// The caller chooses the position here, but the puff still becomes a child of the member's parent.
void KillFX::PuffFx(const Engine::Vector3& position) {
    PlainBurst(_prefFXPuffFight, _probabilityFXPuffFight, false, position);
}

void KillFX::CreateFxFromArrow() {
    PlainBurst(_prefKillFXArrow, _probabilityFXfromArrow, true, GetTransform().GetPosition());
}

void KillFX::CreateFxFromFight() {
    PlainBurst(_prefKillFXFight, _probabilityFXfromFight, false, GetTransform().GetPosition());
}

void KillFX::FloorKillFx() {
    PlainBurst(_prefKillFXFloor, _probabilityFXfromFloor, false, GetTransform().GetPosition());
}

void KillFX::HitFxBoss() {
    PlainBurst(_prefFXHitBoss, _probabilityFXHitBoss, false, GetTransform().GetPosition());
}

} // namespace Tavrel
