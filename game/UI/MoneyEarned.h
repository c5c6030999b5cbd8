#pragma once
// MoneyEarned: the coins of the current level (GameManager::CashCouins) on `_textCoins`, written
// each time it is enabled. Without a label it logs once (object and field) and does nothing.
// Main thread only.
#include "engine/assets/IDataCheck.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Text.h"

namespace Tavrel {

class MoneyEarned final : public Engine::Component, public Engine::IDataCheck {
public:
    void UpdateTextCoins();
    void SetLabel(Engine::Text* label) { _textCoins = Engine::Ref<Engine::Text>(label); }

    void OnEnable() override;
    void CheckData(Engine::DataCheck& check) const override;

    static void Reflect(Engine::TypeBuilder<MoneyEarned>& type) {
        type.Field("_textCoins", &MoneyEarned::_textCoins);
    }

private:
    Engine::Ref<Engine::Text> _textCoins;
    bool _warned = false;
};

} // namespace Tavrel
