#include "PoolFixture.h"

#include "game/Foundation/SelfDestroy.h"

namespace MyUtilites {
namespace {

using Engine::GameObject;
using Engine::Ref;

class SelfDestroyTest : public PoolTesting::PoolFixture {};

TEST_F(SelfDestroyTest, DestroysItsObjectTheDelayAfterItFirstRan) {
    // Made inactive, as a pool's copy is: the delay counts from the first activation.
    const Ref<GameObject> effect(GameObject::Create("Effect"));
    effect->SetActive(false);
    effect->AddComponent<SelfDestroy>().SetDelayDestroy(2.0f);
    RunUntil(1.0);
    effect->SetActive(true);
    const double due = Engine::Time::CurrentTimeAsDouble() + 2.0;
    RunUntil(due - 1.0);
    effect->SetActive(false); // switching it off does not save it
    RunUntil(due - 0.1);
    EXPECT_TRUE(effect);
    RunUntil(due + 0.1);
    EXPECT_FALSE(effect);
}

} // namespace
} // namespace MyUtilites
