#pragma once
// BaseTile: the base of every tile the level generator places (road, gates, obstacles, the enemy
// tiles' crowds, the finish). A tile's origin is where it starts; its content runs from there
// along +z for `_lenght` units, and the generator's cursor advances by that much. Designer values
// only; the tile itself does nothing at run time.
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "game/Track/ITile.h"

namespace Tavrel {

class BaseTile : public Engine::Component, public ITile {
public:
    /// The length of a plain road tile.
    static constexpr float DEFAULT_LENGHT_TITLE = 10.0f;

    float Lenght() const override { return _lenght; }
    int RequiredMinimumLevel() const override { return _requiredMinimumLevel; }
    /// Tests and code-built tiles; data sets the fields.
    void SetLenght(float lenght) { _lenght = lenght; }
    void SetRequiredMinimumLevel(int level) { _requiredMinimumLevel = level; }

    static void Reflect(Engine::TypeBuilder<BaseTile>& type) { ReflectTile(type); }

protected:
    /// The tile fields, declared on every subclass's builder.
    template <typename T>
    static void ReflectTile(Engine::TypeBuilder<T>& type) {
        // Tiles are laid end to end by length: zero would stack a level's tiles in one place.
        type.Field("_lenght", &BaseTile::_lenght)
            .Range(0.1f, 1000.0f)
            .Field("_requiredMinimumLevel", &BaseTile::_requiredMinimumLevel)
            .Min(0);
    }

private:
    float _lenght = DEFAULT_LENGHT_TITLE;
    int _requiredMinimumLevel = 0;
};

} // namespace Tavrel
