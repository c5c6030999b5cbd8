/*
 * Puts a rendered picture of a mesh on the object's image, once. Update polls each frame until the
 * image, rectangle and mesh exist and layout has given the rectangle a size, then asks the
 * renderer and never asks again.
 */
#include "engine/ui/MeshPreview.h"

#include "engine/core/GameObject.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/PreviewRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"

#include <cmath>

namespace Engine {

namespace {

constexpr int SIZE_STEP = 16; // nearby sizes share a picture

int PictureSide(float pixels) {
    // The integer division rounds up to a multiple of SIZE_STEP: 100.2 becomes 101, then 116 / 16
    // = 7, giving 112, while 96 stays 96.
    return (static_cast<int>(std::ceil(pixels)) + SIZE_STEP - 1) / SIZE_STEP * SIZE_STEP;
}

} // namespace

void MeshPreview::Update() {
    if (_asked) {
        return;
    }
    UiImage* image = GetGameObject().GetComponent<UiImage>();
    const RectTransform* rect = GetGameObject().GetComponent<RectTransform>();
    if (image == nullptr || rect == nullptr || mesh == nullptr) {
        return;
    }
    const UiRect screen = rect->GetScreenRect();
    if (screen.width < 1.0f || screen.height < 1.0f) {
        return; // not laid out yet
    }
    // Set before rendering, so a null result is not retried every frame.
    _asked = true;
    std::shared_ptr<const Image> picture = PreviewRenderer::RenderWithCurrent(
        mesh, material, PictureSide(screen.width), PictureSide(screen.height));
    if (picture == nullptr) {
        return;
    }
    image->SetSprite({std::move(picture), "preview:" + GetGameObject().GetName()});
    image->SetColor(shownColor);
    if (GameObject* plain = placeholder.Get()) {
        plain->SetActive(false);
    }
}

void MeshPreview::Reflect(TypeBuilder<MeshPreview>& type) {
    type.Field("mesh", &MeshPreview::mesh)
        .Field("material", &MeshPreview::material)
        .Field("shownColor", &MeshPreview::shownColor)
        .Field("placeholder", &MeshPreview::placeholder);
}

} // namespace Engine
