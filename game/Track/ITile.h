#pragma once
// ITile: what the level generator reads of a placeable tile — its length along the track and the
// least number of won levels at which it may appear.
namespace Tavrel {

class ITile {
public:
    virtual ~ITile() = default;
    /// Length along +z in world units; the generator's cursor advances by it.
    virtual float Lenght() const = 0;
    /// The least `LevelCompleteSum` at which the tile may appear (enemy tiles, obstacles).
    virtual int RequiredMinimumLevel() const = 0;
};

} // namespace Tavrel
