#pragma once
// InterfaceArtBaker: the generated interface pictures, as `textures/ui/<name>.png` (ids
// `sprite:ui/<name>`), drawn from distance functions so edges are smooth at any size:
//
//   panel        96 x 96 white rounded panel, nine-slice border 40 (tint it with the image colour)
//   button       96 x 112 white rounded button with a darker lip, nine-slice border 44
//   circle       128 x 128 white disc
//   bar_back     64 x 32 rounded bar, white, nine-slice border 16 (tint dark)
//   bar_fill     64 x 32 rounded bar with a light top band, nine-slice border 16
//   coin, key_on, key_off, star_filled, star_empty, lock, video_badge, gift, chest, suitcase
//                128 x 128 icons in their own colours
//   app_icon     256 x 256 the desktop icon (installed beside the game, not used in game)
//
// and one effect picture, `textures/fx/coin.png` (`texture:fx/coin`): the 128 x 128 coin face of
// a coin burst's particles (material:fx/coin).
//
// Skin previews are not baked: they are rendered from the figure meshes at run time.
namespace Baker {

class ArtWriter;

class InterfaceArtBaker {
public:
    static void Bake(ArtWriter& writer);
};

} // namespace Baker
