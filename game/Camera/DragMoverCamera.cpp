/*
 * Pans a transform by polling the pointer: Update turns a press into a new Drag routine, and Drag
 * moves the target once per end of frame until nothing is held. Drag takes its starting position
 * before its first wait, so motion is measured from there and not from an earlier drag.
 */
#include "game/Camera/DragMoverCamera.h"

#include "engine/core/Input.h"
#include "engine/core/Touch.h"
#include "engine/core/WaitForEndOfFrame.h"

namespace Tavrel {
namespace {

bool PointerHeld() {
    return Engine::Input::TouchCount() > 0 || Engine::Input::GetMouseButton(0);
}

bool PointerWentDown() {
    return Engine::Input::GetMouseButtonDown(0) ||
           (Engine::Input::TouchCount() > 0 && Engine::Input::GetTouch(0).phase == Engine::TouchPhase::Began);
}

bool PointerWentUp() {
    return Engine::Input::GetMouseButtonUp(0) ||
           (Engine::Input::TouchCount() > 0 &&
            (Engine::Input::GetTouch(0).phase == Engine::TouchPhase::Ended ||
             Engine::Input::GetTouch(0).phase == Engine::TouchPhase::Canceled));
}

// (screen x, 0, screen y) of the primary pointer; zero while none is held.
Engine::Vector3 PointerPosition() {
    Engine::Vector2 screen{0.0f, 0.0f};
    if (Engine::Input::TouchCount() > 0) {
        screen = Engine::Input::GetTouch(0).position;
    } else if (Engine::Input::GetMouseButton(0)) {
        screen = Engine::Input::MousePosition();
    }
    return {screen.x, 0.0f, screen.y};
}

} // namespace

void DragMoverCamera::Start() {
    if (!_targetMove) {
        _targetMove = Engine::Ref<Engine::Transform>(&GetTransform());
    }
}

void DragMoverCamera::Update() {
    if (PointerWentDown()) {
        StopRoutine(_corDrag); // a mouse press also shows as a touch: one drag at a time
        _corDrag = StartRoutine(Drag());
    } else if (PointerWentUp()) {
        // This only clears the handle. The routine leaves its loop by itself at the first end of
        // frame that finds no touch and no held button.
        _corDrag = {};
    }
}

Engine::Routine DragMoverCamera::Drag() {
    _lastPosition = PointerPosition();
    while (true) {
        co_await Engine::WaitForEndOfFrame();
        // Tested before the position is read, because PointerPosition returns zero with nothing
        // held and the target would jump by the whole distance.
        if (!PointerHeld()) {
            break;
        }
        const Engine::Vector3 current = PointerPosition();
        if (Engine::Transform* target = _targetMove.Get()) {
            // Last minus current gives the reversed direction: at a sensitivity of 0.01, dragging
            // 50 pixels to the right shifts the target by -0.5 on world x.
            target->SetPosition(target->GetPosition() + _mouseSens * (_lastPosition - current));
        }
        _lastPosition = current;
    }
}

} // namespace Tavrel
