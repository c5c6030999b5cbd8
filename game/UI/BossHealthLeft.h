#pragma once
// BossHealthLeft: the lose-boss panel's readout of the boss's health left: the label `_text`
// reads "`_preTitle`{left} / {start}" ("BOSS HP 14 / 40") and the optional image `_fillImage`
// (drawn filled, horizontally) shows left / start. `start` is the persisted StartHPBoss and `left`
// the persisted LastHPBoss, clamped to 0..start: a save whose health lies outside (a damaged or
// edited one) shows the nearest sensible value, and a start of 0 or less, which no boss has, empties
// the label and the fill with one warning naming the save key. It refreshes when enabled
// and whenever LastHPBoss changes while it is. A missing `_text` logs one warning naming the
// object and field. Main thread only.
#include "engine/assets/IDataCheck.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

#include <cstdint>
#include <string>

namespace Tavrel {

class BossHealthLeft final : public Engine::Component, public Engine::IDataCheck {
public:
    BossHealthLeft() = default;
    BossHealthLeft(const BossHealthLeft& other)
        : Engine::Component(other), _text(other._text), _fillImage(other._fillImage),
          _preTitle(other._preTitle) {}
    BossHealthLeft& operator=(const BossHealthLeft&) = delete;

    /// Writes the label and the fill from the saves.
    void Refresh();
    /// The health shown as left and the start it is shown against (0, 0 when unknown).
    int32_t ShownLeft() const { return _shownLeft; }
    int32_t ShownStart() const { return _shownStart; }

    void SetParts(Engine::Text* text, Engine::UiImage* fillImage) {
        _text = Engine::Ref<Engine::Text>(text);
        _fillImage = Engine::Ref<Engine::UiImage>(fillImage);
    }

    void OnEnable() override;
    void OnDisable() override;
    void CheckData(Engine::DataCheck& check) const override;

    static void Reflect(Engine::TypeBuilder<BossHealthLeft>& type) {
        type.Field("_text", &BossHealthLeft::_text)
            .Field("_fillImage", &BossHealthLeft::_fillImage)
            .Field("_preTitle", &BossHealthLeft::_preTitle);
    }

private:
    void OnLastHpChanged(int32_t value);

    Engine::Ref<Engine::Text> _text;
    Engine::Ref<Engine::UiImage> _fillImage;
    std::string _preTitle = "BOSS HP ";
    int32_t _shownLeft = 0;
    int32_t _shownStart = 0;
    bool _warnedNoText = false;
    bool _warnedBadStart = false;
};

} // namespace Tavrel
