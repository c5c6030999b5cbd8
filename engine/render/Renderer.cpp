/*
 * Draws a frame for every camera in depth order. For each one Render clears or paints the sky, has
 * the builder sort the enabled renderers into opaque, shadow and transparent batches, uploads
 * their instance data to one shared buffer and draws the batches in that order, followed by
 * particles and text. An optional overlay comes last, once per frame. GL state carries over from
 * pass to pass, so the order of the passes and of the state changes between them matters. The
 * counters in _stats are gathered along the way.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/GpuProgram.h"
#include "engine/render/GpuResourceCache.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ShaderSources.h"
#include "engine/render/TextRenderer.h"

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

namespace Engine {

namespace {

constexpr GLuint FIRST_INSTANCE_LOCATION = 4; // model matrix columns 4–7, colour 8, texture offset 9

// Back and front are judged by the clockwise winding that Render sets.
void SetCull(CullMode cull) {
    if (cull == CullMode::Off) {
        glDisable(GL_CULL_FACE);
        return;
    }
    glEnable(GL_CULL_FACE);
    glCullFace(cull == CullMode::Back ? GL_BACK : GL_FRONT);
}

// Where the horizon straight ahead appears, 0 at the bottom of the screen to 1 at the top.
float HorizonOf(const Matrix4x4& viewProjection, const Transform& eye) {
    Vector3 ahead = eye.GetForward();
    ahead.y = 0.0f;
    // Checked before normalising, because a direction with almost no horizontal part has no usable
    // length to divide by.
    if (glm::length(ahead) < 1e-4f) {
        return 0.0f; // looking straight up or down: no horizon in view to speak of
    }
    // A point far ahead at eye height stands in for the horizon. It is only projected, not drawn,
    // so the far clip plane does not matter.
    const Vector4 clip = viewProjection * Vector4(eye.GetPosition() + glm::normalize(ahead) * 10000.0f, 1.0f);
    if (clip.w <= 0.0f) {
        return 0.0f;
    }
    // Maps -1 to 1 onto 0 to 1: a level camera gives 0.5, and one tilted down so that the point
    // projects to 0.74 gives 0.87.
    return glm::clamp(clip.y / clip.w * 0.5f + 0.5f, 0.0f, 0.95f);
}

} // namespace

Renderer::Renderer() {
    using namespace ShaderSources;
    _lit = std::make_unique<GpuProgram>(LIT_VERTEX, LIT_FRAGMENT, "lit");
    _shadow = std::make_unique<GpuProgram>(SHADOW_VERTEX, SHADOW_FRAGMENT, "shadow");
    _sky = std::make_unique<GpuProgram>(SKY_VERTEX, SKY_FRAGMENT, "sky");
    // The buffer must exist before the cache, which is given its name.
    glGenBuffers(1, &_instanceBuffer);
    glGenVertexArrays(1, &_emptyVertexArray);
    _cache = std::make_unique<GpuResourceCache>(_instanceBuffer);
    _text = std::make_unique<TextRenderer>();
    _particles = std::make_unique<ParticleRenderer>();
}

Renderer::~Renderer() {
    // The helpers go first, while the buffer the cache was given still exists. The GL context must
    // still be current here.
    _particles.reset();
    _cache.reset();
    _text.reset();
    glDeleteBuffers(1, &_instanceBuffer);
    glDeleteVertexArrays(1, &_emptyVertexArray);
}

bool Renderer::IsReady() const {
    return _lit->IsValid() && _shadow->IsValid() && _sky->IsValid() && _particles->IsReady();
}

void Renderer::ClearBars(const Viewport& drawable) {
    // A clear obeys the scissor box and the write masks but not the viewport, so the scissor is
    // switched off and the masks opened to reach every pixel. This wipes the whole framebuffer and
    // so belongs before Render.
    glDisable(GL_SCISSOR_TEST);
    glViewport(drawable.x, drawable.y, drawable.width, drawable.height);
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void Renderer::Render(const Viewport& viewport) {
    // Reset before the early return, so a frame that draws nothing reports zeros instead of the
    // previous frame's costs.
    _stats = RenderStats{};
    _cache->Collect();
    if (!IsReady() || viewport.width <= 0 || viewport.height <= 0) {
        return;
    }
    const RenderSettingsValues& settings = RenderSettings::Get();
    const Light* light = Light::Main();
    // Without a light the direction is straight down and the colour black: surfaces keep their
    // ambient light and shadows fall directly below their objects.
    const Vector3 lightDirection = light != nullptr ? light->GetDirection() : Vector3(0.0f, -1.0f, 0.0f);
    const Vector3 lightColour = light != nullptr ? Vector3(light->color) * light->intensity : Vector3(0.0f);

    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    // The scissor keeps the clears below inside the viewport, so the area around it is left alone.
    glEnable(GL_SCISSOR_TEST);
    glScissor(viewport.x, viewport.y, viewport.width, viewport.height);
    // Meshes wind their front faces clockwise, as seen by a camera in this left-handed world.
    glFrontFace(GL_CW);

    const std::vector<Camera*> cameras = Camera::AllByDepth();
    if (cameras.empty()) {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }
    for (const Camera* camera : cameras) {
        // Clears are also subject to the write masks, so these are opened before any of the clear
        // modes runs.
        glDepthMask(GL_TRUE);
        glStencilMask(0xFF);
        glClearStencil(0);
        const Transform& eye = camera->GetTransform();
        const float aspect = static_cast<float>(viewport.width) / static_cast<float>(viewport.height);
        const Matrix4x4 viewProjection = camera->GetProjectionMatrix(aspect) * camera->GetViewMatrix();
        switch (camera->clearFlags) {
        case CameraClearFlags::Skybox:
            // Colour is not cleared because the sky paints over it.
            glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            DrawSky(HorizonOf(viewProjection, eye));
            break;
        case CameraClearFlags::SolidColor: {
            const Color& c = camera->backgroundColor;
            glClearColor(c.x, c.y, c.z, c.w);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            break;
        }
        case CameraClearFlags::Depth:
            // Keeps the colours of earlier cameras but forgets their depth, so this camera's
            // objects land on top. The stencil is cleared too, or pixels shadowed by an earlier
            // camera would refuse a new shadow.
            glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            break;
        case CameraClearFlags::Nothing:
            break;
        }
        // Such a camera only clears or paints its background; particles and text are skipped as
        // well.
        if (!camera->drawsWorld) {
            continue;
        }

        DrawListView view;
        view.cameraPosition = eye.GetPosition();
        view.cameraForward = eye.GetForward();
        _builder.Build(MeshRenderer::Enabled(), view, _list);

        // Per-renderer batches read their instance straight from the list, so they need no upload.
        if (!_builder.perRendererBatches && !_list.instances.empty()) {
            glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
            const size_t bytes = _list.instances.size() * sizeof(InstanceData);
            if (bytes > _instanceCapacity) {
                // Allocating twice the need saves reallocating as a scene grows: 10,000 bytes
                // reserve 20,000, and later uploads up to that size only overwrite the contents.
                _instanceCapacity = bytes * 2;
                glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_instanceCapacity), nullptr,
                             GL_STREAM_DRAW);
            }
            glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), _list.instances.data());
        }

        // Uniforms go to the program in use, so it is selected first. They stay with the program,
        // which is why the transparent pass can return to it without setting them again.
        _lit->Use();
        glUniformMatrix4fv(_lit->Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
        glUniform3fv(_lit->Uniform("uLightDirection"), 1, glm::value_ptr(lightDirection));
        glUniform3fv(_lit->Uniform("uLightColor"), 1, glm::value_ptr(lightColour));
        glUniform3fv(_lit->Uniform("uAmbientSky"), 1, glm::value_ptr(Vector3(settings.ambientSkyColor)));
        glUniform3fv(_lit->Uniform("uAmbientGround"), 1,
                     glm::value_ptr(Vector3(settings.ambientGroundColor)));
        glUniform1f(_lit->Uniform("uBlink"), settings.blinkFx);
        glUniform3fv(_lit->Uniform("uCameraPosition"), 1, glm::value_ptr(view.cameraPosition));
        glUniform3fv(_lit->Uniform("uFogColor"), 1, glm::value_ptr(Vector3(settings.fogColor)));
        // Start distance, end distance and an on/off switch packed into one vector.
        glUniform3f(_lit->Uniform("uFog"), settings.fogStartDistance, settings.fogEndDistance,
                    settings.fog ? 1.0f : 0.0f);
        glUniform1i(_lit->Uniform("uMainTex"), 0);

        // Opaque surfaces.
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        glDisable(GL_STENCIL_TEST);
        DrawBatches(_list.opaque, false);

        // Planar shadows: blended once per pixel (the stencil marks a pixel already darkened),
        // pulled towards the eye so the road under them does not fight them for depth.
        _shadow->Use();
        glUniformMatrix4fv(_shadow->Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
        glUniform3fv(_shadow->Uniform("uLightDirection"), 1, glm::value_ptr(lightDirection));
        glUniform1f(_shadow->Uniform("uPlaneHeight"), settings.shadowPlaneHeight);
        glUniform4fv(_shadow->Uniform("uShadowColor"), 1, glm::value_ptr(settings.shadowColor));
        // A mesh flattened onto the plane can show either winding, so both sides are drawn.
        glDisable(GL_CULL_FACE);
        glDepthMask(GL_FALSE);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glEnable(GL_STENCIL_TEST);
        glStencilFunc(GL_EQUAL, 0, 0xFF);
        // The first fragment to pass finds 0 and raises it to 1, so later ones at that pixel fail
        // the test. A fragment hidden behind something leaves the stencil unchanged and marks
        // nothing.
        glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(-2.0f, -2.0f);
        DrawBatches(_list.shadows, true);
        glDisable(GL_POLYGON_OFFSET_FILL);
        glDisable(GL_STENCIL_TEST);

        // Transparent surfaces, in the list's order, over everything opaque.
        _lit->Use();
        DrawBatches(_list.transparent, false);
        // Effects, then labels over them (a gate's number stays readable through a burst).
        _particles->Render(viewProjection, eye, *_cache, _stats);
        _stats.drawCalls += _text->Draw(
            viewProjection, {view.cameraPosition, eye.GetRight(), eye.GetUp(), view.cameraForward});
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    if (_overlay) {
        // Runs even without cameras, with the scissor still set to the viewport, and returns the
        // number of draw calls it made.
        _stats.drawCalls += _overlay(viewport);
    }
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}

void Renderer::DrawSky(float horizon) {
    const RenderSettingsValues& settings = RenderSettings::Get();
    // With the gradient off both ends take the fog colour, giving a flat background that matches
    // the fog.
    const Color top = settings.skyGradient ? settings.skyTopColor : settings.fogColor;
    const Color bottom = settings.skyGradient ? settings.skyBottomColor : settings.fogColor;
    _sky->Use();
    glUniform3fv(_sky->Uniform("uSkyTop"), 1, glm::value_ptr(Vector3(top)));
    glUniform3fv(_sky->Uniform("uSkyBottom"), 1, glm::value_ptr(Vector3(bottom)));
    glUniform1f(_sky->Uniform("uHorizon"), horizon);
    glDisable(GL_DEPTH_TEST);
    // The sky writes no depth and ignores what is there, so everything drawn later covers it.
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(_emptyVertexArray);
    // No attributes are supplied: the vertex shader makes the three positions itself, but a vertex
    // array must still be bound.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++_stats.drawCalls;
    glDepthMask(GL_TRUE);
}

void Renderer::ApplyMaterial(const Material& material) {
    const GLuint texture = _cache->Texture(material.GetMainTexture());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Texture name 0 means the material has none to sample, and this tells the shader so.
    glUniform1f(_lit->Uniform("uUseTexture"), texture != 0 ? 1.0f : 0.0f);
    glUniform4f(_lit->Uniform("uMainTexST"), material.mainTextureScale.x, material.mainTextureScale.y,
                material.mainTextureOffset.x, material.mainTextureOffset.y);
    glUniform1f(_lit->Uniform("uLit"), material.lit ? 1.0f : 0.0f);
    SetCull(material.cull);
    // An opaque material leaves blending and depth writes as they are. The opaque pass relies on
    // Render having set them, so opaque and transparent materials must not be mixed in one list.
    if (material.renderMode == RenderMode::Transparent) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
    }
}

// Aims the instance attributes at a batch's first entry in the shared buffer. The pointers are
// stored in the bound vertex array, so the mesh's own must be bound before the call. Column 2 of
// the model matrix, for example, starts 32 bytes into the entry.
void Renderer::PointInstances(uint32_t firstInstance) const {
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    const size_t base = static_cast<size_t>(firstInstance) * sizeof(InstanceData);
    for (GLuint column = 0; column < 4; ++column) {
        glVertexAttribPointer(FIRST_INSTANCE_LOCATION + column, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                              reinterpret_cast<const void*>(base + column * sizeof(Vector4)));
    }
    glVertexAttribPointer(FIRST_INSTANCE_LOCATION + 4, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                          reinterpret_cast<const void*>(base + offsetof(InstanceData, color)));
    glVertexAttribPointer(FIRST_INSTANCE_LOCATION + 5, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                          reinterpret_cast<const void*>(base + offsetof(InstanceData, uvOffset)));
}

void Renderer::DrawBatches(const std::vector<DrawBatch>& batches, bool shadows) {
    // Starts empty on each call, so the first batch of a lit pass applies its material in full;
    // this restores the culling that the shadow pass turned off. Later batches with the same
    // material skip the work.
    const Material* applied = nullptr;
    for (const DrawBatch& batch : batches) {
        const GpuMesh& gpu = _cache->Mesh(batch.mesh, _stats.meshUploads);
        // A mesh without indices draws nothing and is not counted.
        if (gpu.indexCount == 0) {
            continue;
        }
        if (!shadows && batch.material != applied) {
            ApplyMaterial(*batch.material);
            applied = batch.material;
        }
        glBindVertexArray(gpu.vertexArray);
        if (_builder.perRendererBatches) {
            // The naive path being measured against: per-draw constant attributes, no instancing.
            for (GLuint location = FIRST_INSTANCE_LOCATION; location <= FIRST_INSTANCE_LOCATION + 5;
                 ++location) {
                // With its array disabled an attribute takes the constant set below. Only the
                // batch's first instance is drawn, so batches on this path must hold one each.
                glDisableVertexAttribArray(location);
            }
            const InstanceData& instance = _list.instances[batch.firstInstance];
            for (GLuint column = 0; column < 4; ++column) {
                glVertexAttrib4fv(FIRST_INSTANCE_LOCATION + column,
                                  glm::value_ptr(instance.model[static_cast<int>(column)]));
            }
            glVertexAttrib4fv(FIRST_INSTANCE_LOCATION + 4, glm::value_ptr(instance.color));
            glVertexAttrib4fv(FIRST_INSTANCE_LOCATION + 5, glm::value_ptr(instance.uvOffset));
            glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
            for (GLuint location = FIRST_INSTANCE_LOCATION; location <= FIRST_INSTANCE_LOCATION + 5;
                 ++location) {
                // The enabled state belongs to the vertex array, which is reused, so it is put
                // back for instanced drawing.
                glEnableVertexAttribArray(location);
            }
        } else {
            PointInstances(batch.firstInstance);
            glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr,
                                    static_cast<GLsizei>(batch.instanceCount));
        }
        ++_stats.drawCalls;
        _stats.instances += static_cast<int>(batch.instanceCount);
        if (shadows) {
            ++_stats.shadowDrawCalls;
        }
    }
}

} // namespace Engine
