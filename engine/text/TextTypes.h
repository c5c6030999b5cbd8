#pragma once
// Registers the text module's reflected types (TextMesh) with the type registry. Call once at
// start-up, beside the other modules' registrations; calling again does nothing.
namespace Engine {

void RegisterTextTypes();

} // namespace Engine
