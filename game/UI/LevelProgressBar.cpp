/*
 * Turns the crowd's position along z into the fill of an image, and passes the same position to
 * the markers beside it. Refresh drives everything: on enabling and in each LateUpdate it compares
 * the active level and crowd with the pair measured last, calls StartInit when either differs,
 * then has FillFor compute the fill. The recorded length and the two measured references change
 * together, so a stored pair means a usable length.
 */
#include "game/UI/LevelProgressBar.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/Crowd/Crowd.h"
#include "game/Flow/GameManager.h"
#include "game/Flow/Level.h"
#include "game/UI/ProgressMarkers.h"

#include <algorithm>
#include <cmath>

namespace Tavrel {

namespace {
Level* ActiveLevel() {
    const GameManager* manager = GameManager::Instance();
    return manager != nullptr ? manager->LevelActive() : nullptr;
}
} // namespace

// The order of the checks matters: a NaN would slip past the comparison with 0, so it is caught
// first, and a finished way is recognised before the length is looked at. With a length of 80 and
// 60 remaining the fill is 1 - 0.75 = 0.25.
float LevelProgressBar::FillFor(float remaining, float length, float current) {
    if (!std::isfinite(remaining)) {
        return current;
    }
    if (remaining <= 0.0f) {
        return 1.0f;
    }
    // Written as a negation so that a NaN length, for which every comparison is false, is rejected
    // as well.
    if (!(length > 0.0f) || !std::isfinite(length)) {
        return 0.0f;
    }
    const float fill = 1.0f - remaining / length;
    // A crowd behind its start has more remaining than the length (90 of 80 gives -0.125) and is
    // clamped to an empty bar. Dividing by a tiny length can overflow to infinity; the fill then
    // stays as it was.
    return std::isfinite(fill) ? std::clamp(fill, 0.0f, 1.0f) : current;
}

void LevelProgressBar::Awake() {
    _markers = Engine::Ref<ProgressMarkers>(GetComponent<ProgressMarkers>());
}

void LevelProgressBar::OnEnable() {
    Refresh();
}

void LevelProgressBar::LateUpdate() {
    Refresh();
}

void LevelProgressBar::StartInit() {
    Level* level = ActiveLevel();
    Crowd* crowd = GameManager::CrowdPlayer();
    if (level == nullptr || crowd == nullptr) {
        return;
    }
    if (Engine::UiImage* image = _imgProgress.Get()) {
        image->SetFillAmount(0.0f);
    }
    const float finish = level->FinishPosition.z;
    const float start = crowd->GetTransform().GetPosition().z;
    const float length = finish - start;
    if (!(length > 0.0f) || !std::isfinite(length)) {
        // Not a way to measure progress along (the crowd stands at or past the finish, or the
        // level is not laid out yet): measured again next frame.
        _lenghtFromStartToFinish = 0.0f;
        // Clearing the pair makes the comparison in Refresh fail next frame, which is what
        // triggers the new measurement.
        _measuredLevel = {};
        _measuredCrowd = {};
        return;
    }
    _lenghtFromStartToFinish = length;
    _measuredLevel = Engine::Ref<Level>(level);
    _measuredCrowd = Engine::Ref<Crowd>(crowd);
    if (!_markers) {
        _markers = Engine::Ref<ProgressMarkers>(GetComponent<ProgressMarkers>());
    }
    if (ProgressMarkers* markers = _markers.Get()) {
        markers->Build(*level, start, finish);
    }
}

void LevelProgressBar::Refresh() {
    Engine::UiImage* image = _imgProgress.Get();
    if (image == nullptr) {
        if (!_warned) {
            _warned = true;
            Engine::Log::Error("LevelProgressBar on '{}': no filled image (_imgProgress); no progress shown",
                               GetName());
        }
        return;
    }
    Level* level = ActiveLevel();
    const Crowd* crowd = GameManager::CrowdPlayer();
    if (level == nullptr || crowd == nullptr) {
        return;
    }
    // This has to come before the fill is computed, since StartInit replaces the length used
    // below.
    if (level != _measuredLevel.Get() || crowd != _measuredCrowd.Get()) {
        StartInit();
    }
    const float crowdZ = crowd->GetTransform().GetPosition().z;
    image->SetFillAmount(
        FillFor(level->FinishPosition.z - crowdZ, _lenghtFromStartToFinish, image->GetFillAmount()));
    if (ProgressMarkers* markers = _markers.Get()) {
        markers->Pass(crowdZ);
    }
}

void LevelProgressBar::CheckData(Engine::DataCheck& check) const {
    if (!_imgProgress) {
        check.Error("_imgProgress", "the bar's filled image (a UiImage)", "none");
    } else if (_imgProgress->type != Engine::ImageType::Filled) {
        check.Warning("_imgProgress", "an image of type Filled", "another type (the fill does not show)");
    }
}

} // namespace Tavrel
