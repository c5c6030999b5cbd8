#pragma once
// LevelProgressBar: the bar of the way from the player's crowd to the finish. `_imgProgress` is a
// filled image (UiImage, type Filled); its fill is the part of the way done.
//
// The way is measured once per level: the first time, while enabled, that the active level
// (GameManager::LevelActive) and the player's crowd (GameManager::CrowdPlayer) both exist and
// are not the pair measured last, StartInit records `_lenghtFromStartToFinish` = finish z − crowd
// z and empties the bar. The panel holding the bar stays and is enabled again every level (and
// may be enabled before the level's crowd exists), so enabling alone measures nothing. A length
// that is not a positive finite number is not recorded (it is measured again next frame).
//
// After every frame with both present: fill = 1 − (finish z − crowd z) / length, within 0..1; a
// crowd at or past the finish shows a full bar, also when no length could be recorded; a
// position that is not finite leaves the fill as it was. Nothing here divides by zero or hands a
// NaN to the image, and a frame allocates nothing.
//
// A ProgressMarkers on the same object gets the level when it is measured and the crowd's
// position every frame. Without `_imgProgress` it logs once (object and field) and does nothing.
// Main thread only.
#include "engine/assets/IDataCheck.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/UiImage.h"

namespace Tavrel {

class Crowd;
class Level;
class ProgressMarkers;

class LevelProgressBar final : public Engine::Component, public Engine::IDataCheck {
public:
    /// Records the start-to-finish distance of the active level and crowd and empties the bar;
    /// nothing without both.
    void StartInit();

    /// The distance recorded for the current level (0 before one was recorded).
    float LenghtFromStartToFinish() const { return _lenghtFromStartToFinish; }
    void SetImage(Engine::UiImage* image) { _imgProgress = Engine::Ref<Engine::UiImage>(image); }

    /// The fill for `remaining` distance left of `length`: 1 at or past the finish, else
    /// 1 − remaining / length within 0..1, 0 for a length that is not positive; `current` when
    /// `remaining` is not finite.
    static float FillFor(float remaining, float length, float current);

    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;
    void CheckData(Engine::DataCheck& check) const override;

    static void Reflect(Engine::TypeBuilder<LevelProgressBar>& type) {
        type.Field("_imgProgress", &LevelProgressBar::_imgProgress);
    }

private:
    void Refresh();

    Engine::Ref<Engine::UiImage> _imgProgress;
    float _lenghtFromStartToFinish = 0.0f;
    Engine::Ref<Level> _measuredLevel;
    Engine::Ref<Crowd> _measuredCrowd;
    Engine::Ref<ProgressMarkers> _markers;
    bool _warned = false;
};

} // namespace Tavrel
