#pragma once
// CrowdFightBoss: on the boss's side of the arena. When the fight begins (Init, effective once)
// the fight point moves onto the boss (the first Human among this object's descendants), offset by
// `_offsetPointFight` (world axes; the arena sets it in front of the boss: members pulled at the
// boss's own centre press into its sides from every direction, and the ones squeezed against it
// are pressed down through the ground, lost without costing it a point), and, from
// the end of that frame, every member of the player's crowd runs at the fight point with
// `_coeffForceToBoss` times its move force (a plain fight's pull, three times that, piles sixty
// members so hard against the boss that those at the bottom are pressed through the ground) and
// the player's crowd anchor walks to this object's position +
// `_offsetOppositeCrowd` at `_speedMove` units per second, one physics step at a time, its members
// turned to face the fight point; it stops on arrival or when the crowd is gone. Main thread only.
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeBuilder.h"

namespace Tavrel {

class Crowd;

class CrowdFightBoss final : public Engine::Component {
public:
    void Init(Crowd* oppositeCrowd);
    bool DidInit() const { return _didInit; }

    static void Reflect(Engine::TypeBuilder<CrowdFightBoss>& type);

private:
    Engine::Routine MoveCrowd();

    Engine::Vector3 _offsetOppositeCrowd{0.0f, 0.0f, -3.0f};
    Engine::Vector3 _offsetPointFight{0.0f, 0.0f, 0.0f};
    float _speedMove = 4.0f;
    float _coeffForceToBoss = 1.0f;
    bool _didInit = false;
    Engine::Ref<Crowd> _oppositeCrowd;
};

} // namespace Tavrel
