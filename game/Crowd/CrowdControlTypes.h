#pragma once
// Registers the steering, end-of-crowd and effect components of the crowd, with their data names.
namespace Tavrel {

void RegisterCrowdControlTypes();

} // namespace Tavrel
