#pragma once
// LabelTextTower: the 3D label over a tower that shows its health. When created it keeps the text
// typed on the template as its prefix (`_startText`: an icon and a space, say) and, when
// `_humanTower` is set, adds UpdateText to that member's OnChangeHealthsEnemy, so every change of
// the tower's health rewrites the label as prefix + health. A value below the one shown before
// punches the label (`_punch`, optional), once per point lost. A label that wakes after its tower
// got its health (one hidden until play wakes when first shown) shows that health at once.
//
// While enabled it hears "START_BOSS_FIGHT" and deactivates its first child (its visual); a label
// without a child ignores it. Main thread only.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/text/TextMesh.h"
#include "game/Foundation/EventArg.h"

#include <string>
#include <string_view>

namespace Tavrel {

class Human;
class PunchScale;

class LabelTextTower final : public Engine::Component {
public:
    /// The text becomes the prefix followed by `newValue` in decimal.
    void UpdateText(int newValue);
    /// Sets the prefix, then UpdateText(newValue).
    void HardUpdate(std::string_view startText, int newValue);

    const std::string& StartText() const { return _startText; }
    /// The label's text, or "" without a text component.
    const std::string& Text() const;
    /// The member whose health it shows, or nullptr.
    Human* HumanTower() const { return _humanTower.Get(); }

    /// Takes the text of `_text` (its own TextMesh when unset) as the prefix and listens to
    /// `_humanTower`.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Reflect(Engine::TypeBuilder<LabelTextTower>& type);

private:
    void OnStartBossFight(const EventArg& data);

    Engine::Ref<Engine::TextMesh> _text;
    Engine::Ref<Human> _humanTower;
    Engine::Ref<PunchScale> _punch;
    std::string _startText;
    int _shown = 0;
    bool _hasShown = false;
};

} // namespace Tavrel
