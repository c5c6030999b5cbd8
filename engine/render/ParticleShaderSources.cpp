/*
 * Holds the GLSL that turns a corner by the particle's rotation, scales it along the camera axes
 * and colours the square; texture coordinates come from the unturned corner, so the picture turns
 * with it.
 */
#include "engine/render/ParticleShaderSources.h"

namespace Engine::ShaderSources {

// Locations: 0 corner, 1 centre and size, 2 colour, 3 rotation.
const char* const PARTICLE_VERTEX = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCentreSize;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aRotation;
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vUv;
out vec4 vColor;
void main() {
    float r = radians(aRotation);
    vec2 c = vec2(aCorner.x * cos(r) - aCorner.y * sin(r), aCorner.x * sin(r) + aCorner.y * cos(r));
    vec3 world = aCentreSize.xyz + (uCameraRight * c.x + uCameraUp * c.y) * aCentreSize.w;
    gl_Position = uViewProjection * vec4(world, 1.0);
    vUv = aCorner + vec2(0.5);
    vColor = aColor;
}
)";

// Alpha is not multiplied into the colour here; the SRC_ALPHA blend in ParticleRenderer does that,
// and doing both would darken soft edges.
const char* const PARTICLE_FRAGMENT = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uMainTex;
uniform float uUseTexture;
uniform vec4 uTint;
out vec4 fragColor;
void main() {
    vec4 color = vColor * uTint;
    if (uUseTexture > 0.5) {
        color *= texture(uMainTex, vUv);
    }
    fragColor = color;
}
)";

} // namespace Engine::ShaderSources
