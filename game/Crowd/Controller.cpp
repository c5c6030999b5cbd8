/*
 * Moves the crowd's anchor each frame by running a list of actions that game events fill and
 * empty. A tap fills it, contact with an enemy takes out one copy of each action, the end of an
 * enemy crowd adds them again after a delay, and a win or the boss's defeat clears it. Steering
 * measures the drag from _lastMousePos, so the handlers for the tap and the fight's end store the
 * current touch. Speed and sensitivity are read from Saves on waking and on UPDATE_CONSTANTS.
 */
#include "game/Crowd/Controller.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/WaitForSeconds.h"
#include "engine/ui/UiScreen.h"
#include "game/Crowd/BoundsControllerChecker.h"
#include "game/Crowd/Crowd.h"
#include "game/Crowd/Human.h"
#include "game/Crowd/Limiter.h"
#include "game/Foundation/EventManager.h"
#include "game/Foundation/GameEventType.h"
#include "game/Foundation/Saves.h"

#include <algorithm>
#include <string_view>

namespace Tavrel {
namespace {

// Two copies of each action cover the fight-free double; more only grow the list once.
constexpr size_t UPDATER_RESERVE = 8;

} // namespace

bool Controller::_blockingMoveSite = false;
Engine::Vector3 Controller::_clampBoundsShared{0.0f};

void Controller::Reflect(Engine::TypeBuilder<Controller>& type) {
    type.Field("_crowd", &Controller::_crowd).Field("_clampBounds", &Controller::_clampBounds);
}

void Controller::SetCrowd(Crowd* crowd) {
    _crowd = Engine::Ref<Crowd>(crowd);
}

void Controller::Awake() {
    _updater.reserve(UPDATER_RESERVE);
    // BoundsControllerChecker limits its recentring by this shared copy, so a band set with
    // SetClampBounds has to be in place before Awake to reach it.
    _clampBoundsShared = _clampBounds;
    _blockingMoveSite = false;
    ReadConstants();
}

void Controller::OnEnable() {
    using T = GameEventType;
    EventManager::StartListening(T::TAP_TO_PLAY, EventListener::Of<&Controller::OnTapToPlay>(this));
    EventManager::StartListening(T::FIRST_CONTACT_WITH_ENEMY,
                                 EventListener::Of<&Controller::OnFirstContactWithEnemy>(this));
    EventManager::StartListening(T::ALL_HUMAN_IN_CROWD_ENEMY_DESTROY,
                                 EventListener::Of<&Controller::OnAllEnemyDestroy>(this));
    EventManager::StartListening(T::UPDATE_CONSTANTS,
                                 EventListener::Of<&Controller::OnUpdateConstants>(this));
    EventManager::StartListening(T::WIN, EventListener::Of<&Controller::OnWin>(this));
    EventManager::StartListening(T::ALL_HUMAN_IN_CROWD_BOSS_DESTROY,
                                 EventListener::Of<&Controller::OnBossDestroy>(this));
    EventManager::StartListening(T::START_BOSS_FIGHT, EventListener::Of<&Controller::OnStartBossFight>(this));
}

// Mirrors OnEnable entry for entry. An event added there needs its counterpart here, or a disabled
// controller would go on changing the list and ordering the crowd.
void Controller::OnDisable() {
    using T = GameEventType;
    EventManager::StopListening(T::TAP_TO_PLAY, EventListener::Of<&Controller::OnTapToPlay>(this));
    EventManager::StopListening(T::FIRST_CONTACT_WITH_ENEMY,
                                EventListener::Of<&Controller::OnFirstContactWithEnemy>(this));
    EventManager::StopListening(T::ALL_HUMAN_IN_CROWD_ENEMY_DESTROY,
                                EventListener::Of<&Controller::OnAllEnemyDestroy>(this));
    EventManager::StopListening(T::UPDATE_CONSTANTS, EventListener::Of<&Controller::OnUpdateConstants>(this));
    EventManager::StopListening(T::WIN, EventListener::Of<&Controller::OnWin>(this));
    EventManager::StopListening(T::ALL_HUMAN_IN_CROWD_BOSS_DESTROY,
                                EventListener::Of<&Controller::OnBossDestroy>(this));
    EventManager::StopListening(T::START_BOSS_FIGHT, EventListener::Of<&Controller::OnStartBossFight>(this));
}

void Controller::Update() {
    if (Engine::Input::TouchCount() > 0) {
        const Engine::Touch touch = Engine::Input::GetTouch(0);
        if (touch.phase == Engine::TouchPhase::Began) {
            _lastMousePos = Engine::Vector3(touch.position.x, touch.position.y, 0.0f);
        }
    }
    // Actions are run by index: a crowd event fired from an action may change the list.
    for (size_t i = 0; i < _updater.size(); ++i) {
        switch (_updater[i]) {
        case Action::MoveForward:
            MoveForward();
            break;
        case Action::Steering:
            Steering();
            break;
        }
    }
}

float Controller::ReferencePixelsPerPixel() {
    const int width = Engine::UiScreen::Size().x;
    // A view with no width yet yields 1, which avoids dividing by zero. A 720-pixel view gives
    // 1080 / 720 = 1.5, so a 40-pixel drag counts as 60.
    return width > 0 ? REFERENCE_WIDTH / static_cast<float>(width) : 1.0f;
}

Engine::Vector3 Controller::ClampedLimeter(const Engine::Vector3& targetPosition) const {
    const float x = GetTransform().GetPosition().x;
    // Only movement towards a touched side is held; a target on the other side passes, so the way
    // back stays open.
    if ((Limiter::TouchLeftLimiter() && targetPosition.x < x) ||
        (Limiter::TouchRightLimiter() && targetPosition.x > x)) {
        return Engine::Vector3(x, targetPosition.y, targetPosition.z);
    }
    return targetPosition;
}

void Controller::MoveForward() {
    Engine::Transform& transform = GetTransform();
    // Each copy of the action adds one such step: at speed 12 and a 0.02 s frame, 0.24 units.
    transform.SetPosition(transform.GetPosition() +
                          Engine::Vector3(0.0f, 0.0f, 1.0f) * _speedZ * Engine::Time::DeltaTime());
}

void Controller::Steering() {
    if (Engine::Input::TouchCount() == 0 || _blockingMoveSite) {
        return;
    }
    const Engine::Touch touch = Engine::Input::GetTouch(0);
    const float delta = (touch.position.x - _lastMousePos.x) * ReferencePixelsPerPixel();
    const Human* left = BoundsControllerChecker::Left();
    const Human* right = BoundsControllerChecker::Right();
    // The outermost member is tested, not the anchor, and only against a drag towards its own
    // side, so a crowd at an edge can still be pulled back. A null member blocks nothing.
    const bool blockedLeft =
        delta < 0.0f && left != nullptr && left->GetTransform().GetPosition().x <= -_clampBounds.x;
    const bool blockedRight =
        delta > 0.0f && right != nullptr && right->GetTransform().GetPosition().x >= _clampBounds.x;
    if (!blockedLeft && !blockedRight) {
        Engine::Transform& transform = GetTransform();
        Engine::Vector3 position = transform.GetPosition();
        // A drag of 30 reference pixels at sensitivity 0.5 in a 0.02 s frame moves the anchor 30 *
        // 0.5 * 0.02 = 0.3 units.
        position.x = std::clamp(position.x + delta * _senceX * Engine::Time::DeltaTime(), -_clampBounds.x,
                                _clampBounds.x);
        transform.SetPosition(position);
    }
    // Stored even when an edge stopped the move, so travel into the edge is not saved up and the
    // first drag back acts at once.
    _lastMousePos = Engine::Vector3(touch.position.x, touch.position.y, 0.0f);
}

void Controller::AddAction(Action action) {
    _updater.push_back(action);
}

// Takes out the copy nearest the end, or nothing if there is none. From forward, steer, forward,
// steer, removing both actions once leaves one forward and one steer.
void Controller::RemoveAction(Action action) {
    const auto last = std::find(_updater.rbegin(), _updater.rend(), action);
    if (last != _updater.rend()) {
        // A reverse iterator's base() lies one past the element it refers to, so stepping once
        // further first gives the element itself.
        _updater.erase(std::next(last).base());
    }
}

// Overwrites whatever MultiplySpeedZ or NewSpeedZ set, so an UPDATE_CONSTANTS event also returns
// the speed to its saved value.
void Controller::ReadConstants() {
    _senceX = Modules::Saves::Saves::MouseSenceX().Value();
    _speedZ = Modules::Saves::Saves::MoveSpeedZ().Value();
}

// Makes the finger's present position the origin of the next drag, so movement from before this
// moment does not steer. Without a touch there is nothing to store, as Update sets the origin when
// one begins.
void Controller::RememberTouch() {
    if (Engine::Input::TouchCount() > 0) {
        const Engine::Touch touch = Engine::Input::GetTouch(0);
        _lastMousePos = Engine::Vector3(touch.position.x, touch.position.y, 0.0f);
    }
}

void Controller::OnTapToPlay(const EventArg& /*data*/) {
    EventManager::EmitEvent(GameEventType::INIT_CAMERA_TARGET_SMOOTH_DAMP, EventArg(&GetTransform()));
    RememberTouch();
    if (Crowd* crowd = _crowd.Get()) {
        crowd->Run();
    }
    AddAction(Action::MoveForward);
    AddAction(Action::Steering);
}

void Controller::OnFirstContactWithEnemy(const EventArg& /*data*/) {
    if (Crowd* crowd = _crowd.Get()) {
        crowd->Idle();
    }
    RemoveAction(Action::MoveForward);
    RemoveAction(Action::Steering);
}

void Controller::OnAllEnemyDestroy(const EventArg& /*data*/) {
    RememberTouch();
    StartRoutine(RunAfterFight());
}

Engine::Routine Controller::RunAfterFight() {
    co_await Engine::WaitForSeconds(DELAY_RUN_AFTER_FIGHT);
    // The crowd is looked up only after the wait, since it may have gone in the meantime.
    if (Crowd* crowd = _crowd.Get()) {
        crowd->Run();
    }
    AddAction(Action::MoveForward);
    AddAction(Action::Steering);
    if (Crowd* crowd = _crowd.Get()) {
        // Moves the anchor to the middle of the surviving members and takes them out of the fight
        // state.
        crowd->AllEnemyInCrowdDestroy();
    }
}

void Controller::OnUpdateConstants(const EventArg& /*data*/) {
    ReadConstants();
}

void Controller::OnWin(const EventArg& /*data*/) {
    // Clearing removes doubled copies too, which one RemoveAction for each action would not.
    _updater.clear();
    if (Crowd* crowd = _crowd.Get()) {
        crowd->Idle();
    }
}

void Controller::OnBossDestroy(const EventArg& /*data*/) {
    _updater.clear();
    StartRoutine(DanceAfterBoss());
}

Engine::Routine Controller::DanceAfterBoss() {
    co_await Engine::WaitForSeconds(DELAY_DANCE_AFTER_KILL_BOSS);
    if (Crowd* crowd = _crowd.Get()) {
        // Members are let go of the anchor first, so that they dance without being drawn to it.
        crowd->BreakTargetMove();
        crowd->Dance();
    }
}

void Controller::OnStartBossFight(const EventArg& /*data*/) {
    // Moving forward stays in the list, so the crowd keeps advancing on the boss while a copy of
    // steering is taken out.
    RemoveAction(Action::Steering);
}

} // namespace Tavrel
