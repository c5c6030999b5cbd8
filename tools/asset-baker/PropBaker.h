#pragma once
// PropBaker: the track props and the boss, as meshes under meshes/props/ and meshes/boss/.
//
// Props (units are metres; +Z is down the track, +Y up; white parts take the material colour):
//   road_tile            7 wide (x -3.5..3.5), 10 long (z -5..5), top at y = 0, 0.5 thick, with
//                        white edge stripes
//   gate_frame           two posts 2.4 tall at x = +-1.7 and a top bar, standing on y = 0
//   gate_panel           the panel between them, 3.2 x 2 x 0.08, bottom at y = 0.2 (white: tinted)
//   gate_side_panel      a short panel 1.2 x 1.6 beside a gate, for its label, bottom at y = 0.4
//   finish_line          a 7 x 1 checker strip lying on y = 0 (a hair above it)
//   stair_step           7 wide, 0.4 high, 1.5 deep, bottom at y = 0, front edge at z = 0
//   boss_arena_floor     a round floor of radius 8, top at y = 0, with a raised rim
//   tower_column, tower_base, tower_window   column 3 tall (r 0.7) on y = 0; base 2.4 x 0.6 x 2.4;
//                        window 0.8 x 0.6 frame facing +Z
//   arrow                0.9 long along +Z (tip at +Z), centred at the origin
//   rotor_bar            a 6 long bar along X about a hub on the Y axis, centred at y = 0.4
//   saw_disc             an upright toothed disc of radius 1 facing +-X, centred at the origin
//   swatter_flap         a paddle on a 2 long handle hanging from the origin along -Y
//   hammer               a head on a 2.5 long handle hanging from the origin (the pivot) along -Y
//   thorns               a 2 x 2 plate of spikes on y = 0
//   pit_edge             a 7 x 0.6 rim strip, top at y = 0.1
//   ramp                 7 wide, 3 long (z -1.5..1.5), rising to 1 at +Z, bottom on y = 0
//   wall                 7 x 2 x 0.5 on y = 0
//   pressure_plate_up, pressure_plate_pressed   a 1.2 x 1.2 plate, raised 0.12 or 0.02
//   leader_banner        a pole 2.2 tall with a flag towards +X
//   bridge_planks        a wooden deck 7 wide (x -3.5..3.5), 10 long (z -5..5), top at y = 0 (edge
//                        boards stand 0.16 above it), beams beneath down to y = -0.5
//   lava_surface         the lava sea, LAVA_SURFACE_WIDTH x LAVA_SURFACE_LENGTH centred at the origin,
//                        top at y = 0, orange-red with dark crusts and hot spots (draw it unlit)
//   lava_pool            a 1 x 1 glowing lava patch on y = 0, to scale into a hole
//   road_slab            a plain 1 x 1 piece of road, top at y = 0, 0.5 thick, to scale (the road
//                        tile's colour, no stripes)
//   road_stripe          a white edge stripe 0.15 wide and 1 long lying on y = 0, to scale along z
//   hammer_frame         a gantry over the road: posts at x = +-4.1 and a beam whose bottom is at
//                        y = 3.55 (hang the hammer's pivot just under it)
// Boss (about 2.2 tall, faces +Z, each part its own mesh so an animator can move it; each mesh's
// origin is its joint):
//   body                 legs, torso and head, feet on y = 0; shoulders at (+-0.55, 1.6, 0), the
//                        head's centre at (0, 1.92, 0)
//   arm_left, arm_right  origin at the shoulder, hanging along -Y, the hand at (0, -0.75, 0)
//   weapon_club          origin at the grip (put it on the right hand); the head 1 below it
//   equipment, interchangeable per slot:
//     head slot (origin on the head's centre): helmet_horned, helmet_crown, helmet_spiked
//     shield slot (origin on the left hand, facing +-X): shield_round, shield_square
#include "ArtWriter.h"

namespace Baker {

class PropBaker {
public:
    /// Size of the lava sea (units).
    static constexpr float LAVA_SURFACE_WIDTH = 160.0f;
    static constexpr float LAVA_SURFACE_LENGTH = 400.0f;

    static void Bake(ArtWriter& writer);
};

} // namespace Baker
