#pragma once
// FigureBaker: the crowd figures, one set of posed meshes per skin and clip frame, and one
// AssetMeshAnimation data asset per skin naming them.
//
// A figure is about 1 unit tall, feet on y = 0 (every frame is set down so its lowest point
// touches the ground), faces +Z, and is built of shaped parts: legs and shoes, pelvis, torso,
// arms and hands, a round head with eyes and a nose on its +Z side, and the skin's own pieces
// (helmet, hat, crown, antenna, backpack, shield...). Body parts are white so that a material
// colour tints the crowd; faces, shoes and the skin's pieces keep their colours. 200 to 400
// triangles a frame.
//
// Files: meshes/figures/<Skin>/<clip>_<variant>_<frame>.gltf (frames two digits from 00) and
// figures/<Skin>.json ({"type": "AssetMeshAnimation", "meshsIdle": [{"meshs": [ids]}], ...}).
// Clips: idle (a, 6 frames), run (a and b, 8 frames each), attack (a, 6), dance (a, 8), fall (a, 6).
#include "ArtWriter.h"

#include <span>
#include <string>
#include <string_view>

namespace Baker {

class FigureBaker {
public:
    /// The skins baked, "Default" first.
    static std::span<const std::string_view> Skins();
    /// One frame of a skin's clip (clip "run", variant 0 = "a", frame 0..).
    static Engine::Mesh Frame(const std::string& skin, const std::string& clip, int variant, int frame);
    /// Writes every skin's frames and data asset.
    static void Bake(ArtWriter& writer);
};

} // namespace Baker
