#pragma once
// Advertising: the one facade every ad request of the game goes through — rewarded videos with a
// reward callback, interstitials limited by a cool-down, the bottom banner. Callers test that
// Instance() exists before every call and skip the ad otherwise; with the persisted
// ForceRewardedAds flag at 1 they grant rewards directly and the win flow asks for no interstitial.
//
// Abstract: an adapter over an ad SDK (or its desktop simulator) implements the operations.
// Registration: the first facade created registers itself; a later one destroys its own object at
// the end of the frame; both survive scene loads.
//
// The SDK may notify from any thread: its notifications only append to a queue (EnqueueCallback,
// thread-safe) that the adapter empties on the main thread, one entry per frame.
#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/Services/CallbackTypes.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Modules::Mediation {

class Advertising : public Engine::Component {
public:
    /// The registered facade, or nullptr.
    static Advertising* Instance();

    virtual void Init() = 0;
    virtual bool IsRewardedVideoAvailable() const = 0;
    /// Shows a rewarded video; `callback` runs on the main thread after the video closed, and only
    /// if the reward was granted during that show. `placementName` may be empty.
    virtual void ShowRewardedVideo(std::function<void()> callback, std::string_view placementName) = 0;
    /// Shows an interstitial when one is ready and the cool-down has passed (else loads one).
    virtual void ShowInterstitial() = 0;
    virtual void LoadBanner() = 0;
    virtual void SetInterstitialTimer(int seconds) = 0;
    virtual int GetInterstitialTimer() const = 0;
    virtual void ValidateIntegration() = 0;
    virtual void SetConsent(bool consent) = 0;
    /// Screen pixels the bottom banner covers now (0 while none shows); the interface keeps its
    /// content above it (BannerInset).
    virtual float BannerHeightPixels() const { return 0.0f; }

    /// Notifications for other components (main thread).
    Engine::Callback<> InterstitialAdOpened;
    Engine::Callback<> InterstitialAdClosed;
    Engine::Callback<bool> RewardedVideoAvailabilityChanged;
    Engine::Callback<> OnRewardedAdOpened;
    Engine::Callback<> OnRewardedAdClosed;
    Engine::Callback<> RewardedVideoAdReward;

    /// Appends an SDK notification for the main thread; safe from any thread.
    static void EnqueueCallback(CallbackTypes type);
    /// The oldest queued notification, if any (main thread).
    static std::optional<CallbackTypes> TryDequeueCallback();

    /// Registers the first facade; a later one destroys its own object at the end of the frame.
    void Awake() override;

protected:
    Advertising() = default;

private:
    static Engine::Ref<Advertising> _instance;
};

} // namespace Modules::Mediation
