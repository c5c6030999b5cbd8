/*
 * Turns single loss events into one summed popup per crowd. Start subscribes to the ledger, OnLoss
 * opens or grows a burst, and Update shows and drops a burst when its window is over. OnDestroy
 * must undo the subscription, since the listener holds a bare pointer to this component.
 */
#include "game/Track/HazardLossPopup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/Crowd/Crowd.h"
#include "game/Crowd/Human.h"
#include "game/Track/HazardLosses.h"

#include <fmt/format.h>

namespace Tavrel {

std::string HazardLossPopup::Text(int count) {
    return fmt::format("\u2212{}", count);
}

void HazardLossPopup::Start() {
    HazardLosses* ledger = HazardLosses::Of(GetGameObject());
    if (ledger == nullptr) {
        Engine::Log::Warning(
            "HazardLossPopup '{}': no HazardLosses on its object or above it; no losses are shown",
            GetGameObject().GetName());
        return;
    }
    _ledger = Engine::Ref<HazardLosses>(ledger);
    ledger->OnPlayerLoss.Add(Engine::Listener<Human&, std::string_view>::Of<&HazardLossPopup::OnLoss>(this));
}

void HazardLossPopup::OnDestroy() {
    if (HazardLosses* ledger = _ledger.Get()) {
        ledger->OnPlayerLoss.Remove(
            Engine::Listener<Human&, std::string_view>::Of<&HazardLossPopup::OnLoss>(this));
    }
}

void HazardLossPopup::OnLoss(Human& member, std::string_view /*kind*/) {
    Crowd* crowd = member.GetCrowd();
    const Engine::Vector3 position =
        crowd != nullptr ? crowd->GetTransform().GetPosition() : member.GetTransform().GetPosition();
    // A loss adds to the open burst of its crowd without touching the start time, so steady losses
    // cannot postpone the popup.
    for (Burst& burst : _bursts) {
        if (burst.crowd.Get() == crowd) {
            ++burst.count;
            burst.lastPosition = position;
            return;
        }
    }
    _bursts.push_back(Burst{Engine::Ref<Crowd>(crowd), position, 1, Engine::Time::CurrentTime()});
}

void HazardLossPopup::Update() {
    const float now = Engine::Time::CurrentTime();
    for (size_t i = 0; i < _bursts.size();) {
        Burst& burst = _bursts[i];
        if (const Crowd* crowd = burst.crowd.Get()) {
            burst.lastPosition = crowd->GetTransform().GetPosition();
        }
        // With a window of 0.3, losses at 2.0 and 2.2 show as one sum of 2 in the first Update at
        // or after 2.3.
        if (now - burst.started < _window) {
            ++i;
            continue;
        }
        Show(burst);
        // Erasing moves the next burst into slot i, so i stays put, and the burst reference is
        // dead from here on.
        _bursts.erase(_bursts.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void HazardLossPopup::Show(const Burst& burst) const {
    Crowd* crowd = burst.crowd.Get();
    // A crowd that is gone counts as 0 members, which takes the curve's value at 0 as the height.
    const float height = _curve.Evaluate(crowd != nullptr ? static_cast<float>(crowd->CountHuman()) : 0.0f);
    const Engine::Vector3 position = burst.lastPosition + Engine::Vector3(0.0f, height, 0.0f);
    MyUtilites::DamagePopup* popup =
        MyUtilites::DamagePopup::Create(position, Text(burst.count), false, _prefTextPopup);
    if (popup != nullptr && crowd != nullptr) {
        popup->GetTransform().SetParent(&crowd->GetTransform(), true);
    }
}

} // namespace Tavrel
