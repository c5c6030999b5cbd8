#pragma once
// UiImage ("Image" in data): draws a sprite, or a plain colour without one, in its rectangle.
// (Named UiImage in code because Engine::Image is the pixel buffer of engine/render.)
//
// Types: Simple stretches the picture over the rectangle (with `preserveAspect`, fits it inside,
// centred); Sliced keeps the `border` (left, bottom, right, top, in sprite pixels, times
// `borderScale` canvas units per pixel) unstretched and stretches the middle — nine-slice
// panels; borders larger than the rectangle shrink to fit. Filled draws `fillAmount` (0..1) of
// the picture: Horizontal from the left (`fillOrigin` 0) or right (1), Vertical from the bottom
// (0) or top (1), Radial360 around the centre starting at the bottom (0), right (1), top (2) or
// left (3), clockwise unless `fillClockwise` is off.
// `cornerRadius` (canvas units) rounds the corners of the whole rectangle with a smooth edge, so
// plain-colour panels, buttons and circles need no picture.
// In template data the image's type is the field "imageType" ("type" names the component).
// Fields changed from code need SetX or MarkGeometryDirty() to show. Main thread only.
#include "engine/core/EnumNames.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace Engine {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class UiImage : public Graphic {
public:
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;
    /// Nine-slice borders in sprite pixels: left, bottom, right, top.
    Vector4 border{0.0f};
    /// Canvas units per sprite pixel of the borders.
    float borderScale = 1.0f;
    float cornerRadius = 0.0f;

    const Sprite& GetSprite() const { return _sprite; }
    void SetSprite(const Sprite& sprite);
    float GetFillAmount() const { return _fillAmount; }
    /// Clamped to 0..1.
    void SetFillAmount(float amount);

    std::shared_ptr<const Image> GetTexture() const override { return _sprite.texture; }

    static void Reflect(TypeBuilder<UiImage>& type);

protected:
    void BuildGeometry(std::vector<UiVertex>& out, const UiRect& rect, const Color& color) override;

private:
    void BuildSimple(std::vector<UiVertex>& out, const UiRect& rect, const Color& color) const;
    void BuildSliced(std::vector<UiVertex>& out, const UiRect& rect, const Color& color) const;
    void BuildLinearFill(std::vector<UiVertex>& out, const UiRect& rect, const Color& color) const;
    void BuildRadialFill(std::vector<UiVertex>& out, const UiRect& rect, const Color& color) const;

    Sprite _sprite;
    float _fillAmount = 1.0f;
};

} // namespace Engine

VORNLY_ENUM_NAMES(Engine::ImageType, {"Simple", Engine::ImageType::Simple},
                  {"Sliced", Engine::ImageType::Sliced}, {"Filled", Engine::ImageType::Filled});
VORNLY_ENUM_NAMES(Engine::FillMethod, {"Horizontal", Engine::FillMethod::Horizontal},
                  {"Vertical", Engine::FillMethod::Vertical}, {"Radial360", Engine::FillMethod::Radial360});
