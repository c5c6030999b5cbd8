#pragma once
// StoreEvents: the store's notifications. OnShowRewarded fires when a store button asks for a
// rewarded video, OnRewardedComplete when such a video's reward was granted. Nothing in the game
// subscribes yet (the store will); firing with no listener does nothing. The lists live for the
// whole run: a subscriber unsubscribes when it is disabled. Main thread only.
#include "engine/core/Callback.h"

namespace Modules::Store {

class StoreEvents {
public:
    StoreEvents() = delete;

    static Engine::Callback<>& OnShowRewarded();
    static Engine::Callback<>& OnRewardedComplete();
};

} // namespace Modules::Store
