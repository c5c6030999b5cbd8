#pragma once
// Controller: turns the player's finger into the motion of the player's crowd. It sits on the
// crowd's object, so moving its own position moves the anchor that the members follow by force.
//
// Every frame it runs the actions of its updater in order: moving forward (+z at `SpeedZ` units
// per second of game time) and steering (the horizontal drag of the first touch since the last
// step, in reference pixels × the persisted sensitivity × frame time, clamped to ±`ClampBounds.x`).
//
// Reference pixels: the drag is read as on a screen REFERENCE_WIDTH (1,080) pixels wide, the
// width of the interface canvas's reference resolution — pixels × 1,080 ÷ the drawable width of
// the game view (UiScreen). The width alone counts, not the canvas scaler's width/height match,
// so a swipe across the same fraction of the screen steers the crowd as far on a 540-pixel
// window as on a 1,080- or 1,440-pixel phone. The frame-time factor stays: the same drag moves
// the anchor twice as far at half the frame rate, as the steering has always done.
//
// The
// updater is empty before "TAP_TO_PLAY", during a fight and after the finale. It is an ordered
// list: an enemy crowd that dies without a fight appends a second copy of both actions, so the
// crowd then moves and steers twice per frame until the next fight takes one copy out — designed
// that way, kept that way.
//
// Steering stops at the track's edges by looking at the crowd's outermost members
// (BoundsControllerChecker), and not at all while `BlockingMoveSite` is set (the stair finale).
// A touch that begins this frame resets the last position first, so a new touch never jumps.
//
// Events heard while enabled: TAP_TO_PLAY, FIRST_CONTACT_WITH_ENEMY,
// ALL_HUMAN_IN_CROWD_ENEMY_DESTROY, UPDATE_CONSTANTS, WIN, ALL_HUMAN_IN_CROWD_BOSS_DESTROY,
// START_BOSS_FIGHT. The statics assume one player crowd at a time. Main thread only.
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeBuilder.h"
#include "game/Foundation/EventArg.h"

#include <cstdint>
#include <vector>

namespace Tavrel {

class Crowd;

class Controller final : public Engine::Component {
public:
    /// Seconds between the end of a fight and running on.
    static constexpr float DELAY_RUN_AFTER_FIGHT = 0.17f;
    /// Seconds between the boss's defeat and the dance.
    static constexpr float DELAY_DANCE_AFTER_KILL_BOSS = 2.0f;
    /// Width in pixels of the screen a drag is read on (the canvas scaler's reference width).
    static constexpr float REFERENCE_WIDTH = 1080.0f;

    /// Reference pixels per pixel of the game view: REFERENCE_WIDTH ÷ its drawable width.
    static float ReferencePixelsPerPixel();

    /// While set, sideways steering is off (the updater is left as it is). Cleared when a
    /// controller wakes; the stair finale sets it.
    static bool BlockingMoveSite() { return _blockingMoveSite; }
    static void SetBlockingMoveSite(bool blocking) { _blockingMoveSite = blocking; }
    /// Copy of the last woken controller's `_clampBounds`.
    static Engine::Vector3 ClampBounds() { return _clampBoundsShared; }

    /// Forward speed in units per second (from the persisted MoveSpeedZ).
    float SpeedZ() const { return _speedZ; }
    void MultiplySpeedZ(float newSpeed) { _speedZ *= newSpeed; }
    void NewSpeedZ(float newSpeed) { _speedZ = newSpeed; }

    /// The target with its x replaced by the controller's x when a touched side limiter lies on
    /// the target's side (Limiter); otherwise the target unchanged.
    Engine::Vector3 ClampedLimeter(const Engine::Vector3& targetPosition) const;

    /// Designer values: the player's crowd, and the band half-width in `_clampBounds.x`.
    void SetCrowd(Crowd* crowd);
    void SetClampBounds(const Engine::Vector3& bounds) { _clampBounds = bounds; }

    /// What the updater holds, front to back (tests and the developer panel read it).
    enum class Action : uint8_t { MoveForward, Steering };
    const std::vector<Action>& Updater() const { return _updater; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    static void Reflect(Engine::TypeBuilder<Controller>& type);

private:
    void OnTapToPlay(const EventArg& data);
    void OnFirstContactWithEnemy(const EventArg& data);
    void OnAllEnemyDestroy(const EventArg& data);
    void OnUpdateConstants(const EventArg& data);
    void OnWin(const EventArg& data);
    void OnBossDestroy(const EventArg& data);
    void OnStartBossFight(const EventArg& data);

    Engine::Routine RunAfterFight();
    Engine::Routine DanceAfterBoss();

    void AddAction(Action action);
    void RemoveAction(Action action);
    void MoveForward();
    void Steering();
    void ReadConstants();
    void RememberTouch();

    static bool _blockingMoveSite;
    static Engine::Vector3 _clampBoundsShared;

    float _senceX = 0.5f;
    float _speedZ = 12.0f;
    Engine::Ref<Crowd> _crowd;
    Engine::Vector3 _clampBounds{3.0f, 0.0f, 0.0f};
    std::vector<Action> _updater;
    Engine::Vector3 _lastMousePos{0.0f};
};

} // namespace Tavrel
