#pragma once
// CrowdFightBoss: on the boss's side of the arena. When the fight begins (Init, effective once)
// the fight point moves onto the boss (the first Human among this object's descendants) and, from
// the end of that frame, the player's crowd anchor walks to this object's position +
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
    float _speedMove = 4.0f;
    bool _didInit = false;
    Engine::Ref<Crowd> _oppositeCrowd;
};

} // namespace Tavrel
