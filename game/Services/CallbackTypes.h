#pragma once
// CallbackTypes: the ad SDK's notifications as the ad facade queues them for the main thread.
#include <cstdint>

namespace Modules::Mediation {

enum class CallbackTypes : int32_t {
    RewardedOpened = 0,
    RewardedClosed = 1,
    RewardedEnded = 2,
    RewardedReward = 3,
    RewardedShowFailed = 4,
    RewardedAvailable = 5,
    RewardedNotAvailable = 6,
    InterstitialOpened = 7,
    InterstitialClosed = 8,
    InterstitialEnded = 9,
};

} // namespace Modules::Mediation
