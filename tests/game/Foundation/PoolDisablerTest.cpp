// PoolDisablerComponent and PoolDisablerAudioSource: the same timer, putting away into the
// component stack and the behaviour stack respectively.
#include "PoolFixture.h"

#include "engine/core/LogCapture.h"
#include "engine/core/Transform.h"
#include "game/Foundation/PoolDisablerAudioSource.h"
#include "game/Foundation/PoolDisablerComponent.h"

namespace MyUtilites {
namespace {

using Engine::GameObject;
using PoolTesting::PoolProbe;

// Pairs a disabler type with the delay it starts with, the stack it must fill and the stack it
// must leave alone, so that one test body can check both disablers.
struct ComponentDisabler {
    using Type = PoolDisablerComponent;
    static constexpr double DEFAULT_DELAY = 5.0;
    static const PoolManager::Stack& Stack() { return PoolManager::ComponentStack(); }
    static const PoolManager::Stack& OtherStack() { return PoolManager::BehaviourStack(); }
};

struct AudioSourceDisabler {
    using Type = PoolDisablerAudioSource;
    static constexpr double DEFAULT_DELAY = 3.0;
    static const PoolManager::Stack& Stack() { return PoolManager::BehaviourStack(); }
    static const PoolManager::Stack& OtherStack() { return PoolManager::ComponentStack(); }
};

template <typename Kind>
class PoolDisablerTest : public PoolTesting::PoolFixture {
protected:
    using Disabler = typename Kind::Type;
    static constexpr double DELAY = Kind::DEFAULT_DELAY;
    // RunUntil advances in whole frames and can stop a little past the time asked for. The checks
    // therefore sit this far either side of the due time, and the margin has to stay longer than a
    // frame.
    static constexpr double MARGIN = 0.1;

    // An effect whose timer sits on its root; the component to put away is on `target`.
    Disabler& MakeEffect(GameObject& root, GameObject& target) {
        PoolProbe& probe = target.AddComponent<PoolProbe>();
        // The root is off while the disabler is added, so the disabler is not enabled before it
        // has its component. Switching the root on again is what starts the timer.
        root.SetActive(false);
        Disabler& disabler = root.AddComponent<Disabler>();
        disabler.SetSelfComponent(probe);
        root.SetActive(true);
        return disabler;
    }
    // PoolFixture empties the stacks before and after each test, so this count starts at 0.
    static int PutAway() { return static_cast<int>(Kind::Stack().size()); }
};

using Kinds = ::testing::Types<ComponentDisabler, AudioSourceDisabler>;
TYPED_TEST_SUITE(PoolDisablerTest, Kinds);

TYPED_TEST(PoolDisablerTest, PutsItsComponentAwayAfterTheDefaultDelay) {
    GameObject& effect = GameObject::Create("Effect");
    this->MakeEffect(effect, effect);
    // With the 5.0 second delay the checks fall at about 4.9 and 5.1, and with 3.0 at about 2.9
    // and 3.1.
    this->RunUntil(this->DELAY - this->MARGIN);
    EXPECT_EQ(this->PutAway(), 0);
    EXPECT_TRUE(effect.IsActiveSelf());

    this->RunUntil(this->DELAY + this->MARGIN);
    // An assertion rather than an expectation, because calling top() on an empty stack is
    // undefined.
    ASSERT_EQ(this->PutAway(), 1);
    EXPECT_EQ(TypeParam::Stack().top().Get(), effect.GetComponent<PoolProbe>());
    EXPECT_TRUE(TypeParam::OtherStack().empty());
    EXPECT_FALSE(effect.IsActiveSelf());
}

TYPED_TEST(PoolDisablerTest, EachEnablingStartsItsOwnTimer) {
    // The put-away component sits on a child, so that putting it away leaves the timer's object
    // running and both timers can be seen.
    GameObject& effect = GameObject::Create("Effect");
    GameObject& particles = GameObject::Create("Particles");
    particles.GetTransform().SetParent(&effect.GetTransform());
    auto& disabler = this->MakeEffect(effect, particles);
    this->RunUntil(1.0);
    disabler.SetEnabled(false);
    this->RunUntil(2.0);
    disabler.SetEnabled(true);
    // Taken from the clock just after the second enabling, so it is about 7.0 for a delay of 5.0
    // and about 5.0 for a delay of 3.0. The first timer is due two seconds earlier.
    const double second = Engine::Time::CurrentTimeAsDouble() + this->DELAY;

    this->RunUntil(this->DELAY - this->MARGIN);
    EXPECT_EQ(this->PutAway(), 0);
    this->RunUntil(this->DELAY + this->MARGIN);
    EXPECT_EQ(this->PutAway(), 1) << "the first enabling's timer runs on through the disabling";
    EXPECT_FALSE(particles.IsActiveSelf());
    this->RunUntil(second - this->MARGIN);
    // Still one entry, so the second timer has not fired early.
    EXPECT_EQ(this->PutAway(), 1);
    this->RunUntil(second + this->MARGIN);
    // The same component is now on the stack twice, once for each timer.
    EXPECT_EQ(this->PutAway(), 2) << "the second enabling counts from itself";
}

TYPED_TEST(PoolDisablerTest, DeactivatingTheObjectEndsItsTimer) {
    GameObject& effect = GameObject::Create("Effect");
    this->MakeEffect(effect, effect);
    this->RunUntil(1.0);
    effect.SetActive(false);
    this->RunUntil(2.0);
    effect.SetActive(true);
    // For a delay of 5.0 this is about 7.0. A timer that survived the deactivation would fire at
    // about 5.0 and break the zero expected just before the restarted one is due.
    const double restarted = Engine::Time::CurrentTimeAsDouble() + this->DELAY;
    this->RunUntil(restarted - this->MARGIN);
    EXPECT_EQ(this->PutAway(), 0);
    this->RunUntil(restarted + this->MARGIN);
    EXPECT_EQ(this->PutAway(), 1);
}

TYPED_TEST(PoolDisablerTest, AMissingComponentIsSkippedWithAWarning) {
    GameObject& effect = GameObject::Create("Effect");
    GameObject& particles = GameObject::Create("Particles");
    this->MakeEffect(effect, particles);
    // The component goes while the timer is still running, so the disabler finds out only when the
    // delay ends.
    Engine::Object::Destroy(&particles);
    Engine::LogCapture log;
    this->RunUntil(this->DELAY + this->MARGIN);
    EXPECT_EQ(this->PutAway(), 0);
    // Putting a component away switches its object off, so a root that is still on shows that the
    // timer did not fall back to its own object.
    EXPECT_TRUE(effect.IsActiveSelf());
    EXPECT_EQ(log.Count("_selfComponent is not set"), 1) << log.Text();
}

} // namespace
} // namespace MyUtilites
