#pragma once
// HumanEnemyArcher: a member of an archer crowd. For now it remembers the crowd it is told to
// shoot at; the volleys and arrows come with the archers.
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "game/Crowd/HumanEnemy.h"

namespace Tavrel {

class HumanEnemyArcher : public HumanEnemy {
public:
    /// The crowd this archer shoots at, or nullptr.
    Crowd* CrowdAttak() const;

    void InitArcherAttak(Crowd* crowdAttak) override;

    static void Reflect(Engine::TypeBuilder<HumanEnemyArcher>& type);

private:
    Engine::Ref<Crowd> _crowdAttak;
};

} // namespace Tavrel
