/*
 * Turns the batches that canvases build on the CPU into OpenGL draw calls. The constructor makes
 * one program, one vertex array and one buffer shared by every canvas, plus a white texel for
 * plain colour; Attach hooks Draw into a renderer's overlay. Draw drops stale textures and sets
 * the GL state once, then DrawCanvas uploads each canvas's vertices and issues one draw per batch.
 * TextureOf finds or uploads the texture, cached between frames: pictures by image address with a
 * weak owner, glyph pages by index with a version.
 */
#include "engine/ui/UiRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/GpuProgram.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiScreen.h"
#include "engine/ui/UiVertex.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <cstddef>

namespace Engine {

namespace {

// The attribute locations must match the Attribute calls in the constructor. `local` varies across
// a shape, so the fragment shader can measure each pixel's distance to the rounded edge.
const char* const UI_VERTEX = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec2 aHalfSize;
layout(location = 5) in float aRadius;
layout(location = 6) in float aTextured;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
out vec2 vHalfSize;
out float vRadius;
out float vTextured;
void main() {
    vUv = aUv;
    vTextured = aTextured;
    vColor = aColor;
    vLocal = aLocal;
    vHalfSize = aHalfSize;
    vRadius = aRadius;
    gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

// Rounded rectangles by their signed distance, with a one-pixel smooth edge.
const char* const UI_FRAGMENT = R"(
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
in vec2 vHalfSize;
in float vRadius;
in float vTextured;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    vec4 color = vColor * mix(vec4(1.0), texture(uTexture, vUv), vTextured);
    if (vRadius > 0.0) {
        float radius = min(vRadius, min(vHalfSize.x, vHalfSize.y));
        vec2 q = abs(vLocal) - (vHalfSize - vec2(radius));
        float distance = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
        float width = max(fwidth(distance), 1e-4);
        color.a *= clamp(0.5 - distance / width, 0.0, 1.0);
    }
    fragColor = color;
}
)";

// The stride is the whole interleaved UiVertex and `offset` is in bytes from its start. The vertex
// array and the vertex buffer must both be bound before the call.
void Attribute(GLuint location, GLint components, size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<const void*>(offset));
}

} // namespace

UiRenderer::UiRenderer() : _program(std::make_unique<GpuProgram>(UI_VERTEX, UI_FRAGMENT, "interface")) {
    glGenVertexArrays(1, &_vertexArray);
    glGenBuffers(1, &_vertexBuffer);
    glBindVertexArray(_vertexArray);
    // glVertexAttribPointer records the buffer bound at that moment, so this bind has to precede
    // the Attribute calls; later, binding the vertex array alone restores the layout.
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    Attribute(0, 2, offsetof(UiVertex, position));
    Attribute(1, 2, offsetof(UiVertex, uv));
    Attribute(2, 4, offsetof(UiVertex, color));
    Attribute(3, 2, offsetof(UiVertex, local));
    Attribute(4, 2, offsetof(UiVertex, halfSize));
    Attribute(5, 1, offsetof(UiVertex, radius));
    Attribute(6, 1, offsetof(UiVertex, textured));
    glBindVertexArray(0);
    Image white;
    white.width = 1;
    white.height = 1;
    white.rgba = {255, 255, 255, 255};
    _white = Upload(white, 0);
}

UiRenderer::~UiRenderer() {
    if (_attached != nullptr) {
        // The overlay callback captures `this`, so it is replaced by an empty one before the GL
        // objects go.
        _attached->SetOverlay({});
    }
    for (const auto& [image, entry] : _textures) {
        glDeleteTextures(1, &entry.texture);
    }
    for (const PageEntry& page : _pages) {
        // A page that was never drawn still holds texture 0, which glDeleteTextures ignores.
        glDeleteTextures(1, &page.texture);
    }
    glDeleteTextures(1, &_white);
    glDeleteBuffers(1, &_vertexBuffer);
    glDeleteVertexArrays(1, &_vertexArray);
}

bool UiRenderer::IsReady() const {
    return _program->IsValid();
}

void UiRenderer::Attach(Renderer& renderer) {
    _attached = &renderer;
    renderer.SetOverlay([this](const Viewport& viewport) { return Draw(viewport); });
}

