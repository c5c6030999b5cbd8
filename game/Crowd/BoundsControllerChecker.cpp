/*
 * Measures how far the crowd reaches in world x and shifts the anchor when that reach hangs over
 * one road edge. A scan leaves its result in two static references, which Recentre reads right
 * after it in the same Update and which Controller reads for its edge checks. Count changes reach
 * the scan through a listener held from Awake to OnDestroy. Recentring needs a Controller on the
 * same object and writes the same transform that Controller moves.
 */
#include "game/Crowd/BoundsControllerChecker.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/Crowd/Controller.h"
#include "game/Crowd/Crowd.h"
#include "game/Crowd/Human.h"

#include <algorithm>

namespace Tavrel {

Engine::Ref<Human> BoundsControllerChecker::_left;
Engine::Ref<Human> BoundsControllerChecker::_right;

void BoundsControllerChecker::Reflect(Engine::TypeBuilder<BoundsControllerChecker>& type) {
    type.Field("_roadHalfWidth", &BoundsControllerChecker::_roadHalfWidth).Range(0.0f, 100.0f);
}

void BoundsControllerChecker::Awake() {
    _crowd = Engine::Ref<Crowd>(GetComponent<Crowd>());
    if (Crowd* crowd = _crowd.Get()) {
        crowd->OnChangeCountHumans().Add(
            Engine::Listener<int>::Of<&BoundsControllerChecker::RunUpdateBounds>(this));
    }
}

void BoundsControllerChecker::OnDestroy() {
    if (Crowd* crowd = _crowd.Get()) {
        crowd->OnChangeCountHumans().Remove(
            Engine::Listener<int>::Of<&BoundsControllerChecker::RunUpdateBounds>(this));
    }
}

void BoundsControllerChecker::RunUpdateBounds(int /*count*/) {
    // A count reported while the object is inactive leaves the last result in place; the next
    // Update scans afresh.
    if (GetGameObject().IsActiveInHierarchy()) {
        Scan();
    }
}

void BoundsControllerChecker::Update() {
    Scan();
    Recentre();
}

void BoundsControllerChecker::Scan() {
    const Crowd* crowd = _crowd.Get();
    if (crowd == nullptr) {
        return;
    }
    Human* left = nullptr;
    Human* right = nullptr;
    float leftX = 0.0f;
    float rightX = 0.0f;
    for (const Engine::Ref<Human>& member : crowd->Humans()) {
        Human* human = member.Get();
        if (human == nullptr) {
            continue;
        }
        const float x = human->GetTransform().GetPosition().x;
        // The null test lets the first live member set the extreme, so the starting 0 is never
        // compared. On equal x the earlier member stays.
        if (left == nullptr || x < leftX) {
            left = human;
            leftX = x;
        }
        if (right == nullptr || x > rightX) {
            right = human;
            rightX = x;
        }
    }
    // With no live member both become null, which ends Recentre early and lifts Controller's edge
    // checks.
    _left = Engine::Ref<Human>(left);
    _right = Engine::Ref<Human>(right);
}

void BoundsControllerChecker::Recentre() {
    const Human* left = _left.Get();
    const Human* right = _right.Get();
    const Controller* controller = GetComponent<Controller>();
    if (_roadHalfWidth <= 0.0f || left == nullptr || right == nullptr || controller == nullptr) {
        return;
    }
    const std::vector<Controller::Action>& actions = controller->Updater();
    if (std::find(actions.begin(), actions.end(), Controller::Action::Steering) == actions.end()) {
        return; // standing, fighting or at the finish: the crowd is not running on the road
    }
    // Positive means past that edge, negative is the room left. With a half-width of 4 and outer
    // members at -1 and 5, pastLeft is -3 and pastRight is 1, so step is -min(1, 3) = -1.
    const float pastLeft = -_roadHalfWidth - left->GetTransform().GetPosition().x;
    const float pastRight = right->GetTransform().GetPosition().x - _roadHalfWidth;
    float step = 0.0f;
    if (pastLeft > 0.0f && pastRight < 0.0f) {
        // Capped by the room on the other side, so curing one overhang does not cause another.
        step = std::min({pastLeft, -pastRight});
    } else if (pastRight > 0.0f && pastLeft < 0.0f) {
        step = -std::min({pastRight, -pastLeft});
    }
    if (step == 0.0f) {
        return;
    }
    const float most = RECENTRE_SPEED * Engine::Time::DeltaTime();
    step = std::clamp(step, -most, most);
    Engine::Transform& anchor = GetTransform();
    Engine::Vector3 position = anchor.GetPosition();
    const float band = Controller::ClampBounds().x;
    position.x = std::clamp(position.x + step, -band, band);
    anchor.SetPosition(position);
}

} // namespace Tavrel
