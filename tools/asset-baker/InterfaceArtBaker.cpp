/*
 * Draws every interface picture as a stack of flat shapes on a canvas of its own and hands the
 * finished images to the writer. Coordinates are pixels with y growing downwards, and a rounded
 * box is given by centre, half-size and corner radius. Each Paint lands on top of the earlier
 * ones, so the order of calls is the depth order, and several pictures rely on a later shape to
 * hide the cut or overlapping end of an earlier one. The drawing functions share only the
 * constants below and use no randomness or clock. Bake is the single way in and decides the path
 * of each picture.
 */
#include "InterfaceArtBaker.h"

#include "ArtWriter.h"
#include "SdfPicture.h"

namespace Baker {

namespace {

using Engine::Color;
using Engine::Vector2;
using P = SdfPicture;

// Splits 0xRRGGBB into channels from 0 to 1; opacity is separate. 0xFFC83D gives 255, 200 and 61,
// so about 1.0, 0.78 and 0.24.
Color Hex(uint32_t rgb, float alpha = 1.0f) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}

// The icons' shapes are written in pixels for this size and MIDDLE is half of it, so changing ICON
// alone would move the drawings off centre instead of scaling them.
constexpr int ICON = 128;
const Vector2 MIDDLE{64.0f, 64.0f};
const Color GOLD = Hex(0xFFC83D);
const Color GOLD_DARK = Hex(0xE09A00);
const Color INK = Hex(0x14213D);
const Color WHITE{1.0f};

Engine::Image Panel() {
    SdfPicture picture(96, 96);
    // Spans 1 to 95 on both axes, leaving a one-pixel margin for the smoothed edge; the radius of
    // 32 leaves the corners clear.
    picture.Paint(P::RoundedBox({48, 48}, {47, 47}, 32), WHITE);
    return picture.ToImage();
}

Engine::Image ButtonFace() {
    SdfPicture picture(96, 112);
    // The lip covers y 13 to 111 and the face painted over it y 1 to 99, so 12 pixels of the
    // darker grey remain at the bottom.
    picture.Paint(P::RoundedBox({48, 62}, {47, 49}, 40), Hex(0xBFBFBF)); // the lip, seen below
    picture.Paint(P::RoundedBox({48, 50}, {47, 49}, 40), WHITE);
    picture.Paint(P::RoundedBox({48, 22}, {32, 6}, 6), Color(1.0f, 1.0f, 1.0f, 0.6f));
    return picture.ToImage();
}

Engine::Image Disc() {
    SdfPicture picture(ICON, ICON);
    picture.Paint(P::Circle(MIDDLE, 63), WHITE);
    return picture.ToImage();
}

Engine::Image Bar(bool fill) {
    SdfPicture picture(64, 32);
    // The radius equals the half-height of 15, which makes both ends full half circles.
    picture.Paint(P::RoundedBox({32, 16}, {31, 15}, 15), WHITE);
    if (fill) {
        picture.Paint(P::RoundedBox({32, 9}, {24, 3}, 3), Color(1.0f, 1.0f, 1.0f, 0.5f));
    }
    return picture.ToImage();
}

Engine::Image Coin() {
    SdfPicture picture(ICON, ICON);
    picture.Paint(P::Circle(MIDDLE, 60), GOLD_DARK);
    // Four less in radius and four higher than the dark disc: both tops meet at y 4, while the
    // dark edge shows 8 pixels at the bottom.
    picture.Paint(P::Circle({64, 60}, 56), GOLD);
    picture.Paint(P::Outline(P::Circle({64, 60}, 42), 5), GOLD_DARK);
    picture.Paint(P::Star({64, 62}, 28, 12), GOLD_DARK);
    return picture.ToImage();
}

// The coin of a coin burst, seen face on as a particle: a thick rim below (the coin's edge), a
// bevelled face lit from the upper left, an embossed star and a white glint. Painted near white
// where the light falls so the particle's colour can warm it.
Engine::Image CoinParticle() {
    SdfPicture picture(ICON, ICON);
    picture.Paint(P::Circle({64, 67}, 60), Hex(0xA86400)); // edge, seen below
    picture.Paint(P::Circle({64, 62}, 59), Hex(0xE39B12)); // rim
    picture.Paint(P::Circle({64, 62}, 50), Hex(0xFFC93C)); // face
    // Taking away the same circle shifted by (10, 10) leaves a crescent along the upper left of
    // the face.
    picture.Paint(P::Subtract(P::Circle({64, 62}, 50), P::Circle({74, 72}, 50)), Hex(0xFFE68A)); // lit bevel
    picture.Paint(P::Outline(P::Circle({64, 62}, 38), 3), Hex(0xD98E0B));
    // Must come before the star itself, which then covers all but the part shifted by (2, 3).
    picture.Paint(P::Star({66, 65}, 25, 11), Hex(0xC98200)); // star's shadow
    picture.Paint(P::Star({64, 62}, 25, 11), Hex(0xFFD75A));
    // Clipping the star to a circle up and to the left lights only that side of it.
    picture.Paint(P::Intersect(P::Star({64, 62}, 25, 11), P::Circle({54, 50}, 20)), Hex(0xFFF0B8));
    const Distance glint =
        P::Union(P::RoundedBox({40, 36}, {14, 2.5f}, 2.5f), P::RoundedBox({40, 36}, {2.5f, 14}, 2.5f));
    picture.Paint(P::Circle({40, 36}, 7), Hex(0xFFFFFF, 0.85f));
    picture.Paint(glint, WHITE);
    return picture.ToImage();
}

Engine::Image Key(bool on) {
    SdfPicture picture(ICON, ICON);
    const Color body = on ? GOLD : Hex(0x8D99AE, 0.6f);
    const Distance ring = P::Subtract(P::Circle({40, 64}, 28), P::Circle({40, 64}, 12));
    const Distance shaft = P::RoundedBox({82, 64}, {38, 9}, 4);
    const Distance teeth = P::Union(P::RoundedBox({100, 82}, {6, 12}, 2), P::RoundedBox({84, 78}, {5, 8}, 2));
    // Ring, shaft and teeth are joined and painted in one go: the off colour is translucent, and
    // separate layers would show darker where they overlap.
    picture.Paint(P::Union(ring, P::Union(shaft, teeth)), body);
    return picture.ToImage();
}

Engine::Image StarPicture(bool filled) {
    SdfPicture picture(ICON, ICON);
    // The dark star's centre is 4 lower and its outer radius 4 larger than the gold one's, so the
    // extra dark shows mainly at the bottom.
    const Distance star = P::Star({64, 68}, 60, 26);
    if (filled) {
        picture.Paint(star, GOLD_DARK);
        picture.Paint(P::Star({64, 64}, 56, 24), GOLD);
    } else {
        picture.Paint(star, Hex(0x14213D, 0.35f));
        // Painted after the translucent fill so that the outline stays solid white across the
        // star's edge.
        picture.Paint(P::Outline(star, 6), WHITE);
    }
    return picture.ToImage();
}

Engine::Image Lock() {
    SdfPicture picture(ICON, ICON);
    // Keeps only the part of the ring above y 64. The legs below stand at x 38 and 90, which is 64
    // minus and plus the ring's radius of 26, so they continue it.
    const Distance shackle =
        P::Intersect(P::Outline(P::Circle({64, 48}, 26), 12), P::RoundedBox({64, 34}, {40, 30}, 0));
    const Distance legs = P::Union(P::RoundedBox({38, 60}, {6, 14}, 0), P::RoundedBox({90, 60}, {6, 14}, 0));
    picture.Paint(P::Union(shackle, legs), Hex(0xB0B7C3));
    // The body starts at y 54 and is painted after the shackle, hiding the cut ring and the feet
    // of the legs, which end at y 74.
    picture.Paint(P::RoundedBox({64, 88}, {44, 34}, 12), GOLD);
    picture.Paint(P::Union(P::Circle({64, 82}, 9), P::RoundedBox({64, 96}, {4, 12}, 3)), GOLD_DARK);
    return picture.ToImage();
}

Engine::Image VideoBadge() {
    SdfPicture picture(ICON, ICON);
    picture.Paint(P::RoundedBox(MIDDLE, {60, 44}, 18), Hex(0xFF5D73));
    // The corners' mean x is (50 + 90 + 50) / 3, about 63, so the triangle looks centred although
    // its box reaches from 50 to 90.
    picture.Paint(P::Polygon({{50, 40}, {90, 64}, {50, 88}}), WHITE);
    return picture.ToImage();
}

Engine::Image Gift() {
    SdfPicture picture(ICON, ICON);
    const Color red = Hex(0xFF5D73);
    const Color ribbon = GOLD;
    picture.Paint(P::Outline(P::Circle({46, 30}, 14), 8), ribbon); // the bow's loops
    picture.Paint(P::Outline(P::Circle({82, 30}, 14), 8), ribbon);
    picture.Paint(P::RoundedBox({64, 86}, {46, 36}, 8), red);
    // The lid covers y 38 to 62, over the top of the box and the lower part of the bow's loops, so
    // it must be painted after both.
    picture.Paint(P::RoundedBox({64, 50}, {54, 12}, 6), Hex(0xE0455A));
    picture.Paint(P::Union(P::RoundedBox({64, 80}, {9, 42}, 2), P::RoundedBox({64, 50}, {54, 5}, 2)), ribbon);
    return picture.ToImage();
}

Engine::Image Chest() {
    SdfPicture picture(ICON, ICON);
    picture.Paint(P::RoundedBox({64, 80}, {58, 36}, 10), Hex(0x9C5B2E));
    picture.Paint(P::RoundedBox({64, 40}, {58, 22}, 18), Hex(0xB86E3A));
    // The band runs from y 55 to 65 and hides the lid's lower edge at y 62, where it overlaps the
    // body.
    picture.Paint(P::RoundedBox({64, 60}, {58, 5}, 2), GOLD_DARK);
    picture.Paint(P::Union(P::RoundedBox({18, 78}, {6, 38}, 2), P::RoundedBox({110, 78}, {6, 38}, 2)),
                  GOLD_DARK);
    picture.Paint(P::RoundedBox({64, 66}, {14, 16}, 4), GOLD);
    picture.Paint(P::Circle({64, 64}, 4), INK);
    return picture.ToImage();
}

Engine::Image Suitcase() {
    SdfPicture picture(ICON, ICON);
    // The clip cuts the handle's loop at y 40; the case begins at y 38 and is painted next, so the
    // cut end does not show.
    picture.Paint(P::Intersect(P::Outline(P::RoundedBox({64, 32}, {22, 18}, 10), 8),
                               P::RoundedBox({64, 24}, {40, 16}, 0)),
                  Hex(0x4A4E69));
    picture.Paint(P::RoundedBox({64, 78}, {58, 40}, 14), Hex(0x4D96FF));
    // Both straps lie between the case's rounded corners, where its edge is straight, so their
    // square ends stay within its outline.
    picture.Paint(P::Union(P::RoundedBox({38, 78}, {5, 40}, 0), P::RoundedBox({90, 78}, {5, 40}, 0)),
                  Hex(0x2F6FD6));
    picture.Paint(P::RoundedBox({64, 46}, {50, 4}, 2), Color(1.0f, 1.0f, 1.0f, 0.35f));
    return picture.ToImage();
}

// The desktop icon (installed as the game's icon, not used in game): a crowd running up the road
// towards a gate, on a rounded tile.
Engine::Image AppIcon() {
    SdfPicture picture(256, 256);
    picture.Paint(P::RoundedBox({128, 128}, {124, 124}, 48), Hex(0x4D96FF));
    // The road's lower corners reach past the tile's rounded ones, so it is clipped to the same
    // box as the tile.
    picture.Paint(P::Intersect(P::Polygon({{100, 20}, {156, 20}, {236, 252}, {20, 252}}),
                               P::RoundedBox({128, 128}, {124, 124}, 48)),
                  Hex(0xE8EEF7));
    const Distance posts =
        P::Union(P::RoundedBox({82, 88}, {7, 44}, 3), P::RoundedBox({174, 88}, {7, 44}, 3));
    picture.Paint(posts, Hex(0x2F6FD6));
    // Comes after the posts so that the beam covers their tops, which start at y 44, inside its
    // span of 38 to 70.
    picture.Paint(P::RoundedBox({128, 54}, {56, 16}, 8), Hex(0x6BCB77));
    const Vector2 runners[] = {{128, 150}, {104, 168}, {152, 168}, {128, 182}, {84, 192},
                               {172, 192}, {108, 204}, {148, 204}, {128, 220}};
    for (const Vector2& runner : runners) {
        picture.Paint(P::Circle(runner, 13), Hex(0x1F3A8A, 0.35f));
        // Drawn 3 higher and 2 smaller than the shadow, which leaves 5 pixels of shadow below each
        // runner.
        picture.Paint(P::Circle({runner.x, runner.y - 3}, 11), GOLD);
    }
    return picture.ToImage();
}

} // namespace

// The paths become the ids the pictures are loaded by, so renaming one here breaks whatever asks
// for the old id.
void InterfaceArtBaker::Bake(ArtWriter& writer) {
    writer.WriteImage("ui/panel", Panel());
    writer.WriteImage("ui/button", ButtonFace());
    writer.WriteImage("ui/circle", Disc());
    writer.WriteImage("ui/bar_back", Bar(false));
    writer.WriteImage("ui/bar_fill", Bar(true));
    writer.WriteImage("ui/coin", Coin());
    writer.WriteImage("ui/key_on", Key(true));
    writer.WriteImage("ui/key_off", Key(false));
    writer.WriteImage("ui/star_filled", StarPicture(true));
    writer.WriteImage("ui/star_empty", StarPicture(false));
    writer.WriteImage("ui/lock", Lock());
    writer.WriteImage("ui/video_badge", VideoBadge());
    writer.WriteImage("ui/gift", Gift());
    writer.WriteImage("ui/chest", Chest());
    writer.WriteImage("ui/suitcase", Suitcase());
    writer.WriteImage("ui/app_icon", AppIcon());
    // Lives under fx, so it does not collide with the interface's own coin of the same file name.
    writer.WriteImage("fx/coin", CoinParticle());
}

} // namespace Baker
