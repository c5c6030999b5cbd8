/*
 * Plays a crowd member's animation by swapping whole meshes on one MeshFilter. Awake must choose
 * the clip asset first; after that a state call goes through Play, which picks a variant, and
 * ChangeAnimation, which replaces the running frame routine. The routines share _indx, so at most
 * one may run at a time. Death adds a separate scaling routine that ends by destroying the member.
 */
#include "game/Crowd/HumanMeshAnimator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/WaitForEndOfFrame.h"
#include "engine/core/WaitForSeconds.h"
#include "game/Flow/GameConfig.h"
#include "game/Foundation/Saves.h"

namespace Tavrel {

std::unordered_map<std::string, const Engine::AssetMeshAnimation*> HumanMeshAnimator::_cash;

// A copy is a new member: it chooses its own start frame and asset in Awake and runs no routine.
HumanMeshAnimator::HumanMeshAnimator(const HumanMeshAnimator& other)
    : Component(other), ICanAnimation(other), _filter(other._filter),
      _timeDelayChangeMesh(other._timeDelayChangeMesh), _defaultAsset(other._defaultAsset),
      _useDefaultMeshes(other._useDefaultMeshes) {}

void HumanMeshAnimator::Awake() {
    // Gives two phases, about half the members each. The 10 may exceed a clip's length, because
    // ChangeAnimation wraps it before use.
    _indx = Engine::Random::Range(1, 3) == 1 ? 10 : 0;
    const std::string id = Modules::Saves::Saves::SelectedStoreItem().Value();
    if (_useDefaultMeshes || id.empty()) {
        _selectAsset = _defaultAsset.Get();
        return;
    }
    auto cached = _cash.find(id);
    if (cached == _cash.end()) {
        // A null result is stored too, so an unknown skin is also looked up only once.
        cached = _cash.emplace(id, GameConfig::GetSelectedMeshAnimation(id)).first;
    }
    // A skin the catalogue does not know has no clips: the member wears the default ones.
    _selectAsset = cached->second != nullptr ? cached->second : _defaultAsset.Get();
}

void HumanMeshAnimator::Run() {
    Play("Run", &MeshAnimationFrames::run);
}
void HumanMeshAnimator::Idle() {
    Play("Idle", &MeshAnimationFrames::idle);
}
void HumanMeshAnimator::Attack() {
    Play("Fight", &MeshAnimationFrames::attack);
}
void HumanMeshAnimator::Dance() {
    Play("Dance", &MeshAnimationFrames::dance);
}
void HumanMeshAnimator::Fall() {
    Play("Fall", &MeshAnimationFrames::fall);
}

void HumanMeshAnimator::Dead() {
    // A second call would start another Scaling routine, doubling the swell and the destruction.
    if (_scale) {
        return;
    }
    _scale = true;
    _currentStateAnimation = "Dead";
    // The frame routine goes on: the member keeps its clip while it swells.
    StartRoutine(Scaling());
}

void HumanMeshAnimator::Play(std::string_view state,
                             const MeshAnimationFrames::State MeshAnimationFrames::*variants) {
    // Recorded before the early returns, so the state name is right even when there is no clip to
    // show.
    _currentStateAnimation = std::string(state);
    if (_selectAsset == nullptr) {
        return;
    }
    const MeshAnimationFrames::State& clips = MeshAnimationFrames::Of(*_selectAsset).*variants;
    if (clips.empty()) {
        return; // broken art: keep the clip that runs
    }
    ChangeAnimation(clips[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(clips.size())))]);
}

void HumanMeshAnimator::ChangeAnimation(const MeshAnimationFrames::Clip& clip) {
    // The old routine must stop first, or both would advance _indx and write to the same filter.
    StopAnimation();
    const int count = static_cast<int>(clip.size());
    // Brings the carried index into 0..count-1, also for a negative one: with 8 frames, 10 becomes
    // 2 and -1 becomes 7.
    _indx = ((_indx % count) + count) % count;
    _corChange = StartRoutine(ChangeMesh(&clip));
}

void HumanMeshAnimator::StopAnimation() {
    if (_corChange.IsRunning()) {
        StopRoutine(_corChange);
    }
    _corChange = {};
}

// The clip lives in MeshAnimationFrames for the whole run, so the pointer stays valid.
Engine::Routine HumanMeshAnimator::ChangeMesh(const MeshAnimationFrames::Clip* clip) {
    const Engine::WaitForSeconds interval(_timeDelayChangeMesh);
    const int count = static_cast<int>(clip->size());
    while (true) {
        if (Engine::MeshFilter* filter = Filter()) {
            filter->SetMesh((*clip)[static_cast<size_t>(_indx)]);
        }
        // Advanced before the wait, so a state change during it continues with the following frame
        // instead of repeating the shown one.
        _indx += 1;
        if (_indx >= count) {
            _indx = 0;
        }
        co_await interval;
    }
}

Engine::Routine HumanMeshAnimator::Scaling() {
    for (int frame = 0; frame < COUNT_FRAME_SCALING; ++frame) {
        if (Engine::MeshFilter* filter = Filter()) {
            Engine::Transform& swelling = filter->GetTransform();
            // Adds to the current scale instead of multiplying it: three frames take 1.0 to 1.15
            // on each axis.
            swelling.SetLocalScale(swelling.GetLocalScale() + Engine::Vector3(DELTA_SCALING_PER_FRAME));
        }
        co_await Engine::WaitForEndOfFrame();
    }
    // Reached after the third wait, so the last enlargement gets its own frame before the member
    // goes.
    Destroy(&GetGameObject());
}

Engine::MeshFilter* HumanMeshAnimator::Filter() {
    // The search result is kept; while nothing is found, each call searches again and callers skip
    // their mesh or scale change.
    if (!_filter) {
        if (Engine::MeshFilter* found = GetComponentInChildren<Engine::MeshFilter>(true)) {
            _filter = Engine::Ref<Engine::MeshFilter>(found);
        }
    }
    return _filter.Get();
}

} // namespace Tavrel
