#pragma once
// ParticleShaderSources: the particle shader's GLSL bodies, written once for OpenGL 3.3 core and
// OpenGL ES 3.0 like the others in ShaderSources (no #version line; GpuProgram adds it).
namespace Engine::ShaderSources {

/// Camera-facing squares, one instance per particle (locations: 0 corner, 1 centre and size,
/// 2 colour, 3 rotation in degrees).
extern const char* const PARTICLE_VERTEX;
/// Instance colour × material tint × the texture when there is one.
extern const char* const PARTICLE_FRAGMENT;

} // namespace Engine::ShaderSources
