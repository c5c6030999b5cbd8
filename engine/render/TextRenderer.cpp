/*
 * Turns the enabled labels into triangles and draws them with textures copied from the glyph
 * atlas. Draw has the builder fill a vertex and batch list, brings the page textures up to date,
 * streams the vertices into one buffer and issues a draw per batch. Page textures and the buffer
 * persist between calls, so unchanged pages cost no upload and the buffer is reallocated only when
 * it is too small. A batch's page number indexes the textures directly, which is why uploading
 * must come before drawing.
 */
#include "engine/render/TextRenderer.h"

#include "engine/render/GpuProgram.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/TextMesh.h"

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include <cstddef>

namespace Engine {
namespace {

// There is no model matrix: positions must already be in world space when they enter the vertex
// list.
const char* const TEXT_VERTEX = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// The atlas is white with coverage in alpha.
const char* const TEXT_FRAGMENT = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uAtlas;
out vec4 fragColor;
void main() {
    fragColor = vec4(vColor.rgb, vColor.a * texture(uAtlas, vUv).a);
}
)";

} // namespace

// The vertex array remembers the buffer and the layout, so Draw only has to bind it. Locations 0
// to 2 must match TEXT_VERTEX. The buffer has no storage until the first Draw that has vertices.
TextRenderer::TextRenderer() : _program(std::make_unique<GpuProgram>(TEXT_VERTEX, TEXT_FRAGMENT, "text")) {
    glGenVertexArrays(1, &_vertexArray);
    glGenBuffers(1, &_vertexBuffer);
    glBindVertexArray(_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    const auto stride = static_cast<GLsizei>(sizeof(TextVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(TextVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(TextVertex, uv)));
    glEnableVertexAttribArray(2);
    // Normalised bytes: 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(TextVertex, color)));
    glBindVertexArray(0);
}

// Deletes GL objects, so the context must still be current here.
TextRenderer::~TextRenderer() {
    for (const PageTexture& page : _pages) {
        glDeleteTextures(1, &page.texture);
    }
    glDeleteBuffers(1, &_vertexBuffer);
    glDeleteVertexArrays(1, &_vertexArray);
}

bool TextRenderer::IsReady() const {
    return _program->IsValid();
}

// Creates missing textures, then refreshes the pages whose version changed. Textures are only ever
// added, and entry i always mirrors atlas page i. A new entry starts at version 0 and size 0, so
// its first upload takes the allocating path.
void TextRenderer::UploadPages(const GlyphAtlas& atlas) {
    while (static_cast<int>(_pages.size()) < atlas.PageCount()) {
        PageTexture page;
        glGenTextures(1, &page.texture);
        glBindTexture(GL_TEXTURE_2D, page.texture);
        // The textures have no mipmaps; GL's default minifying filter expects them and would leave
        // the texture incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        _pages.push_back(page);
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (int i = 0; i < atlas.PageCount(); ++i) {
        PageTexture& page = _pages[static_cast<size_t>(i)];
        if (page.version == atlas.PageVersion(i)) {
            continue;
        }
        const Image& image = atlas.PageImage(i);
        glBindTexture(GL_TEXTURE_2D, page.texture);
        // Storage is allocated anew only when the width changes, otherwise the pixels are
        // overwritten in place. A page's height must therefore not change while its width stays
        // the same.
        if (page.size != image.width) {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         image.rgba.data());
            page.size = image.width;
        } else {
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE,
                            image.rgba.data());
        }
        page.version = atlas.PageVersion(i);
    }
}

// The list is emptied before the early returns, so LastDrawList shows nothing, not stale labels,
// when nothing is drawn.
int TextRenderer::Draw(const Matrix4x4& viewProjection, const TextView& view) {
    // Cleared, not replaced: the buffers keep their capacity from frame to frame.
    _list.vertices.clear();
    _list.batches.clear();
    _list.labels = 0;
    _list.layouts = 0;
    if (!IsReady() || !FontLibrary::HasCurrent() || TextMesh::Enabled().empty()) {
        return 0;
    }
    FontLibrary& fonts = FontLibrary::Current();
    _builder.Build(TextMesh::Enabled(), view, fonts, _list);
    if (_list.vertices.empty()) {
        return 0;
    }
    // Comes after Build so that pages changed while building are on the GPU before the batches
    // sample them.
    UploadPages(fonts.Atlas());

    glBindVertexArray(_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    const size_t bytes = _list.vertices.size() * sizeof(TextVertex);
    // Reserves double the need so that slowly growing text does not reallocate every frame: 3000
    // bytes reserve 6000, and a later 5000 fits. The buffer never shrinks.
    if (bytes > _capacity) {
        _capacity = bytes * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_capacity), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), _list.vertices.data());

    // The program must be in use before its uniforms are set, as glUniform calls act on the
    // current program.
    _program->Use();
    glUniformMatrix4fv(_program->Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform1i(_program->Uniform("uAtlas"), 0);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Labels are hidden by nearer geometry but leave the depth buffer alone, so the transparent
    // edges of a glyph's quad cannot block what is drawn behind it later.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    int drawCalls = 0;
    for (const TextBatch& batch : _list.batches) {
        glBindTexture(GL_TEXTURE_2D, _pages[static_cast<size_t>(batch.page)].texture);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(batch.firstVertex),
                     static_cast<GLsizei>(batch.vertexCount));
        ++drawCalls;
    }
    // Depth writes must come back on because clearing the depth buffer obeys this mask too.
    // Culling and the stencil test stay off.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    return drawCalls;
}

} // namespace Engine
