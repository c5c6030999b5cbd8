#pragma once
// ShaderSources: the renderer's GLSL, written once for OpenGL 3.3 core and OpenGL ES 3.0: the
// bodies carry no #version line; WithVersion puts the desktop or the ES header in front.
#include <string>

namespace Engine::ShaderSources {

enum class Dialect { Desktop330, Es300 };

/// "#version 330 core" or "#version 300 es" with default precisions, then `body`.
std::string WithVersion(const char* body, Dialect dialect);

/// Lit, fogged, instanced surfaces (locations: 0 position, 1 normal, 2 uv, 3 colour,
/// 4–7 model matrix columns, 8 instance colour).
extern const char* const LIT_VERTEX;
extern const char* const LIT_FRAGMENT;
/// Planar shadows: the instance's mesh flattened on the shadow plane along the light.
extern const char* const SHADOW_VERTEX;
extern const char* const SHADOW_FRAGMENT;
/// Full-screen sky gradient from gl_VertexID (three vertices, no buffers): the bottom colour at
/// the horizon (and below), the top colour at the top of the screen.
extern const char* const SKY_VERTEX;
extern const char* const SKY_FRAGMENT;

} // namespace Engine::ShaderSources
