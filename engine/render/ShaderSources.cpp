/*
 * Holds the GLSL bodies for lit surfaces, flattened shadows and the sky, plus the function that
 * makes a body compilable for one dialect. The vertex and fragment text of a pair are joined by
 * their in and out names, so both must change together. The lit and shadow vertex stages read
 * position and model columns from the same locations, which lets one vertex layout serve both.
 */
#include "engine/render/ShaderSources.h"

namespace Engine::ShaderSources {

// GLSL accepts #version only ahead of all other code, so the header goes first. ES fragment
// shaders have no default float precision, hence the extra precision lines there.
std::string WithVersion(const char* body, Dialect dialect) {
    const char* header = dialect == Dialect::Desktop330
                             ? "#version 330 core\n"
                             : "#version 300 es\nprecision highp float;\nprecision mediump sampler2D;\n";
    return std::string(header) + body;
}

// The model matrix arrives per instance as four columns. A scaled matrix changes the normal's
// length, so the fragment stage normalises it again. Texture coordinates are scaled before both
// offsets are added: 0.5 with scale 2, offset 0.25 and instance offset 0.1 gives 1.35.
const char* const LIT_VERTEX = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
layout(location = 8) in vec4 aInstanceColor;
layout(location = 9) in vec4 aInstanceUvOffset; // xy
uniform mat4 uViewProjection;
uniform vec4 uMainTexST; // scale in xy, offset in zw
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(model) * aNormal;
    vUv = aUv * uMainTexST.xy + uMainTexST.zw + aInstanceUvOffset.xy;
    vColor = aColor * aInstanceColor;
    gl_Position = uViewProjection * world;
}
)";

const char* const LIT_FRAGMENT = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uMainTex;
uniform float uUseTexture;
uniform float uLit;
uniform vec3 uLightDirection; // the way the light travels
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform float uBlink;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec3 uFog; // start, end, on
out vec4 fragColor;
void main() {
    vec4 base = vColor;
    if (uUseTexture > 0.5) {
        base *= texture(uMainTex, vUv);
    }
    vec3 color = base.rgb;
    if (uLit > 0.5) {
        vec3 n = normalize(vNormal);
        float diffuse = max(dot(n, -uLightDirection), 0.0);
        vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
        color = base.rgb * (ambient + uLightColor * diffuse);
        color = mix(color, vec3(1.0), clamp(uBlink, 0.0, 1.0));
    }
    if (uFog.z > 0.5) {
        float distanceToEye = distance(vWorld, uCameraPosition);
        float amount = clamp((distanceToEye - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
        color = mix(color, uFogColor, amount);
    }
    fragColor = vec4(color, base.a);
}
)";

// For light (0.6, -0.8, 0) and a point 4 above the plane, 4 / -0.8 = -5, so x moves by +3, the way
// the light travels. Capping the divisor at -0.05 keeps it negative and away from zero, which
// bounds the shadow's length under a nearly level light.
const char* const SHADOW_VERTEX = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
uniform mat4 uViewProjection;
uniform vec3 uLightDirection; // the way the light travels, pointing down
uniform float uPlaneHeight;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec3 world = (model * vec4(aPosition, 1.0)).xyz;
    // Slide the point along the light onto the plane; points below it stay on it.
    float above = max(world.y - uPlaneHeight, 0.0);
    world.xz -= uLightDirection.xz * (above / min(uLightDirection.y, -0.05));
    world.y = uPlaneHeight;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

const char* const SHADOW_FRAGMENT = R"(
uniform vec4 uShadowColor;
out vec4 fragColor;
void main() {
    fragColor = uShadowColor;
}
)";

// Vertex ids 0, 1 and 2 give corners (0,0), (2,0) and (0,2), which become (-1,-1), (3,-1) and
// (-1,3): one triangle covering the whole screen. Depth equals w, placing it on the far plane.
const char* const SKY_VERTEX = R"(
out float vHeight;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vHeight = corner.y; // 0 at the bottom of the screen, 1 at the top (2 off-screen)
    gl_Position = vec4(corner * 2.0 - 1.0, 1.0, 1.0);
}
)";

// With the horizon at 0.5, height 0.75 gives 0.5, an even mix of both colours. The 0.05 floor
// keeps the division valid when the horizon reaches or passes the top of the screen.
const char* const SKY_FRAGMENT = R"(
in float vHeight;
uniform vec3 uSkyTop;
uniform vec3 uSkyBottom;
uniform float uHorizon; // screen height of the horizon, 0 bottom to 1 top
out vec4 fragColor;
void main() {
    float above = clamp((vHeight - uHorizon) / max(1.0 - uHorizon, 0.05), 0.0, 1.0);
    fragColor = vec4(mix(uSkyBottom, uSkyTop, smoothstep(0.0, 1.0, above)), 1.0);
}
)";

} // namespace Engine::ShaderSources
