#include "game/UI/BannerInset.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/Services/Advertising.h"

#include <algorithm>
#include <cmath>

namespace Tavrel {

void BannerInset::Reflect(Engine::TypeBuilder<BannerInset>& /*type*/) {}

void BannerInset::Awake() {
    const Engine::RectTransform* rect = GetComponent<Engine::RectTransform>();
    if (rect == nullptr) {
        Engine::Log::Warning("BannerInset on '{}': no RectTransform; the banner may cover the content",
                             GetName());
        return;
    }
    _baseSize = rect->GetSizeDelta();
    _basePosition = rect->GetAnchoredPosition();
    _hasBase = true;
}

void BannerInset::OnEnable() {
    Apply();
}

void BannerInset::Update() {
    Apply();
}

float BannerInset::Wanted() const {
    // Without a facade (the shipped game until ads exist) a frame costs this one test.
    const Modules::Mediation::Advertising* ads = Modules::Mediation::Advertising::Instance();
    if (ads == nullptr) {
        return 0.0f;
    }
    const Engine::RectTransform* rect = GetComponent<Engine::RectTransform>();
    const Engine::Canvas* canvas = rect != nullptr ? rect->GetCanvas() : nullptr;
    if (canvas == nullptr) {
        return 0.0f;
    }
    const float pixels = ads->BannerHeightPixels();
    const float scale = canvas->GetScaleFactor();
    if (!std::isfinite(pixels) || pixels <= 0.0f || !(scale > 0.0f)) {
        return 0.0f;
    }
    return std::min(pixels / scale, canvas->GetSize().y * 0.5f);
}

void BannerInset::Apply() {
    if (!_hasBase) {
        return;
    }
    const float wanted = Wanted();
    if (wanted == _inset) {
        return;
    }
    _inset = wanted;
    Engine::RectTransform* rect = GetComponent<Engine::RectTransform>();
    if (rect == nullptr) {
        return;
    }
    // The bottom edge up by the inset, the top edge still: the rectangle is shorter by it and its
    // pivot moves up by the part of the inset below the pivot.
    rect->SetSizeDelta({_baseSize.x, _baseSize.y - wanted});
    rect->SetAnchoredPosition({_basePosition.x, _basePosition.y + wanted * (1.0f - rect->GetPivot().y)});
}

} // namespace Tavrel
