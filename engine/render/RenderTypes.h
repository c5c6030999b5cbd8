#pragma once
// RegisterRenderTypes: makes the renderer's components known to data (templates and scenes):
// MeshFilter, MeshRenderer, Camera, Light, ParticleSystem. Call at start-up, before any data is read;
// later calls do nothing.
namespace Engine {

void RegisterRenderTypes();

} // namespace Engine
