#pragma once
// ProgressMarkers: small marks along the progress bar for what lies ahead on the level: each
// enemy crowd, each tower and the finale. It sits beside the LevelProgressBar, which hands it the
// level when it measures the way (once per level) and the crowd's position after every frame.
//
// Build copies the marker images (`_markerEnemy`, `_markerTower`, `_markerFinish`: hidden
// images in the panel, used as prototypes) under `_markersRoot` (the rectangle spanning the bar,
// left end = start, right end = finish; the prototype's parent when unset), one per enemy crowd
// of the level's chunks that stands between the crowd and the finish (a crowd holding a
// HumanEnemyTower is a tower) and one for the finish. Each copy's anchors put it at its place
// along the bar, keeping the prototype's height. The copies of the previous level go first.
// Pass dims a mark once the crowd reaches its z (its colour's alpha × `_passedAlpha`); it only
// compares numbers and allocates nothing.
//
// A missing prototype leaves its kind of mark out (logged once per level, object and field);
// no root and no prototype's parent means no marks. Main thread only.
#include "engine/assets/IDataCheck.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"

#include <vector>

namespace Tavrel {

class Level;

class ProgressMarkers final : public Engine::Component, public Engine::IDataCheck {
public:
    enum class Kind { Enemy, Tower, Finish };

    struct Marker {
        Engine::Ref<Engine::UiImage> image;
        Kind kind = Kind::Enemy;
        float z = 0.0f;
        bool passed = false;
    };

    /// Makes the marks of `level` for a way from `startZ` to `finishZ` (finishZ > startZ).
    void Build(const Level& level, float startZ, float finishZ);
    /// Dims the marks the crowd at `crowdZ` has reached.
    void Pass(float crowdZ);

    const std::vector<Marker>& Markers() const { return _markers; }
    void SetPrototypes(Engine::UiImage* enemy, Engine::UiImage* tower, Engine::UiImage* finish,
                       Engine::RectTransform* root);

    void OnDestroy() override;
    void CheckData(Engine::DataCheck& check) const override;

    static void Reflect(Engine::TypeBuilder<ProgressMarkers>& type) {
        type.Field("_markerEnemy", &ProgressMarkers::_markerEnemy)
            .Field("_markerTower", &ProgressMarkers::_markerTower)
            .Field("_markerFinish", &ProgressMarkers::_markerFinish)
            .Field("_markersRoot", &ProgressMarkers::_markersRoot)
            .Field("_passedAlpha", &ProgressMarkers::_passedAlpha)
            .Range(0.0f, 1.0f);
    }

private:
    void Clear();
    void Add(const Engine::Ref<Engine::UiImage>& prototype, const char* field, Kind kind, float z,
             float fraction, bool& warned);
    Engine::Transform* RootFor(const Engine::UiImage& prototype) const;

    Engine::Ref<Engine::UiImage> _markerEnemy;
    Engine::Ref<Engine::UiImage> _markerTower;
    Engine::Ref<Engine::UiImage> _markerFinish;
    Engine::Ref<Engine::RectTransform> _markersRoot;
    float _passedAlpha = 0.35f;
    std::vector<Marker> _markers;
};

} // namespace Tavrel
