/*
 * Writes the current level's coins into a label when enabled. The number is a snapshot: coins
 * earned afterwards show only after another call of UpdateTextCoins or another enabling.
 */
#include "game/UI/MoneyEarned.h"

#include "engine/core/Log.h"
#include "game/Flow/GameManager.h"

#include <fmt/format.h>

namespace Tavrel {

void MoneyEarned::OnEnable() {
    UpdateTextCoins();
}

void MoneyEarned::UpdateTextCoins() {
    Engine::Text* label = _textCoins.Get();
    if (label == nullptr) {
        // Set once and never cleared, so repeated enabling does not repeat the error.
        if (!_warned) {
            _warned = true;
            Engine::Log::Error("MoneyEarned on '{}': no label (_textCoins); the level's coins are not shown",
                               GetName());
        }
        return;
    }
    label->SetText(fmt::format("{}", GameManager::CashCouins()));
}

void MoneyEarned::CheckData(Engine::DataCheck& check) const {
    if (!_textCoins) {
        check.Error("_textCoins", "the label of the level's coins (a Text)", "none");
    }
}

} // namespace Tavrel
