#pragma once
// OpenPanelById: the button behaviour that opens one panel. Its button's click calls OnClick
// (bound in data: "onClick": [{"component": "OpenPanelById", "method": "OnClick"}]), which opens
// `_id` through the registered panel manager, without data; nothing when there is no manager.
// Main thread only.
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "game/UI/TypePanelID.h"

namespace Modules::UI {

class OpenPanelById final : public Engine::Component {
public:
    /// Designer value: the panel to open.
    TypePanelID Id() const { return _id; }
    void SetId(TypePanelID id) { _id = id; }

    void OnClick();

    static void Reflect(Engine::TypeBuilder<OpenPanelById>& type);

private:
    TypePanelID _id = TypePanelID::NONE;
};

} // namespace Modules::UI
