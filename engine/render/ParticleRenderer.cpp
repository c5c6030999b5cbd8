/*
 * Uploads the draw list of one camera and draws it with one instanced call per batch. The
 * constructor sets up a vertex array with a fixed corner buffer and three per-instance attributes,
 * whose pointers Render sets anew for each batch. Render rebuilds the list, grows the instance
 * buffer when needed, fills it in one upload and then walks the batches in list order, since
 * blending depends on that order.
 */
#include "engine/render/ParticleRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/GpuProgram.h"
#include "engine/render/GpuResourceCache.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleShaderSources.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderStats.h"

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace Engine {

namespace {

// The shader reads centre and size as one vec4.
static_assert(offsetof(ParticleInstance, size) == offsetof(ParticleInstance, position) + sizeof(Vector3));

} // namespace

ParticleRenderer::ParticleRenderer()
    : _program(std::make_unique<GpuProgram>(ShaderSources::PARTICLE_VERTEX, ShaderSources::PARTICLE_FRAGMENT,
                                            "particles")),
      _softDisc(MakeSoftDisc(64)) {
    // Two triangles as a strip: (-½, -½), (½, -½), (-½, ½), (½, ½), front faces either way.
    const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
    glGenVertexArrays(1, &_vertexArray);
    glGenBuffers(1, &_cornerBuffer);
    glGenBuffers(1, &_instanceBuffer);
    glBindVertexArray(_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _cornerBuffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    // The pointer keeps the buffer bound at this moment, so the corner buffer has to be bound here
    // and the instance buffer only afterwards.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    for (GLuint location = 1; location <= 3; ++location) {
        glEnableVertexAttribArray(location);
        // A divisor of 1 moves the attribute on once per instance, so the four corners of a square
        // read the same particle.
        glVertexAttribDivisor(location, 1);
    }
    glBindVertexArray(0);
}

ParticleRenderer::~ParticleRenderer() {
    glDeleteBuffers(1, &_instanceBuffer);
    glDeleteBuffers(1, &_cornerBuffer);
    glDeleteVertexArrays(1, &_vertexArray);
}

bool ParticleRenderer::IsReady() const {
    return _program->IsValid();
}

std::shared_ptr<const Image> ParticleRenderer::MakeSoftDisc(int size) {
    auto image = std::make_shared<Image>();
    image->width = size;
    image->height = size;
    image->rgba.resize(static_cast<size_t>(size) * static_cast<size_t>(size) * 4);
    const float half = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Measured from the pixel's centre, so the disc is symmetric: at size 64, columns 0
            // and 63 give -0.984 and 0.984.
            const float dx = (static_cast<float>(x) + 0.5f - half) / half;
            const float dy = (static_cast<float>(y) + 0.5f - half) / half;
            const float d = std::min(std::sqrt(dx * dx + dy * dy), 1.0f);
            // Full in the middle, smooth to nothing at the rim.
            const float t = std::clamp((1.0f - d) / 0.5f, 0.0f, 1.0f);
            // Opaque up to half the radius, then a smooth step down. At d = 0.75, t is 0.5 and
            // alpha is 0.5, stored as 128.
            const float alpha = t * t * (3.0f - 2.0f * t);
            uint8_t* pixel =
                &image->rgba[(static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) *
                             4];
            // White even where alpha is 0, so filtering between pixels cannot darken the rim.
            pixel[0] = pixel[1] = pixel[2] = 255;
            pixel[3] = static_cast<uint8_t>(std::lround(alpha * 255.0f));
        }
    }
    return image;
}

void ParticleRenderer::Render(const Matrix4x4& viewProjection, const Transform& eye, GpuResourceCache& cache,
                              RenderStats& stats) {
    // Built before the readiness check, so LastDrawList is current even when the shader failed.
    // The return below comes before any GL state is changed.
    _builder.Build(ParticleSystem::Enabled(), eye.GetPosition(), eye.GetForward(), _list);
    if (_list.batches.empty() || !IsReady()) {
        return;
    }
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    const size_t bytes = _list.instances.size() * sizeof(ParticleInstance);
    if (bytes > _instanceCapacity) {
        // Twice the need is reserved: a frame of 1000 particles leaves room for 2000 before the
        // storage is allocated again.
        _instanceCapacity = bytes * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_instanceCapacity), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), _list.instances.data());

    // Taken from the rotation alone, so a scaled eye object does not change particle sizes. All
    // squares share these axes and lie parallel to the screen.
    const Vector3 right = eye.GetRotation() * Vector3(1.0f, 0.0f, 0.0f);
    const Vector3 up = eye.GetRotation() * Vector3(0.0f, 1.0f, 0.0f);
    _program->Use();
    glUniformMatrix4fv(_program->Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(_program->Uniform("uCameraRight"), 1, glm::value_ptr(right));
    glUniform3fv(_program->Uniform("uCameraUp"), 1, glm::value_ptr(up));
    glUniform1i(_program->Uniform("uMainTex"), 0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Particles are tested against the scene's depth but write none, otherwise a near square's
    // transparent corners would hide particles drawn after it.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(_vertexArray);
    glActiveTexture(GL_TEXTURE0);
    for (const ParticleBatch& batch : _list.batches) {
        const std::shared_ptr<const Image>& image =
            batch.material != nullptr ? batch.material->GetMainTexture() : _softDisc;
        const GLuint texture = cache.Texture(image);
        glBindTexture(GL_TEXTURE_2D, texture);
        // With texture 0 the shader skips the sample, and the particle is a plain coloured square.
        glUniform1f(_program->Uniform("uUseTexture"), texture != 0 ? 1.0f : 0.0f);
        const Color tint = batch.material != nullptr ? batch.material->GetColor() : Color(1.0f);
        glUniform4fv(_program->Uniform("uTint"), 1, glm::value_ptr(tint));

        // GL 3.3 and ES 3.0 have no draw call with a first instance, so the attribute pointers
        // start at the batch instead: for firstInstance 100, 100 strides into the buffer. They
        // refer to the buffer bound to GL_ARRAY_BUFFER, which must still be the instance buffer.
        const size_t base = static_cast<size_t>(batch.firstInstance) * sizeof(ParticleInstance);
        const auto at = [base](size_t offset) { return reinterpret_cast<const void*>(base + offset); };
        constexpr GLsizei STRIDE = sizeof(ParticleInstance);
        glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, STRIDE, at(offsetof(ParticleInstance, position)));
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, STRIDE, at(offsetof(ParticleInstance, color)));
        glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, STRIDE, at(offsetof(ParticleInstance, rotation)));
        glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(batch.instanceCount));
        ++stats.drawCalls;
    }
    glBindVertexArray(0);
    // Depth writes must be back on before the next depth clear, which the mask would otherwise
    // block.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

} // namespace Engine
