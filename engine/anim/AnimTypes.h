#pragma once
// Registers the reflected types of engine/anim (the Animator component). Call once at start-up,
// before any data is read; calling it again does nothing.
namespace Engine {

void RegisterAnimTypes();

} // namespace Engine