int UiRenderer::Draw(const Viewport& viewport) {
    _drawCalls = 0;
    // Returning here leaves the count at 0, and keeps a zero height out of the aspect division in
    // DrawCanvas.
    if (!IsReady() || viewport.width <= 0 || viewport.height <= 0) {
        return 0;
    }
    // Forget the GPU copies of pictures nobody holds any more.
    for (auto it = _textures.begin(); it != _textures.end();) {
        // The map key is a bare address that a new image could reuse, so the weak owner, not the
        // key, tells whether the picture still lives.
        if (it->second.owner.expired()) {
            glDeleteTextures(1, &it->second.texture);
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_STENCIL_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Alpha gets its own source factor, ONE, so that coverage adds up: alpha 0.5 over an opaque
    // 1.0 gives 0.5 + 1.0 × 0.5 = 1.0, while SRC_ALPHA would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_SCISSOR_TEST);
    _program->Use();
    glUniform1i(_program->Uniform("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(_vertexArray);
    for (Canvas* canvas : Canvas::InDrawOrder()) {
        DrawCanvas(*canvas, viewport);
    }
    glBindVertexArray(0);
    // The last batch may have left a narrow mask box and the scissor test stays enabled, so the
    // box is widened to the viewport again.
    glScissor(viewport.x, viewport.y, viewport.width, viewport.height);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    return _drawCalls;
}

void UiRenderer::DrawCanvas(Canvas& canvas, const Viewport& viewport) {
    canvas.UpdateBatches();
    const std::vector<UiVertex>& vertices = canvas.GetVertices();
    if (vertices.empty()) {
        return;
    }
    Matrix4x4 projection{1.0f};
    const Vector2 screen = Vector2(UiScreen::Size());
    if (canvas.IsScreenSpace()) {
        // Vertices are in screen pixels here: on a 1080-wide screen x = 0 maps to the left edge,
        // 540 to the middle and 1080 to the right edge.
        projection = glm::ortho(0.0f, screen.x, 0.0f, screen.y, -1.0f, 1.0f);
    } else {
        const Camera* camera = Camera::Main();
        if (camera == nullptr) {
            return;
        }
        const float aspect = static_cast<float>(viewport.width) / static_cast<float>(viewport.height);
        // Read right to left: canvas to world, world to view, view to clip space.
        projection = camera->GetProjectionMatrix(aspect) * camera->GetViewMatrix() * canvas.GetWorldMatrix();
    }
    glUniformMatrix4fv(_program->Uniform("uProjection"), 1, GL_FALSE, glm::value_ptr(projection));
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    const size_t bytes = vertices.size() * sizeof(UiVertex);
    // Doubling spares a reallocation each time the interface grows a little: 10,000 bytes reserve
    // 20,000, and the buffer never shrinks. Each canvas overwrites it from offset 0, after the
    // draws of the canvas before have been issued.
    if (bytes > _bufferCapacity) {
        _bufferCapacity = bytes * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_bufferCapacity), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices.data());
    // Screen pixels of the interface to pixels of the viewport (they match unless the
    // platform's screen and the viewport disagree).
    const Vector2 toViewport =
        Vector2(static_cast<float>(viewport.width), static_cast<float>(viewport.height)) / screen;
    for (const UiBatch& batch : canvas.GetBatches()) {
        // With a viewport half the screen's size, a clip at x 100 and 301 wide becomes x 50 and
        // width 151 (150.5 rounded). Batches of world-space canvases draw unclipped, over the
        // whole viewport.
        if (batch.clipped && canvas.IsScreenSpace()) {
            glScissor(viewport.x + static_cast<GLint>(batch.clip.x * toViewport.x),
                      viewport.y + static_cast<GLint>(batch.clip.y * toViewport.y),
                      static_cast<GLsizei>(batch.clip.width * toViewport.x + 0.5f),
                      static_cast<GLsizei>(batch.clip.height * toViewport.y + 0.5f));
        } else {
            glScissor(viewport.x, viewport.y, viewport.width, viewport.height);
        }
        glBindTexture(GL_TEXTURE_2D, TextureOf(batch));
        glDrawArrays(GL_TRIANGLES, batch.firstVertex, batch.vertexCount);
        ++_drawCalls;
    }
}

// An atlas page takes precedence over the batch's picture. Where neither can be used the white
// texture is returned, so the caller can bind the result unconditionally.
GLuint UiRenderer::TextureOf(const UiBatch& batch) {
    if (batch.atlasPage >= 0) {
        if (!FontLibrary::HasCurrent()) {
            return _white;
        }
        const GlyphAtlas& atlas = FontLibrary::Current().Atlas();
        if (batch.atlasPage >= atlas.PageCount()) {
            return _white;
        }
        // Grows with the atlas and keeps existing entries; new ones start with texture 0 and are
        // uploaded when first drawn.
        if (_pages.size() < static_cast<size_t>(atlas.PageCount())) {
            _pages.resize(static_cast<size_t>(atlas.PageCount()));
        }
        PageEntry& page = _pages[static_cast<size_t>(batch.atlasPage)];
        const uint64_t version = atlas.PageVersion(batch.atlasPage);
        // A changed version uploads the whole page again into the same texture name.
        if (page.texture == 0 || page.version != version) {
            page.texture = Upload(atlas.PageImage(batch.atlasPage), page.texture);
            page.version = version;
        }
        return page.texture;
    }
    if (batch.texture == nullptr || !batch.texture->IsValid()) { // plain colour only, or a broken picture
        return _white;
    }
    TextureEntry& entry = _textures[batch.texture.get()];
    // A new entry has texture 0. An expired owner means another image now sits at the old address,
    // so its pixels replace the old ones under the same name. A picture that stays alive is
    // uploaded once.
    if (entry.texture == 0 || entry.owner.expired()) {
        entry.owner = batch.texture;
        entry.texture = Upload(*batch.texture, entry.texture);
    }
    return entry.texture;
}

// Passing 0 creates a texture; passing an existing name replaces its contents, size included. It
// leaves the texture bound.
GLuint UiRenderer::Upload(const Image& image, GLuint texture) {
    if (texture == 0) {
        glGenTextures(1, &texture);
    }
    glBindTexture(GL_TEXTURE_2D, texture);
    // Unpack alignment is context-wide state, so it is set here to read the rows as tightly packed
    // whatever other code left behind.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.rgba.data());
    // Only level 0 is uploaded, and GL's default minifying filter needs mipmaps; without this line
    // the texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

} // namespace Engine
