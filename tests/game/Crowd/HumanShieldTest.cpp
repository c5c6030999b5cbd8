/*
 * Drives one collision by hand between a crowd of two shields and a crowd of two enemies one unit
 * away, then reads both head counts, the recorded first-contact event and the position of the
 * shared PointFight. The event must be listened for before the collision, or its count would miss
 * it.
 */
#include "CrowdFixture.h"

#include "engine/core/VectorMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "game/Crowd/HumanShield.h"

namespace CrowdTesting {
namespace {

using Engine::Vector3;
using Tavrel::Crowd;
using Tavrel::Human;

class HumanShieldTest : public CrowdFixture {};

TEST_F(HumanShieldTest, AShieldMemberAlwaysTradesItselfAndStartsTheFightBetweenTheTwoMembers) {
    Engine::GameObject& shieldMember = MemberTemplate("template:test/shield", "PLAYER", "HumanShield");
    Engine::GameObject& enemyMember = MemberTemplate("template:test/enemy", "ENEMY", "HumanEnemy");
    Crowd& shields =
        CrowdOf("Shields", Vector3(0.0f), shieldMember, {Vector3(0.0f), Vector3(0.5f, 0.0f, 0.0f)});
    Crowd& enemies = CrowdOf("Enemies", Vector3(0.0f, 0.0f, 1.0f), enemyMember,
                             {Vector3(0.0f), Vector3(0.5f, 0.0f, 0.0f)});
    events->Listen(Tavrel::GameEventType::FIRST_CONTACT_WITH_ENEMY);
    RunFrames(1);
    Human& shield = *shields.Humans()[0];
    Human& enemy = *enemies.Humans()[0];
    // Worked out before the collision, while the shield is still in its crowd. With members at z =
    // 0 and z = 1 the point lies near z = 0.5.
    const Vector3 midpoint =
        (shield.GetTransform().GetPosition() + enemy.GetTransform().GetPosition()) * 0.5f;

    shield.OnCollisionEnter(
        Engine::Collision(*enemy.GetComponent<Engine::Collider>(), {}, Vector3(0.0f), Vector3(0.0f)));
    EXPECT_EQ(shields.CountHuman(), 1) << "the enemy member has no opposite kill, the shield dies anyway";
    EXPECT_EQ(enemies.CountHuman(), 1);
    EXPECT_EQ(events->Count(Tavrel::GameEventType::FIRST_CONTACT_WITH_ENEMY), 1);
    EXPECT_LT(
        Engine::VectorMath::Distance(Tavrel::PointFight::Instance()->GetTransform().GetPosition(), midpoint),
        1e-5f);
    // The crowd is asked again instead of going through `shield`: the survivor, which took no part
    // in the collision, must be fighting too.
    EXPECT_TRUE(shields.Humans()[0]->stateFight);

    shields.Humans()[0]->CollisionArrow();
    EXPECT_EQ(shields.CountHuman(), 1) << "arrows do not harm shield members";
}

} // namespace
} // namespace CrowdTesting
