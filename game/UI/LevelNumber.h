#pragma once
// LevelNumber: the level label — `_preTitle` followed directly by the level number the player
// sees (levels won + 1, not the template index). While enabled it shows its label's object,
// writes it, and rewrites it on every "LEVEL_DID_LOAD". The handlers ignore their argument.
// Main thread only.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "game/Foundation/EventArg.h"

#include <string>

namespace Modules::UI {

class LevelNumber final : public Engine::Component {
public:
    void UpdateText(const Tavrel::EventArg& data);
    void EnableText(const Tavrel::EventArg& data);
    void DisableText(const Tavrel::EventArg& data);

    void SetLabel(Engine::Text* text, std::string preTitle) {
        _text = Engine::Ref<Engine::Text>(text);
        _preTitle = std::move(preTitle);
    }

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(Engine::TypeBuilder<LevelNumber>& type) {
        type.Field("_text", &LevelNumber::_text).Field("_preTitle", &LevelNumber::_preTitle);
    }

private:
    Engine::Ref<Engine::Text> _text;
    std::string _preTitle;
};

} // namespace Modules::UI
