#pragma once
// IRewardedAdsAbilityControl: what a reward button asks of the availability guard on its own
// object before it requests a video: OnClick blocks the control for a moment, so that a double
// tap cannot ask for two videos. The button finds it with GetComponent on its object; a button
// without one asks for the video all the same. Main thread only.
namespace Tavrel {

class IRewardedAdsAbilityControl {
public:
    virtual ~IRewardedAdsAbilityControl() = default;
    virtual void OnClick() = 0;
};

} // namespace Tavrel
