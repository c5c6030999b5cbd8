/*
 * Checks what happens after a crowd loses its last member, with the kill made by a real physics
 * contact instead of a direct call. A test starts recording events, builds one-member crowds with
 * an ending component, adds a blocker and runs frames until the crowd is empty. A listener on the
 * crowd's count notes the physics step of the last removal, and the recorded events are compared
 * with that step. The frame counts after the removal matter, because the tests tell apart the
 * frame of the removal, the next frame and, for the boss, a delay of three seconds.
 */
#include "CrowdControlFixture.h"

#include "engine/anim/Animator.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/Crowd/BossAllDestroy.h"
#include "game/Crowd/BothDestroy.h"
#include "game/Crowd/CreatorRedCircle.h"
#include "game/Crowd/EnemyAllDestroy.h"
#include "game/Crowd/PlayerAllDestroy.h"
#include "game/Crowd/ShieldAllDestroy.h"
#include "game/Foundation/GameEventType.h"

#include <gtest/gtest.h>

#include <memory>

namespace Tavrel::Testing {
namespace {

using Engine::Ref;
using Engine::Vector3;
using T = GameEventType;

// The recorder hears these four names, so a test that expects silence proves it for these events
// and no others.
const std::vector<std::string> END_EVENTS = {
    std::string(T::ALL_HUMAN_IN_CROWD_PALYER_DESTROY), std::string(T::ALL_HUMAN_IN_CROWD_ENEMY_DESTROY),
    std::string(T::ALL_HUMAN_IN_CROWD_BOSS_DESTROY), std::string(T::WIN)};

// Crowds of one member that falls onto a blocker (BothDestroy): the blocker kills it in the
// contact callback of a physics step, as a fight does.
class EndOfCrowdTest : public CrowdControlFixture {
protected:
    // What a test knows of one crowd. The Ref turns false when the crowd is destroyed, and -1 in
    // the two counters means that it has not emptied yet, which is the condition UntilEmptied
    // loops on.
    struct Watched {
        Ref<Crowd> crowd;
        int emptiedAtStep = -1; // the physics step of the last removal
        int emptiedAtFrame = -1;
    };

    // Builds a crowd whose single member starts 0.6 above the crowd's anchor and carries a body
    // and a 0.25 sphere, so its underside has 0.35 to fall to y = 0. The ending component under
    // test is the template argument. The returned record stays valid for the whole test.
    template <class End>
    Watched& FallingCrowd(const std::string& name, float x) {
        Crowd& crowd = MakeCrowd(name, {x, 0.0f, 0.0f}, {{0.0f, 0.6f, 0.0f}});
        crowd.GetGameObject().AddComponent<End>();
        Engine::GameObject& member = crowd.GetTransform().GetChild(0).GetGameObject();
        Engine::RigidbodyDef def;
        def.constraints = Engine::RigidbodyConstraints::FreezeRotation;
        member.AddComponent<Engine::Rigidbody>(def);
        member.AddComponent<Engine::SphereCollider>(0.25f);
        // The listener below keeps a reference to this record. Holding it through a unique_ptr
        // keeps its address fixed when a second crowd makes the vector grow; records stored by
        // value could move and leave that reference dangling.
        watched.push_back(std::make_unique<Watched>());
        Watched& w = *watched.back();
        w.crowd = Ref<Crowd>(&crowd);
        crowd.OnChangeCountHumans().Add(
            Engine::Listener<int>::Tagged(Ref<Engine::Object>(&crowd), &w, [this, &w](int count) {
                // Runs while the crowd still exists, so its name can be read here. The step stored
                // is the one in which the contact killed the member, which the tests use as the
                // zero point for the announcement.
                if (count == 0) {
                    emptiedOrder.push_back(w.crowd->GetName());
                    w.emptiedAtStep = steps;
                    w.emptiedAtFrame = frames;
                }
            }));
        return w;
    }

    // Places the box with its top at y = 0, under the falling members. The width decides how many
    // crowds it catches: 1 spans x from -0.5 to 0.5, 3 spans -1.5 to 1.5.
    Engine::GameObject& Blocker(float width = 1.0f) {
        Engine::GameObject& blocker =
            Box("Blocker", {0.0f, -0.5f, 0.0f}, {width, 1.0f, 1.0f}).GetGameObject();
        blocker.AddComponent<BothDestroy>();
        return blocker;
    }

