#pragma once
// Material: how a surface is drawn — named properties (`_Color`, `_MainTex` with its offset and
// scale, any float or colour a shader reads) and the render state (opaque or transparent, culling).
//
// Materials are shared by identity: every renderer that holds the same Material is batched with
// the others of the same mesh. A MeshRenderer's `sharedMaterial` is the asset itself (editing it
// changes every renderer that uses it); reading its `material` makes a copy for that renderer on
// first access (see MeshRenderer). Main thread only.
#include "engine/core/MathTypes.h"
#include "engine/render/Image.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

enum class RenderMode { Opaque, Transparent };
enum class CullMode { Off, Front, Back };

class Material {
public:
    Material() = default;
    explicit Material(std::string name) : _name(std::move(name)) {}

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    /// `_Color` (default white); multiplies the texture and the vertex colours.
    Color GetColor() const { return GetColor("_Color"); }
    void SetColor(const Color& color) { SetColor("_Color", color); }
    /// A named colour; an unknown name reads white.
    Color GetColor(std::string_view name) const;
    void SetColor(std::string_view name, const Color& color);
    /// A named float; an unknown name reads 0.
    float GetFloat(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    bool HasProperty(std::string_view name) const;

    /// `_MainTex`: the texture (null: plain colour), and its offset and scale in texture units.
    const std::shared_ptr<const Image>& GetMainTexture() const { return _mainTexture; }
    void SetMainTexture(std::shared_ptr<const Image> image) { _mainTexture = std::move(image); }
    Vector2 mainTextureOffset{0.0f, 0.0f};
    Vector2 mainTextureScale{1.0f, 1.0f};

    /// Transparent materials blend and are drawn after the opaque ones, back to front.
    RenderMode renderMode = RenderMode::Opaque;
    CullMode cull = CullMode::Back;
    /// False for unlit surfaces (sky planes, labels): no light, no BlinkFX.
    bool lit = true;

private:
    struct ColorProperty {
        std::string name;
        Color value;
    };
    struct FloatProperty {
        std::string name;
        float value;
    };

    std::string _name;
    std::vector<ColorProperty> _colors{{"_Color", Color(1.0f)}};
    std::vector<FloatProperty> _floats;
    std::shared_ptr<const Image> _mainTexture;
};

} // namespace Engine
