#pragma once
// HumanMeshAnimator: animates a crowd member without a skeleton. Its MeshFilter shows one mesh,
// and every `_timeDelayChangeMesh` seconds the next pre-posed frame of the current clip. Entering
// a state (Run, Idle, Fight, Dance, Fall) picks one of the state's clip variants at random and
// shows its frame at `_indx` at once; the frame index carries over between states (wrapped into
// the new clip's length), so members started at different indices stay out of step. `Dead`
// swells `_filter`'s object over three frames and destroys the member.
//
// The clips are the skin's AssetMeshAnimation: `_defaultAsset` when `_useDefaultMeshes` is set or
// no body is selected (Saves::SelectedStoreItem empty), else the selected body's, asked of the
// game configuration once per skin id for the whole run (`_cash`) and shared by every member.
// A skin the configuration does not know falls back to `_defaultAsset`. Chosen in Awake.
//
// Cost: one mesh pointer assignment per member per frame interval; the frame routine wakes only
// on its interval. Main thread only.
#include "engine/assets/ReflectedData.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/AssetMeshAnimation.h"
#include "engine/render/MeshFilter.h"
#include "game/Crowd/ICanAnimation.h"
#include "game/Crowd/MeshAnimationFrames.h"

#include <string>
#include <unordered_map>

namespace Tavrel {

class HumanMeshAnimator final : public Engine::Component, public ICanAnimation {
public:
    /// Frames the death swell lasts, and what it adds to the local scale per frame and axis.
    static constexpr int COUNT_FRAME_SCALING = 3;
    static constexpr float DELTA_SCALING_PER_FRAME = 0.05f;

    HumanMeshAnimator() = default;
    HumanMeshAnimator(const HumanMeshAnimator& other);

    void Run() override;    // "Run", meshsRun
    void Idle() override;   // "Idle", meshsIdle
    void Attack() override; // "Fight", meshsAttack
    void Dead() override;   // "Dead": the swell, then the member is destroyed; once only
    void Dance() override;  // "Dance", meshsDance
    void Fall() override;   // "Fall", meshsFall
    const std::string& CurrentStateAnimation() const override { return _currentStateAnimation; }

    /// True once the death swell has started.
    bool Scale() const { return _scale; }
    /// The clips in use (null before Awake or when no asset could be found).
    const Engine::AssetMeshAnimation* SelectAsset() const { return _selectAsset; }
    /// Index of the next frame to show.
    int Indx() const { return _indx; }

    /// Picks the start frame and the skin's clips.
    void Awake() override;

    /// Tests only: forgets the skins looked up so far.
    static void ClearCashForTests() { _cash.clear(); }

    static void Reflect(Engine::TypeBuilder<HumanMeshAnimator>& type) {
        type.Field("_filter", &HumanMeshAnimator::_filter)
            .Field("_timeDelayChangeMesh", &HumanMeshAnimator::_timeDelayChangeMesh)
            .Field("_defaultAsset", &HumanMeshAnimator::_defaultAsset)
            .Field("_useDefaultMeshes", &HumanMeshAnimator::_useDefaultMeshes);
    }

private:
    void Play(std::string_view state, const MeshAnimationFrames::State MeshAnimationFrames::*variants);
    void ChangeAnimation(const MeshAnimationFrames::Clip& clip);
    void StopAnimation();
    Engine::Routine ChangeMesh(const MeshAnimationFrames::Clip* clip);
    Engine::Routine Scaling();
    Engine::MeshFilter* Filter();

    // Skin id -> clips, shared by every member for the whole run.
    static std::unordered_map<std::string, const Engine::AssetMeshAnimation*> _cash;

    bool _scale = false;
    Engine::Ref<Engine::MeshFilter> _filter; // the swapped mesh; unset: the first on the member
    float _timeDelayChangeMesh = 0.1f;       // seconds between two frames
    Engine::DataRef<Engine::AssetMeshAnimation> _defaultAsset;
    bool _useDefaultMeshes = true;
    const Engine::AssetMeshAnimation* _selectAsset = nullptr;
    int _indx = 0;
    Engine::RoutineHandle _corChange;
    std::string _currentStateAnimation;
};

} // namespace Tavrel
