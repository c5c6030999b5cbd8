/*
 * Turns control names into screen points and gestures into a queue of touch steps, which reach
 * Input one per frame. The Queue functions only append; Feed takes one step off the front, and
 * RunQueued follows each Feed with a tick, so a frame can read a step before the next one arrives.
 * A tap's position is worked out when it is queued, so a control that moves before then is tapped
 * at its old place.
 */
#include "engine/ui/UiDriver.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Loop.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace Engine {

RectTransform* UiDriver::Find(std::string_view pathOrName) {
    const size_t slash = pathOrName.find('/');
    // Without a slash, substr keeps the whole text; "Canvas/Start/Play" looks up "Canvas" here and
    // "Start/Play" below it.
    GameObject* root = GameObject::Find(pathOrName.substr(0, slash));
    if (root == nullptr) {
        return nullptr;
    }
    if (slash == std::string_view::npos) {
        return root->GetComponent<RectTransform>();
    }
    Transform* found = root->GetTransform().Find(pathOrName.substr(slash + 1));
    if (found == nullptr || !found->GetGameObject().IsActiveInHierarchy()) {
        return nullptr;
    }
    return found->GetComponent<RectTransform>();
}

Vector2 UiDriver::ScreenPositionOf(RectTransform& control) {
    if (Canvas* canvas = control.GetCanvas()) {
        canvas->UpdateLayout();
    }
    return control.GetScreenRect().Center();
}

bool UiDriver::AcceptsPressNow(const RectTransform& control) {
    PointerEventData press;
    press.pressFrame = Time::FrameCount();
    press.pressTime = Time::UnscaledTimeAsDouble();
    return EventSystem::AcceptsPress(control.GetGameObject(), press);
}

bool UiDriver::QueueTap(std::string_view pathOrName) {
    RectTransform* control = Find(pathOrName);
    if (control == nullptr) {
        return false;
    }
    QueueTapAt(ScreenPositionOf(*control));
    return true;
}

void UiDriver::QueueTapAt(const Vector2& screenPosition) {
    _steps.push_back({TouchPhase::Began, screenPosition});
    _steps.push_back({TouchPhase::Ended, screenPosition});
}

void UiDriver::QueueDrag(const Vector2& from, const Vector2& to, int frames) {
    frames = std::max(frames, 1);
    _steps.push_back({TouchPhase::Began, from});
    // With 4 frames from x 0 to 100 the moves land on 25, 50, 75 and 100, so the finger reaches
    // `to` before it lifts: 6 steps in all.
    for (int i = 1; i <= frames; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        _steps.push_back({TouchPhase::Moved, from + (to - from) * t});
    }
    _steps.push_back({TouchPhase::Ended, to});
}

void UiDriver::QueueWait(int frames) {
    for (int i = 0; i < frames; ++i) {
        _steps.push_back({TouchPhase::Stationary, {0.0f, 0.0f}, true});
    }
}

bool UiDriver::Feed() {
    if (_steps.empty()) {
        return false;
    }
    const Step step = _steps.front();
    _steps.pop_front();
    if (!step.wait) {
        Input::FeedTouch(0, step.phase, step.position);
    }
    // A wait also returns true: it feeds nothing but still uses up its frame.
    return true;
}

void UiDriver::RunQueued(Loop& loop, double frameTime) {
    while (Feed()) {
        loop.Tick(frameTime);
    }
}

bool UiDriver::Tap(Loop& loop, std::string_view pathOrName) {
    if (!QueueTap(pathOrName)) {
        return false;
    }
    // Steps queued earlier run first, ahead of this tap.
    RunQueued(loop);
    return true;
}

void UiDriver::Drag(Loop& loop, const Vector2& from, const Vector2& to, int frames) {
    QueueDrag(from, to, frames);
    RunQueued(loop);
}

} // namespace Engine