    /// Frames until the crowd has emptied (at most two seconds).
    void UntilEmptied(const Watched& w) {
        // Stops after the first frame in which the removal was noted, so the caller continues at
        // the end of exactly that frame. Running further frames here would hide the difference
        // between ending at once and ending one step later.
        for (int i = 0; i < 100 && w.emptiedAtStep < 0; ++i) {
            Frame();
        }
        ASSERT_GE(w.emptiedAtStep, 0) << "the member never reached the blocker";
    }

    // Owns the records that the count listeners write to.
    std::vector<std::unique_ptr<Watched>> watched;
    // Names of the crowds in the order their counts reached zero, shared by the listeners of all
    // crowds in a test.
    std::vector<std::string> emptiedOrder;
};

TEST_F(EndOfCrowdTest, AnEnemyCrowdAnnouncesItsEndOneStepLaterAndGoesAtTheEndOfThatFrame) {
    EventRecorder& events = Record(END_EVENTS);
    Watched& enemy = FallingCrowd<EnemyAllDestroy>("Enemy", 0.0f);
    Blocker();
    UntilEmptied(enemy);
    EXPECT_TRUE(enemy.crowd); // still there at the end of the frame of the removal
    EXPECT_TRUE(events.heard.empty());
    Frame();
    ASSERT_EQ(events.heard.size(), 1u);
    EXPECT_EQ(events.heard[0].name, T::ALL_HUMAN_IN_CROWD_ENEMY_DESTROY);
    EXPECT_EQ(events.heard[0].step, enemy.emptiedAtStep + 1);
    EXPECT_FALSE(enemy.crowd);
    // Ten more frames show that the announcement is not repeated after the crowd has gone.
    Frames(10);
    EXPECT_EQ(events.heard.size(), 1u);
}

TEST_F(EndOfCrowdTest, ThePlayersCrowdAnnouncesOnceThenCallsBackAndGoes) {
    EventRecorder& events = Record(END_EVENTS);
    Watched& player = FallingCrowd<PlayerAllDestroy>("Player", 0.0f);
    PlayerAllDestroy& end = *player.crowd->GetComponent<PlayerAllDestroy>();
    int calls = 0;
    bool eventBeforeCall = false;
    // The flag is taken inside the callback, because after the frame both the event and the call
    // have happened and their order could no longer be seen. It is true if the event had been
    // heard exactly once by then.
    end.SetCallBackAllDestroy([&] {
        ++calls;
        eventBeforeCall = events.Count(T::ALL_HUMAN_IN_CROWD_PALYER_DESTROY) == 1;
    });
    Blocker();
    UntilEmptied(player);
    Frame();
    ASSERT_EQ(events.heard.size(), 1u);
    EXPECT_EQ(events.heard[0].name, T::ALL_HUMAN_IN_CROWD_PALYER_DESTROY);
    EXPECT_EQ(events.heard[0].step, player.emptiedAtStep + 1);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(eventBeforeCall);
    EXPECT_FALSE(player.crowd);
}

TEST_F(EndOfCrowdTest, TheBossCrowdWinsThreeSecondsAfterItsEnd) {
    EventRecorder& events = Record(END_EVENTS);
    Watched& boss = FallingCrowd<BossAllDestroy>("Boss", 0.0f);
    Blocker();
    UntilEmptied(boss);
    Frames(1);
    ASSERT_EQ(events.heard.size(), 1u);
    EXPECT_EQ(events.heard[0].name, T::ALL_HUMAN_IN_CROWD_BOSS_DESTROY);
    EXPECT_EQ(events.heard[0].step, boss.emptiedAtStep + 1);
    // With 0.02 s a frame, 148 frames after the first event are 2.96 s, just short of the delay,
    // and the crowd must still exist to finish the wait. Three more make 3.02 s, just past it.
    Frames(148); // 2.96 s
    EXPECT_EQ(events.heard.size(), 1u);
    EXPECT_TRUE(boss.crowd);
    Frames(3);
    ASSERT_EQ(events.heard.size(), 2u);
    EXPECT_EQ(events.heard[1].name, T::WIN);
    // The win can come on the first frame past the delay, so the difference may be off by one 0.02
    // s frame; the tolerance adds a little for rounding.
    EXPECT_NEAR(events.heard[1].time - events.heard[0].time, BossAllDestroy::DELAY_WIN, 0.021);
    EXPECT_FALSE(boss.crowd);
}

TEST_F(EndOfCrowdTest, AShieldCrowdVanishesAtTheEndOfTheFrameWithoutAnEvent) {
    EventRecorder& events = Record(END_EVENTS);
    Watched& shield = FallingCrowd<ShieldAllDestroy>("Shield", 0.0f);
    Blocker();
    UntilEmptied(shield);
    // Checked without another frame: unlike the enemy, player and boss crowds, this one is gone by
    // the end of the frame of the removal.
    EXPECT_FALSE(shield.crowd);
    Frames(5);
    EXPECT_TRUE(events.heard.empty());
}

TEST_F(EndOfCrowdTest, CrowdsThatEmptyInOneStepAnnounceInTheNextInTheOrderTheyEmptied) {
    // Both members land on one wide blocker in the same step: both die before it goes.
    EventRecorder& events = Record(END_EVENTS);
    // Two members at x = -0.5 and 0.5 reach out to -0.75 and 0.75 with their 0.25 spheres, inside
    // the 3-wide blocker.
    Watched& enemy = FallingCrowd<EnemyAllDestroy>("Enemy", -0.5f);
    Watched& player = FallingCrowd<PlayerAllDestroy>("Player", 0.5f);
    const Ref<Engine::GameObject> blocker(Blocker(3.0f));
    UntilEmptied(enemy);
    // The order check below has a meaning only if both crowds emptied in the same step, so a
    // difference stops the test here.
    ASSERT_EQ(player.emptiedAtStep, enemy.emptiedAtStep);
    EXPECT_FALSE(blocker);
    Frame();
    ASSERT_EQ(events.heard.size(), 2u);
    ASSERT_EQ(emptiedOrder.size(), 2u);
    // Which of the two contacts is handled first is not fixed by the test, so the expected events
    // are derived from the order observed. If "Player" emptied first, the first event must be the
    // player's.
    const auto eventOf = [](const std::string& crowd) {
        return crowd == "Enemy" ? T::ALL_HUMAN_IN_CROWD_ENEMY_DESTROY : T::ALL_HUMAN_IN_CROWD_PALYER_DESTROY;
    };
    EXPECT_EQ(events.heard[0].name, eventOf(emptiedOrder[0]));
    EXPECT_EQ(events.heard[1].name, eventOf(emptiedOrder[1]));
    EXPECT_EQ(events.heard[0].step, enemy.emptiedAtStep + 1);
    EXPECT_EQ(events.heard[1].step, enemy.emptiedAtStep + 1);
}

TEST_F(EndOfCrowdTest, TheRedCirclePlaysOnlyOnceTheCrowdHasEmptied) {
    Engine::TypeRegistry::RegisterComponent<Engine::Animator>("Animator");
    Engine::GameObject& marker = Engine::GameObject::Create("RedCircle");
    // The marker serves as the template: it is inactive and its animator is off, and the copy must
    // keep the animator off until the crowd empties.
    marker.SetActive(false);
    marker.AddComponent<Engine::Animator>().SetEnabled(false);
    Watched& enemy = FallingCrowd<EnemyAllDestroy>("Enemy", 0.0f);
    CreatorRedCircle& creator = enemy.crowd->GetGameObject().AddComponent<CreatorRedCircle>();
    // The template and the offset are set before the first frame, within which the creator makes
    // its copy.
    creator.SetPref(Engine::TemplateRef<>(marker));
    creator.SetOffsetInstantiate({0.0f, 0.0f, 1.5f});
    Frame();
    const Ref<Engine::GameObject> copy(creator.Marker());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetTransform().GetPosition(), Vector3(0.0f, 0.0f, 1.5f));
    EXPECT_EQ(copy->GetTransform().GetParent(), nullptr); // beside the crowd, not under it
    Engine::Animator* animator = copy->GetComponent<Engine::Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_FALSE(animator->IsEnabled());

    Blocker();
    UntilEmptied(enemy);
    // The animator starts in the frame of the removal itself, before the enemy crowd goes. The
    // plain pointer remains usable because the copy outlives the crowd.
    EXPECT_TRUE(animator->IsEnabled());
    Frames(2);
    EXPECT_FALSE(enemy.crowd);
    EXPECT_TRUE(copy); // the marker stays on the road
}

} // namespace
} // namespace Tavrel::Testing
