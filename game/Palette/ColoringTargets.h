#pragma once
// What the interface colouring components colour: an interface image takes a sprite, a 3D text
// label a font asset, an interface text label a colour. The interface and text components
// implement these (they are built beside the palettes); a colouring component colours the first
// component on its own object that implements its kind.
#include "engine/assets/AssetId.h"
#include "engine/core/MathTypes.h"

namespace Tavrel::Palitra {

class ISpriteColoringTarget {
public:
    virtual ~ISpriteColoringTarget() = default;
    /// Shows the sprite `id` (kind sprite).
    virtual void SetSprite(const Engine::AssetId& id) = 0;
};

class IFontColoringTarget {
public:
    virtual ~IFontColoringTarget() = default;
    /// Draws with the font asset `id` (kind font).
    virtual void SetFont(const Engine::AssetId& id) = 0;
};

class IColorColoringTarget {
public:
    virtual ~IColorColoringTarget() = default;
    virtual void SetColor(const Engine::Color& color) = 0;
};

} // namespace Tavrel::Palitra
