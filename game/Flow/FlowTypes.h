#pragma once
// Registers the reflected types of the game flow (templates and scenes name them).
namespace Tavrel {

void RegisterFlowTypes();

} // namespace Tavrel
