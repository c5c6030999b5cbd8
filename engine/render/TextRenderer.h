#pragma once
// TextRenderer: draws the enabled labels (TextMesh) for one camera — the GPU half of the text
// path; TextBatchBuilder is the CPU half.
//
// Called by the Renderer after the opaque world and the transparent surfaces of each camera:
// depth tested against the world but not written, alpha blended, one draw call per atlas-page
// batch. Uploads an atlas page when its version differs from the one on the GPU. Draws nothing
// while no FontLibrary is current. Needs a current GL context for its whole life. Main thread
// only.
#include "engine/core/MathTypes.h"
#include "engine/text/TextBatchBuilder.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

class GlyphAtlas;
class GpuProgram;

class TextRenderer {
public:
    TextRenderer();
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    bool IsReady() const;
    /// Draws every enabled label as seen by `view`; returns the draw calls issued.
    int Draw(const Matrix4x4& viewProjection, const TextView& view);

    /// The last camera's vertices and batches (for tests).
    const TextDrawList& LastDrawList() const { return _list; }

private:
    struct PageTexture {
        unsigned texture = 0;
        uint64_t version = 0;
        int size = 0;
    };

    void UploadPages(const GlyphAtlas& atlas);

    std::unique_ptr<GpuProgram> _program;
    unsigned _vertexArray = 0;
    unsigned _vertexBuffer = 0;
    size_t _capacity = 0;
    std::vector<PageTexture> _pages;
    TextBatchBuilder _builder;
    TextDrawList _list;
};

} // namespace Engine
