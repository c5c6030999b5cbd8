#pragma once
// Registers the reflected types of the foundation services (the event bus and the object pools),
// which templates and scenes name. Safe to call more than once.
namespace Tavrel {

void RegisterFoundationTypes();

} // namespace Tavrel
