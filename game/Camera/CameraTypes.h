#pragma once
// The reflected types of the camera rig.
namespace Tavrel {

void RegisterCameraTypes();

} // namespace Tavrel
