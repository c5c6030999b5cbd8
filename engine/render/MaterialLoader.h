#pragma once
// MaterialLoader: reads a material asset (`material:<path>`, materials/<path>.json):
//
//     {"color": "#FFD040FF", "mainTexture": "texture:props/road", "mainTextureOffset": [0, 0],
//      "mainTextureScale": [1, 1], "renderMode": "Opaque", "cull": "Back", "lit": true,
//      "colors": {"_EmissionColor": "#000000FF"}, "floats": {"_Glossiness": 0.2}}
//
// Every member is optional (a white, opaque, lit material). `renderMode` is "Opaque" or
// "Transparent", `cull` "Back", "Front" or "Off". Problems are reported at their JSON pointer and
// the material keeps its default for that member. Textures load through the art library.
#include "engine/assets/Diagnostics.h"
#include "engine/render/Material.h"

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace Engine {

class ArtLibrary;

class MaterialLoader {
public:
    static Material Read(const nlohmann::json& document, const std::string& file, ArtLibrary& art,
                         Diagnostics& diagnostics);
};

} // namespace Engine
