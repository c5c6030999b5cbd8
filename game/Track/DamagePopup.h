#pragma once
// DamagePopup: the floating text that rises over a crowd when a gate side acts ("+7") or the bonus
// gate pays out. Made from a popup template by Create; it faces the main camera every frame, stays
// DISAPPEAR_TIMER_MAX seconds, then fades its text colour's alpha by 3 per second and destroys its
// object once the alpha is below 0 (with a starting alpha of 1: about 0.33 s of fade).
//
// A popup gives way to the gates ahead: once its rectangle on the screen meets a gate's value
// label (the next gate coming down the screen as the crowd runs at it), it fades at once, in
// about a tenth of a second, so a "+2" never sits on a "+20". Counts and the acting gate's labels
// are kept clear by the data (the popup's height curve, the labels a side hides).
//
// Each new popup takes the next value of the shared `sortingOrder`, so newer popups draw over
// older ones; its text draws at SORTING_ORDER_OVER_LABELS above that, over every count and gate
// label. Font sizes are given in points and drawn at FONT_SIZE_UNIT world units per point.
// Main thread only.
#include "engine/anim/Animator.h"
#include "engine/assets/TemplateRef.h"
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/text/TextMesh.h"

#include <string_view>

namespace MyUtilites {

class DamagePopup final : public Engine::Component {
public:
    /// Seconds a popup stays before it fades.
    static constexpr float DISAPPEAR_TIMER_MAX = 1.0f;
    /// Font size of an ordinary popup, in points; a critical one uses FONT_SIZE_CRITICAL.
    static constexpr float FONT_SIZE = 10.0f;
    static constexpr float FONT_SIZE_CRITICAL = 15.0f;
    /// World units per point of font size.
    static constexpr float FONT_SIZE_UNIT = 0.1f;
    /// Alpha lost per second when fading: the ordinary end, and giving way to a gate label.
    static constexpr float FADE_PER_SECOND = 3.0f;
    static constexpr float YIELD_FADE_PER_SECOND = 12.0f;
    /// Added to a popup's sorting order: the world labels use orders below it.
    static constexpr int SORTING_ORDER_OVER_LABELS = 10;

    /// Shared by all popups, starting at 0: the sorting order of the last popup made.
    static int sortingOrder;

    /// A copy of `pref` at `position` (no rotation) showing `msg`, set up and playing; nullptr
    /// when the template is unset or has no DamagePopup.
    static DamagePopup* Create(const Engine::Vector3& position, std::string_view msg, bool isCriticalHit,
                               const Engine::TemplateRef<DamagePopup>& pref);

    /// Designer value: the text colour, its alpha fading out at the end.
    Engine::Color textColor{1.0f};
    /// Seconds left before the fade starts.
    float disappearTimer = DISAPPEAR_TIMER_MAX;

    /// The popup's text (empty without a text component).
    std::string_view Text() const;
    /// True once the popup gave way to a gate label (it is fading fast).
    bool IsYielding() const { return _yielding; }
    /// True when the popup's rectangle on the screen, seen by the main camera, meets an active
    /// gate's value label.
    bool OverlapsGateLabel() const;

    void Update() override;

    static void Reflect(Engine::TypeBuilder<DamagePopup>& type) {
        type.Field("textLabel", &DamagePopup::_textLabel)
            .Field("_animator", &DamagePopup::_animator)
            .Field("textColor", &DamagePopup::textColor);
    }

private:
    void Setup(std::string_view msg, bool isCriticalHit);

    Engine::Ref<Engine::TextMesh> _textLabel;
    Engine::Ref<Engine::Animator> _animator;
    bool _yielding = false;
};

} // namespace MyUtilites
