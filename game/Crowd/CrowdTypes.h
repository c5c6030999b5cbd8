#pragma once
// RegisterCrowdTypes: the reflected types of crowds and their members, under their data names.

namespace Tavrel {

void RegisterCrowdTypes();

} // namespace Tavrel
