#pragma once
// HazardLossPopup: the red "−N" over the player's crowd for the members the track's hazards take.
// It sits next to the HazardLosses ledger (the level's root) and hears its OnPlayerLoss. Losses
// are summed per crowd over a short window (`_window` seconds of game time from the burst's first
// loss), then one popup (`_prefTextPopup`, a DamagePopup template) shows the sum at the height
// `_curve`(the crowd's count) over the crowd, as a child of it: a saw that takes nine members in
// five frames shows one "−9", never nine "−1". A crowd that is gone by then (its last members
// were taken) gets its popup where it last stood. The popup gives way to the gate labels as every
// DamagePopup does. Main thread only; a burst allocates only for a crowd not yet in the list.
#include "engine/assets/TemplateRef.h"
#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "game/Track/DamagePopup.h"

#include <string>
#include <string_view>
#include <vector>

namespace Tavrel {

class Crowd;
class HazardLosses;
class Human;

class HazardLossPopup final : public Engine::Component {
public:
    /// The text of a popup for `count` members: "−" (U+2212) and the number.
    static std::string Text(int count);
    /// Bursts still being summed.
    int PendingBursts() const { return static_cast<int>(_bursts.size()); }

    /// Finds the ledger on this object or above it and listens to it.
    void Start() override;
    void OnDestroy() override;
    /// Shows the bursts whose window has passed.
    void Update() override;

    static void Reflect(Engine::TypeBuilder<HazardLossPopup>& type) {
        type.Field("_prefTextPopup", &HazardLossPopup::_prefTextPopup)
            .Field("_curve", &HazardLossPopup::_curve)
            .Field("_window", &HazardLossPopup::_window)
            .Range(0.0f, 5.0f);
    }

private:
    struct Burst {
        Engine::Ref<Crowd> crowd;
        Engine::Vector3 lastPosition{0.0f};
        int count = 0;
        float started = 0.0f;
    };

    void OnLoss(Human& member, std::string_view kind);
    void Show(const Burst& burst) const;

    Engine::TemplateRef<MyUtilites::DamagePopup> _prefTextPopup;
    Engine::Curve _curve;
    float _window = 0.3f;
    Engine::Ref<HazardLosses> _ledger;
    std::vector<Burst> _bursts;
};

} // namespace Tavrel
