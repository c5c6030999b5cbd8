#pragma once
// Registration of the crowd's look: the mesh-swap animator and the skin colour of members.
namespace Tavrel {

void RegisterCrowdSkinTypes();

} // namespace Tavrel
