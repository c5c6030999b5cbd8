/*
 * Turns number changes from a source into label text and, for a label set over its members, moves
 * it each frame. Awake must run first, because it fixes the prefix, the height and the source that
 * the later methods use. After that, text changes arrive through the source's callback, while
 * LateUpdate reads the crowd directly and touches only the position. The callback stays registered
 * from Awake to OnDestroy, the boss fight event only while the label is enabled.
 */
#include "game/Track/LabelText.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/text/TextMesh.h"
#include "game/Crowd/Crowd.h"
#include "game/Crowd/Human.h"
#include "game/Foundation/EventListener.h"
#include "game/Foundation/EventManager.h"
#include "game/Foundation/GameEventType.h"

namespace Tavrel {
namespace {

using CountListener = Engine::Listener<int>;

// Text() returns a reference, so its fallback must outlive the call; a local string would dangle.
const std::string EMPTY;

} // namespace

void LabelText::Awake() {
    if (_text.Get() == nullptr) {
        _text = Engine::Ref<Engine::TextMesh>(GetComponent<Engine::TextMesh>());
    }
    if (const Engine::TextMesh* text = _text.Get()) {
        _startText = text->GetText();
    }
    // Read once, before LateUpdate first moves the label, so that its own writes don't feed back
    // into the height.
    _heightOverCrowd = GetTransform().GetLocalPosition().y;
    _iCanLableText = Engine::Ref<ICanLabelText>(GetGameObject().GetComponentInParent<ICanLabelText>(true));
    if (ICanLabelText* source = _iCanLableText.Get()) {
        source->OnChangeCountHumans().Add(CountListener::Of<&LabelText::UpdateText>(this));
    }
}

void LabelText::OnDestroy() {
    if (ICanLabelText* source = _iCanLableText.Get()) {
        source->OnChangeCountHumans().Remove(CountListener::Of<&LabelText::UpdateText>(this));
    }
}

void LabelText::OnEnable() {
    EventManager::StartListening(GameEventType::START_BOSS_FIGHT,
                                 EventListener::Of<&LabelText::OnStartBossFight>(this));
}

void LabelText::OnDisable() {
    EventManager::StopListening(GameEventType::START_BOSS_FIGHT,
                                EventListener::Of<&LabelText::OnStartBossFight>(this));
}

void LabelText::UpdateText(int newValue) {
    if (Engine::TextMesh* text = _text.Get()) {
        // With the prefix "x" and the value 7 the label reads "x7". At 0 or below, a label over
        // members drops the prefix as well, while other labels still print "x0" or "x-3".
        text->SetText(_overMembers && newValue <= 0 ? std::string() : _startText + std::to_string(newValue));
    }
}

void LabelText::LateUpdate() {
    if (!_overMembers) {
        return;
    }
    // A source that is unset or not a Crowd gives null here, and the label stays where it is.
    const Crowd* crowd = dynamic_cast<const Crowd*>(_iCanLableText.Get());
    if (crowd == nullptr) {
        return;
    }
    Engine::Vector3 sum(0.0f);
    int count = 0;
    for (const Engine::Ref<Human>& member : crowd->Humans()) {
        // Dead references are neither summed nor counted, so they can't pull the mean toward the
        // origin.
        if (const Human* human = member.Get()) {
            sum += human->GetTransform().GetPosition();
            ++count;
        }
    }
    // Leaving here keeps the last position and avoids dividing by zero.
    if (count == 0) {
        return;
    }
    const float y = crowd->GetTransform().GetPosition().y + _heightOverCrowd;
    const float n = static_cast<float>(count);
    // Members at x 1, 2 and 6 put the label at x 3. Their heights are left out, so a member that
    // rises or falls doesn't move the label up or down.
    GetTransform().SetPosition(Engine::Vector3(sum.x / n, y, sum.z / n));
}

void LabelText::HardUpdate(std::string_view startText, int newValue) {
    _startText = std::string(startText);
    UpdateText(newValue);
}

const std::string& LabelText::Text() const {
    const Engine::TextMesh* text = _text.Get();
    return text != nullptr ? text->GetText() : EMPTY;
}

void LabelText::OnStartBossFight(const EventArg& /*data*/) {
    if (GetTransform().GetChildCount() > 0) {
        GetTransform().GetChild(0).GetGameObject().SetActive(false);
    }
}

} // namespace Tavrel
