#pragma once
// LabelText: a 3D label that shows a number — a gate side's value, a crowd's count, the boss's
// health. When created it keeps the text typed on the template as its prefix and adds itself to
// the nearest ICanLabelText on its own object or an ancestor, so every change of that number
// rewrites the label as prefix + number (plain decimal, a minus sign for negatives).
//
// While enabled it hears "START_BOSS_FIGHT" and then hides its first child (every label hides its
// visual when the boss fight begins).
//
// An enemy crowd's count label sets `_overMembers`: it stands over the middle of its crowd's
// members (their mean x and z, at its own height over the crowd) after every frame, so a lone
// member or an uneven line carries its number over its head, and it shows nothing while the
// crowd has no members (a crowd a chunk has not filled yet, or the moment its last one goes).
// Main thread only.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/text/TextMesh.h"
#include "game/Foundation/EventArg.h"
#include "game/Track/ICanLabelText.h"

#include <string>
#include <string_view>

namespace Tavrel {

class LabelText final : public Engine::Component {
public:
    /// The text becomes the prefix followed by `newValue` in decimal.
    void UpdateText(int newValue);
    /// Sets the prefix, then UpdateText(newValue).
    void HardUpdate(std::string_view startText, int newValue);

    /// The prefix written before the number.
    const std::string& StartText() const { return _startText; }
    /// The label's text, or "" without a text component.
    const std::string& Text() const;
    /// The source found at creation, or nullptr.
    ICanLabelText* Source() const { return _iCanLableText.Get(); }

    /// Takes the text of `_text` (its own TextMesh when unset) as the prefix and finds the source.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

    static void Reflect(Engine::TypeBuilder<LabelText>& type) {
        type.Field("_text", &LabelText::_text).Field("_overMembers", &LabelText::_overMembers);
    }

private:
    void OnStartBossFight(const EventArg& data);

    Engine::Ref<Engine::TextMesh> _text;
    Engine::Ref<ICanLabelText> _iCanLableText;
    std::string _startText;
    bool _overMembers = false;
    float _heightOverCrowd = 0.0f; // the label's local height, taken when created
};

} // namespace Tavrel
