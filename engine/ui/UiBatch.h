#pragma once
// UiBatch: a run of a canvas's vertices drawn with one texture and one clip rectangle — one draw
// call. Screen-space canvases give positions and clips in screen pixels; world-space canvases in
// canvas units, placed by the canvas's world matrix.
#include "engine/render/Image.h"
#include "engine/ui/UiRect.h"

#include <memory>

namespace Engine {

struct UiBatch {
    /// The picture sampled; null with `atlasPage` -1: only plain colour so far (any texture).
    std::shared_ptr<const Image> texture;
    /// When 0 or more: the glyph atlas page to sample instead of `texture`.
    int atlasPage = -1;

    bool HasTexture() const { return texture != nullptr || atlasPage >= 0; }
    UiRect clip;
    bool clipped = false;
    int firstVertex = 0;
    int vertexCount = 0;
};

} // namespace Engine
