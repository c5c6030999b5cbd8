/*
 * Passes a component's requests on to its object and to that object's world, which does the work
 * for enabling, routines and update lists. These calls follow _gameObject without a null check, so
 * the component must be attached first.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace Engine {

Component::~Component() = default;

Transform& Component::GetTransform() const {
    return _gameObject->GetTransform();
}

const std::string& Component::GetName() const {
    return _gameObject->GetName();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) {
        return;
    }
    // The flag changes before the world is told, so IsActiveAndEnabled already sees the new value
    // during that call.
    _enabled = enabled;
    _gameObject->_world->SetComponentEnabled(*this, enabled);
}

bool Component::IsActiveAndEnabled() const {
    // A component being destroyed counts as inactive even while its enabled flag is still set.
    return _enabled && _gameObject->IsActiveInHierarchy() && !_destroying;
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return _gameObject->_world->Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    _gameObject->_world->Routines().Stop(handle);
}

void Component::StopAllRoutines() {
    _gameObject->_world->Routines().StopAllOwnedBy(*this);
}

// The base hooks run only for components that do not override them: they take the component off
// that phase's list so the loop never calls it again.
void Component::FixedUpdate() {
    // Each phase has its own bit: Fixed sets 1, Frame 2 and Late 4, so a component that overrides
    // none of the hooks ends at 7.
    _skipPhases |= 1u << static_cast<unsigned>(UpdatePhase::Fixed);
    _gameObject->_world->DropSkippedPhases(*this);
}

void Component::Update() {
    _skipPhases |= 1u << static_cast<unsigned>(UpdatePhase::Frame);
    _gameObject->_world->DropSkippedPhases(*this);
}

void Component::LateUpdate() {
    _skipPhases |= 1u << static_cast<unsigned>(UpdatePhase::Late);
    _gameObject->_world->DropSkippedPhases(*this);
}

} // namespace Engine
