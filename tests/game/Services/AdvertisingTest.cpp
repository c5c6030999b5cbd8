/*
 * Checks that one advertising facade stays registered when a second appears, and that callbacks
 * queued from several threads are all delivered. The callback queue is reached through static
 * calls and outlives a single test.
 */
#include "game/Services/Advertising.h"

#include "engine/core/GameObject.h"
#include "engine/core/Loop.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "RecordingAdvertising.h"

namespace Modules::Mediation {
namespace {

TEST(AdvertisingTest, TheFirstFacadeRegistersAndALaterOneGoesAtTheEndOfTheFrame) {
    Engine::World world;
    Engine::Loop loop{world};
    auto& first = Engine::GameObject::Create("Ads").AddComponent<RecordingAdvertising>();
    Engine::GameObject::Create("MoreAds").AddComponent<RecordingAdvertising>();
    EXPECT_EQ(Advertising::Instance(), &first);
    EXPECT_NE(Engine::GameObject::Find("MoreAds"), nullptr) << "removed at the end of the frame, not at once";
    // One tick reaches the end of the frame, where the second object is removed.
    loop.Tick(1.0 / 60.0);
    EXPECT_EQ(Engine::GameObject::Find("MoreAds"), nullptr);
    EXPECT_EQ(Advertising::Instance(), &first);
}

TEST(AdvertisingTest, NotificationsFromOtherThreadsComeOutOneByOneInOrderOfArrival) {
    // Empties anything left in the shared queue, which would otherwise upset the counts below.
    while (Advertising::TryDequeueCallback()) {
    }
    constexpr int PER_THREAD = 500;
    std::vector<std::thread> threads;
    for (const CallbackTypes type : {CallbackTypes::RewardedReward, CallbackTypes::RewardedClosed}) {
        threads.emplace_back([type] {
            for (int i = 0; i < PER_THREAD; ++i) {
                Advertising::EnqueueCallback(type);
            }
        });
    }
    // Joining first ensures everything is queued, so an empty result really means the end.
    for (std::thread& thread : threads) {
        thread.join();
    }
    int rewards = 0;
    int closes = 0;
    while (const auto type = Advertising::TryDequeueCallback()) {
        (*type == CallbackTypes::RewardedReward ? rewards : closes) += 1;
    }
    EXPECT_EQ(rewards, PER_THREAD);
    EXPECT_EQ(closes, PER_THREAD);

    // The order between two threads is not fixed, so arrival order is checked here from a single
    // thread.
    Advertising::EnqueueCallback(CallbackTypes::InterstitialOpened);
    Advertising::EnqueueCallback(CallbackTypes::InterstitialClosed);
    EXPECT_EQ(Advertising::TryDequeueCallback(), CallbackTypes::InterstitialOpened);
    EXPECT_EQ(Advertising::TryDequeueCallback(), CallbackTypes::InterstitialClosed);
    EXPECT_EQ(Advertising::TryDequeueCallback(), std::nullopt);
}

} // namespace
} // namespace Modules::Mediation
