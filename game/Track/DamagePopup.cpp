/*
 * Shows a short text that faces the camera, holds for a time, then fades and destroys its own
 * object. Create instantiates the template and calls Setup, which restarts the timer and triggers
 * the animation; Update then counts down and fades. Until it yields, the popup also compares its
 * screen rectangle with those of the gate labels each frame, and an overlap ends the hold early
 * and switches to the yielding fade rate. A counter shared by the popups gives each later one a
 * higher sorting order.
 */
#include "game/Track/DamagePopup.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/UiScreen.h"
#include "game/Camera/CameraProjection.h"
#include "game/Track/GateSide.h"
#include "game/Track/LabelText.h"

#include <algorithm>

namespace MyUtilites {
namespace {

// Without a layout yet (nothing drawn), a label is taken as this many ems wide per character.
constexpr float ESTIMATED_EM_PER_CHARACTER = 0.6f;
// Height of the estimated box in ems; the estimate treats the text as a single line.
constexpr float LINE_EMS = 1.16f;

struct ScreenBox {
    Engine::Vector2 min{0.0f};
    Engine::Vector2 max{0.0f};

    // The comparisons are strict, so boxes that merely share an edge, such as x 0 to 10 and 10 to
    // 20, do not overlap.
    bool Overlaps(const ScreenBox& other) const {
        return min.x < other.max.x && other.min.x < max.x && min.y < other.max.y && other.min.y < max.y;
    }
};

/// The label's rectangle on the screen, or nullopt behind the eye or without text.
std::optional<ScreenBox> BoxOf(const Engine::TextMesh& text, const Tavrel::CameraProjection& view) {
    if (text.GetText().empty()) {
        return std::nullopt;
    }
    const Engine::Vector3 centre = text.GetTransform().GetPosition();
    const std::optional<Engine::Vector2> at = view.ToScreen(centre);
    if (!at) {
        return std::nullopt;
    }
    const Engine::Vector3 scale = text.GetTransform().GetLossyScale();
    Engine::Vector2 size = text.GetLayout().size;
    // Three characters at font size 2 are estimated as 0.6 × 2 × 3 = 3.6 wide and 1.16 × 2 = 2.32
    // high.
    if (size.x <= 0.0f) {
        const float em = text.GetFontSize();
        size = Engine::Vector2(ESTIMATED_EM_PER_CHARACTER * em * static_cast<float>(text.GetText().size()),
                               LINE_EMS * em);
    }
    // Local size to pixels, halved: 3.6 by 2.32 at scale 0.5 and 100 pixels per unit gives 90 by
    // 58 on each side of the centre. The label's rotation is not taken into account.
    const Engine::Vector2 half =
        0.5f * size * Engine::Vector2(scale.x, scale.y) * view.PixelsPerUnitAt(centre);
    return ScreenBox{*at - half, *at + half};
}

/// A gate's value label (a LabelText whose number is a gate side's).
bool IsGateLabel(const Engine::TextMesh& text) {
    const Tavrel::LabelText* label = text.GetComponent<Tavrel::LabelText>();
    // A label with no source fails here too, since dynamic_cast of a null pointer gives null.
    return label != nullptr && dynamic_cast<const Tavrel::GateSide*>(label->Source()) != nullptr;
}

} // namespace

int DamagePopup::sortingOrder = 0;

bool DamagePopup::OverlapsGateLabel() const {
    const Engine::TextMesh* own = _textLabel.Get();
    const Engine::Camera* camera = Engine::Camera::Main();
    if (own == nullptr || camera == nullptr) {
        return false;
    }
    const Engine::Vector2Int screen = Engine::UiScreen::Size();
    // Built once per call, so the popup and the gate labels are measured with the same view.
    const Tavrel::CameraProjection view = Tavrel::CameraProjection::Of(
        *camera, Engine::Vector2(static_cast<float>(screen.x), static_cast<float>(screen.y)));
    const std::optional<ScreenBox> mine = BoxOf(*own, view);
    if (!mine) {
        return false;
    }
    for (const Engine::TextMesh* other : Engine::TextMesh::Enabled()) {
        if (other == own || !other->GetGameObject().IsActiveInHierarchy() || !IsGateLabel(*other)) {
            continue;
        }
        if (const std::optional<ScreenBox> box = BoxOf(*other, view); box && mine->Overlaps(*box)) {
            return true;
        }
    }
    return false;
}

// Returns null without a template. The popup destroys itself once faded, so a caller must not hold
// the pointer beyond that.
DamagePopup* DamagePopup::Create(const Engine::Vector3& position, std::string_view msg, bool isCriticalHit,
                                 const Engine::TemplateRef<DamagePopup>& pref) {
    if (!pref) {
        return nullptr;
    }
    DamagePopup& popup = pref.InstantiateAs(position, Engine::QUATERNION_IDENTITY);
    popup.Setup(msg, isCriticalHit);
    return &popup;
}

void DamagePopup::Setup(std::string_view msg, bool isCriticalHit) {
    if (_textLabel.Get() == nullptr) {
        _textLabel = Engine::Ref<Engine::TextMesh>(GetComponentInChildren<Engine::TextMesh>(true));
    }
    disappearTimer = DISAPPEAR_TIMER_MAX;
    _yielding = false;
    sortingOrder += 1;
    if (Engine::TextMesh* text = _textLabel.Get()) {
        text->SetText(msg);
        text->SetFontSize((isCriticalHit ? FONT_SIZE_CRITICAL : FONT_SIZE) * FONT_SIZE_UNIT);
        text->sortingOrder = SORTING_ORDER_OVER_LABELS + sortingOrder;
        text->color = textColor;
    }
    if (Engine::Animator* animator = _animator.Get()) {
        animator->SetTrigger("play");
    }
}

std::string_view DamagePopup::Text() const {
    const Engine::TextMesh* text = _textLabel.Get();
    return text != nullptr ? std::string_view(text->GetText()) : std::string_view();
}

void DamagePopup::Update() {
    if (const Engine::Camera* camera = Engine::Camera::Main()) {
        // Copying the camera's rotation, instead of looking at its position, keeps the text
        // parallel to the screen even at its edges.
        GetTransform().SetRotation(camera->GetTransform().GetRotation());
    }
    const float delta = Engine::Time::DeltaTime();
    // Yielding latches: after the first overlap the check is skipped, and the fade goes on even if
    // the labels move apart.
    if (!_yielding && OverlapsGateLabel()) {
        // A gate label the crowd runs at is what the player must read next: the popup gives way.
        _yielding = true;
        // With the timer at zero, the subtraction below makes it negative, so the fade starts in
        // this same frame unless delta is 0.
        disappearTimer = 0.0f;
    }
    disappearTimer -= delta;
    if (disappearTimer >= 0.0f) {
        return;
    }
    // At a rate of 4 per second, for example, an alpha of 1 would be used up in about 0.25 s.
    textColor.w -= (_yielding ? YIELD_FADE_PER_SECOND : FADE_PER_SECOND) * delta;
    if (Engine::TextMesh* text = _textLabel.Get()) {
        text->color = textColor;
    }
    if (textColor.w < 0.0f) {
        Destroy(&GetGameObject());
    }
}

} // namespace MyUtilites
