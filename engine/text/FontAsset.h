#pragma once
// FontAsset: a font as designers name it (`data:text/Default`): its faces in fallback order.
//
//     {"type": "FontAsset",
//      "faces": ["font:truetype/dejavu/DejaVuSans", "font:truetype/wqy/wqy-microhei"]}
//
// Each character is drawn with the first face that has it, so the Latin face comes first and the
// CJK and icon faces after it. Face ids are `font:` ids resolved by the FontLibrary (asset roots
// first, then the system font folders); a collection's face other than the first is written
// `font:path#index`. Shared, read-only after loading. Main thread only.
#include "engine/assets/DataAsset.h"
#include "engine/core/TypeBuilder.h"

#include <string>
#include <vector>

namespace Engine {

class AssetDatabase;

class FontAsset : public DataAsset {
public:
    /// Face ids in fallback order.
    std::vector<std::string> faces;

    static void Reflect(TypeBuilder<FontAsset>& type) { type.Field("faces", &FontAsset::faces); }

    /// Registers the record with `assets` under "FontAsset" (safe to call more than once).
    static void Register(AssetDatabase& assets);
};

} // namespace Engine
