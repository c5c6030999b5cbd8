#pragma once
// RecordingAdvertising: an ad facade for tests. Records every call in order as a word
// ("Init", "LoadBanner", "ShowInterstitial", "ShowRewardedVideo:<placement>", ...); a rewarded
// video "plays" at once and pays its reward when `rewardedAvailable` and `grantReward` are set;
// with `holdRewards` as well, the reward waits in `heldRewards` (a video still playing) until the
// test calls it; a banner of `bannerHeightPixels` shows at the bottom of the screen.
#include "game/Services/Advertising.h"

#include <string>
#include <vector>

class RecordingAdvertising final : public Modules::Mediation::Advertising {
public:
    void Init() override { calls.emplace_back("Init"); }
    bool IsRewardedVideoAvailable() const override { return rewardedAvailable; }
    void ShowRewardedVideo(std::function<void()> callback, std::string_view placementName) override {
        calls.push_back("ShowRewardedVideo:" + std::string(placementName));
        if (rewardedAvailable && grantReward && callback) {
            if (holdRewards) {
                heldRewards.push_back(std::move(callback));
            } else {
                callback();
            }
        }
    }
    void ShowInterstitial() override { calls.emplace_back("ShowInterstitial"); }
    void LoadBanner() override { calls.emplace_back("LoadBanner"); }
    void SetInterstitialTimer(int seconds) override { interstitialTimer = seconds; }
    int GetInterstitialTimer() const override { return interstitialTimer; }
    void ValidateIntegration() override { calls.emplace_back("ValidateIntegration"); }
    void SetConsent(bool consent) override {
        calls.push_back(consent ? "SetConsent:true" : "SetConsent:false");
    }
    float BannerHeightPixels() const override { return bannerHeightPixels; }

    std::vector<std::string> calls;
    bool rewardedAvailable = true;
    bool grantReward = true;
    bool holdRewards = false;
    std::vector<std::function<void()>> heldRewards;
    int interstitialTimer = 0;
    float bannerHeightPixels = 0.0f;
};
