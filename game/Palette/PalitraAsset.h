#pragma once
// PalitraAsset: one colour theme, a designer data asset (`"type": "PalitraAsset"`,
// data:palettes/<name>). String keys map to materials, sprites, font assets, scenery templates and
// colours; the theme also carries the sky (`_skyBox`) and the planar shadows' colour.
//
// Keys are exact and case-sensitive; the first entry with a key wins. A missing key gives none
// (an empty materials list, an unset id, a null template) or, for colours, opaque white.
//
// The sky material is read by its colours: "_SkyTopColor" and "_SkyBottomColor" are the sky
// gradient, "_FogColor" the distance fog (a material without them leaves the scene's value).
// Shared by every holder of its id; read-only after loading. Main thread only.
#include "engine/assets/AssetKind.h"
#include "engine/assets/DataAsset.h"
#include "engine/assets/ReflectedData.h"
#include "engine/assets/TemplateRef.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/Material.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class AssetDatabase;
}

namespace Tavrel::Palitra {

using Materials = std::vector<std::shared_ptr<Engine::Material>>;
using SpriteId = Engine::AssetRef<Engine::AssetKind::Sprite>;
using FontId = Engine::AssetRef<Engine::AssetKind::Font>;
using EnvTemplate = Engine::TemplateRef<Engine::GameObject>;

struct PalitraMaterial {
    std::string _key;
    Materials _materials; // for a renderer, in slot order
    static void Reflect(Engine::TypeBuilder<PalitraMaterial>& type) {
        type.Field("_key", &PalitraMaterial::_key).Field("_materials", &PalitraMaterial::_materials);
    }
};

struct PalitraImage {
    std::string _key;
    SpriteId _sprite; // for an interface image
    static void Reflect(Engine::TypeBuilder<PalitraImage>& type) {
        type.Field("_key", &PalitraImage::_key).Field("_sprite", &PalitraImage::_sprite);
    }
};

struct PalitraText {
    std::string _key;
    FontId _fontText; // for a 3D text label
    static void Reflect(Engine::TypeBuilder<PalitraText>& type) {
        type.Field("_key", &PalitraText::_key).Field("_fontText", &PalitraText::_fontText);
    }
};

struct PalitraEnv {
    std::string _key;
    EnvTemplate _pref; // scenery
    static void Reflect(Engine::TypeBuilder<PalitraEnv>& type) {
        type.Field("_key", &PalitraEnv::_key).Field("_pref", &PalitraEnv::_pref);
    }
};

struct PalitraColor {
    std::string _key;
    Engine::Color _color{1.0f};
    static void Reflect(Engine::TypeBuilder<PalitraColor>& type) {
        type.Field("_key", &PalitraColor::_key).Field("_color", &PalitraColor::_color);
    }
};

class PalitraAsset : public Engine::DataAsset {
public:
    std::vector<PalitraMaterial> _palitras;
    std::vector<PalitraImage> _palitrasSprite;
    std::vector<PalitraText> _palitrasText;
    std::vector<PalitraEnv> _envirovments;
    std::vector<PalitraColor> _palitrasColor;
    std::shared_ptr<Engine::Material> _skyBox;          // the sky and fog colours (see above); may be null
    Engine::Color colorShadow{0.0f, 0.0f, 0.0f, 0.35f}; // "_ShadowColor"

    /// The first entry's value for `key`, or none.
    Materials GetMaterial(std::string_view key) const;
    SpriteId GetSprite(std::string_view key) const;
    FontId GetFontText(std::string_view key) const;
    EnvTemplate GetEnvirovments(std::string_view key) const;
    /// The first entry's colour for `key`, or opaque white.
    Engine::Color GetColor(std::string_view key) const;

    static void Reflect(Engine::TypeBuilder<PalitraAsset>& type) {
        type.Field("_palitras", &PalitraAsset::_palitras)
            .Field("_palitrasSprite", &PalitraAsset::_palitrasSprite)
            .Field("_palitrasText", &PalitraAsset::_palitrasText)
            .Field("_envirovments", &PalitraAsset::_envirovments)
            .Field("_palitrasColor", &PalitraAsset::_palitrasColor)
            .Field("_skyBox", &PalitraAsset::_skyBox)
            .Field("colorShadow", &PalitraAsset::colorShadow);
    }

    /// Registers the record with `assets` under "PalitraAsset".
    static void Register(Engine::AssetDatabase& assets);
};

} // namespace Tavrel::Palitra
