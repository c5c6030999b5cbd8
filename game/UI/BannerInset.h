#pragma once
// BannerInset: keeps a panel's content above the bottom ad banner. It lifts the bottom edge of
// the rectangle on its own object by the banner's height (Advertising::BannerHeightPixels, in
// canvas units of the object's canvas; 0 without an ad facade), the top edge staying where the
// designer put it. Put it on a full-size child of the panel's safe area and lay the content out
// inside it.
//
// It checks the height every frame and touches the layout only when the inset changes (a banner
// shown or hidden, a new screen size); a height that is negative, not finite or larger than half
// the canvas is read as 0 or as that half, so a broken facade cannot fold the panel away.
// Main thread only.
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/TypeBuilder.h"

namespace Tavrel {

class BannerInset final : public Engine::Component {
public:
    BannerInset() = default;
    /// A copy applies its inset afresh.
    BannerInset(const BannerInset& other) : Component(other) {}
    BannerInset& operator=(const BannerInset&) = delete;

    /// Canvas units the bottom edge is lifted by now.
    float Inset() const { return _inset; }

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    static void Reflect(Engine::TypeBuilder<BannerInset>& type);

private:
    /// The banner's height in canvas units now.
    float Wanted() const;
    void Apply();

    Engine::Vector2 _baseSize{0.0f}; // the designer's sizeDelta and anchoredPosition
    Engine::Vector2 _basePosition{0.0f};
    float _inset = 0.0f;
    bool _hasBase = false;
};

} // namespace Tavrel
