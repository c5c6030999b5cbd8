/*
 * Turns world positions along the level into image copies on a bar and fades them as the crowd
 * passes. Build clears the old marks, walks the chunks' crowds and lets Add make one copy for each
 * that qualifies, recording its z in _markers. Pass later works from those records alone and does
 * not look at the level again, so a crowd that moves or dies after Build leaves its mark where it
 * was.
 */
#include "game/UI/ProgressMarkers.h"

#include "engine/core/GameObject.h"
#include "engine/core/Instantiator.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/Crowd/Crowd.h"
#include "game/Flow/Chunk.h"
#include "game/Flow/Level.h"
#include "game/Track/HumanEnemyTower.h"

#include <cmath>

namespace Tavrel {

void ProgressMarkers::SetPrototypes(Engine::UiImage* enemy, Engine::UiImage* tower, Engine::UiImage* finish,
                                    Engine::RectTransform* root) {
    _markerEnemy = Engine::Ref<Engine::UiImage>(enemy);
    _markerTower = Engine::Ref<Engine::UiImage>(tower);
    _markerFinish = Engine::Ref<Engine::UiImage>(finish);
    _markersRoot = Engine::Ref<Engine::RectTransform>(root);
}

void ProgressMarkers::Build(const Level& level, float startZ, float finishZ) {
    Clear();
    const float length = finishZ - startZ;
    // Written as a negated comparison so that NaN is refused too; a zero length would divide by
    // zero below. The old marks are already gone by this point.
    if (!(length > 0.0f) || !std::isfinite(length)) {
        return;
    }
    // One flag for each kind, living for this call only, so many crowds with the same missing
    // prototype log a single line.
    bool warnedEnemy = false;
    bool warnedTower = false;
    bool warnedFinish = false;
    for (const Engine::Ref<Chunk>& chunkRef : level.Chunks()) {
        const Chunk* chunk = chunkRef.Get();
        if (chunk == nullptr) {
            continue;
        }
        for (const Engine::Ref<Crowd>& crowdRef : chunk->Crowds()) {
            const Crowd* crowd = crowdRef.Get();
            if (crowd == nullptr || crowd->IsDestroying()) {
                continue;
            }
            const float z = crowd->GetTransform().GetPosition().z;
            // Both ends are exclusive: a crowd level with the start or the finish gets no mark,
            // and neither does one at a NaN position.
            if (!(z > startZ && z < finishZ)) {
                continue;
            }
            // From start 10 to finish 210, a crowd at z 60 gives 50 / 200 = 0.25, a quarter along
            // the bar.
            const float fraction = (z - startZ) / length;
            if (crowd->GetComponentInChildren<HumanEnemyTower>(true) != nullptr) {
                Add(_markerTower, "_markerTower", Kind::Tower, z, fraction, warnedTower);
            } else {
                Add(_markerEnemy, "_markerEnemy", Kind::Enemy, z, fraction, warnedEnemy);
            }
        }
    }
    // Added last and outside the loop, so a level without any enemy crowd still gets its finish
    // mark.
    Add(_markerFinish, "_markerFinish", Kind::Finish, finishZ, 1.0f, warnedFinish);
}

void ProgressMarkers::Add(const Engine::Ref<Engine::UiImage>& prototype, const char* field, Kind kind,
                          float z, float fraction, bool& warned) {
    const Engine::UiImage* original = prototype.Get();
    if (original == nullptr) {
        if (!warned) {
            warned = true;
            Engine::Log::Warning("ProgressMarkers on '{}': no marker image ({}); those marks are left out",
                                 GetName(), field);
        }
        return;
    }
    Engine::Transform* root = RootFor(*original);
    if (root == nullptr) {
        if (!warned) {
            warned = true;
            Engine::Log::Warning("ProgressMarkers on '{}': no rectangle to place the marks on (_markersRoot)",
                                 GetName());
        }
        return;
    }
    Engine::GameObject& copy = Engine::Instantiator::Instantiate(original->GetGameObject(), root);
    // The prototypes are kept hidden, so the copy has to be switched on explicitly.
    copy.SetActive(true);
    Engine::UiImage* image = copy.GetComponent<Engine::UiImage>();
    if (Engine::RectTransform* rect = copy.GetComponent<Engine::RectTransform>()) {
        const Engine::Vector2 min = rect->GetAnchorMin();
        const Engine::Vector2 max = rect->GetAnchorMax();
        // Both anchors get the same x, which pins the mark to a point of the root instead of
        // stretching it; the zero x offset below then drops whatever sideways offset the prototype
        // had.
        rect->SetAnchors(Engine::Vector2(fraction, min.y), Engine::Vector2(fraction, max.y));
        rect->SetAnchoredPosition(Engine::Vector2(0.0f, rect->GetAnchoredPosition().y));
    }
    _markers.push_back(Marker{Engine::Ref<Engine::UiImage>(image), kind, z, false});
}

Engine::Transform* ProgressMarkers::RootFor(const Engine::UiImage& prototype) const {
    if (Engine::RectTransform* root = _markersRoot.Get()) {
        return &root->GetTransform();
    }
    return prototype.GetTransform().GetParent();
}

void ProgressMarkers::Pass(float crowdZ) {
    for (Marker& marker : _markers) {
        // The passed flag keeps the fade from being applied again on later calls, which would
        // multiply the alpha down towards zero. The negated comparison leaves marks alone when
        // crowdZ is NaN.
        if (marker.passed || !(crowdZ >= marker.z)) {
            continue;
        }
        marker.passed = true;
        if (Engine::UiImage* image = marker.image.Get()) {
            Engine::Color color = image->GetColor();
            // Scales the copy's own alpha rather than replacing it: 0.8 with a factor of 0.35
            // becomes 0.28.
            color.w *= _passedAlpha;
            image->SetColor(color);
        }
    }
}

void ProgressMarkers::Clear() {
    for (const Marker& marker : _markers) {
        if (const Engine::UiImage* image = marker.image.Get()) {
            Destroy(&image->GetGameObject());
        }
    }
    _markers.clear();
}

void ProgressMarkers::OnDestroy() {
    // Only the records are dropped here; unlike Clear, this does not destroy the copies.
    _markers.clear();
}

void ProgressMarkers::CheckData(Engine::DataCheck& check) const {
    for (const auto& [field, prototype] : {std::pair{"_markerEnemy", &_markerEnemy},
                                           {"_markerTower", &_markerTower},
                                           {"_markerFinish", &_markerFinish}}) {
        // _markersRoot is not checked, since RootFor falls back to the prototype's parent.
        if (!*prototype) {
            check.Warning(field, "a hidden marker image (UiImage) to copy along the bar", "none");
        }
    }
}

} // namespace Tavrel
