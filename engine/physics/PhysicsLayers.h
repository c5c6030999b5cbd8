#pragma once
// PhysicsLayers: the 32 named physics layers and which pairs of layers collide.
//
// A collider's layer is its own object's layer (GameObject::GetLayer). Two colliders form a pair
// (contact or trigger) only when their layers collide in this matrix; queries ignore the matrix
// and use their own layer mask instead. The table starts with layer 0 named "Default" and every
// pair colliding; the game loads its names and exceptions from data/physics/layers.json:
//
//   { "layers": { "Default": 0, "PLAYER": 8, ... },          name → index 0..31
//     "collidesWith": { "ONLY_PLAYER_CROWD": ["PLAYER"] },   a listed layer collides only with these
//     "ignore": [["ENEMY", "NOT_PLAYER_CROWD"]] }            further pairs that never collide
//
// A pair collides unless either side's "collidesWith" list leaves the other out or "ignore" names
// it. Broken data never stops the game: a file that cannot be read or parsed logs one line and
// keeps the table as it was; a bad entry logs one line naming the file and field and is skipped.
// Main thread only.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace Engine {

class PhysicsLayers {
public:
    static constexpr int LAYER_COUNT = 32;
    static constexpr uint32_t ALL_LAYERS = 0xFFFFFFFFu;

    PhysicsLayers();

    /// Index of the named layer, or -1 when no layer has that name.
    int NameToLayer(std::string_view name) const;
    /// Name of the layer, or "" for an unnamed layer or an index outside 0..31.
    const std::string& LayerToName(int layer) const;
    /// Names a layer (an empty name clears it). Indices outside 0..31 are refused with an error.
    void SetLayerName(int layer, std::string_view name);
    /// Mask with the bits of the named layers set; unknown names are skipped with a warning.
    uint32_t GetMask(std::initializer_list<std::string_view> names) const;

    bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    /// Symmetric; indices outside 0..31 are refused with an error.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    /// Bit b set when `layer` collides with layer b (0 for an index outside 0..31).
    uint32_t CollisionMask(int layer) const {
        return layer >= 0 && layer < LAYER_COUNT ? _collides[size_t(layer)] : 0u;
    }
    bool Collide(int layerA, int layerB) const { return (CollisionMask(layerA) >> (layerB & 31) & 1u) != 0; }

    /// Replaces the table with the file's (see above). Returns false and keeps the table when the
    /// file cannot be read or is not a JSON object; returns true otherwise, bad entries skipped.
    bool LoadFromFile(const std::string& path);
    /// The same from text already read; `source` names it in messages.
    bool LoadFromJson(std::string_view text, std::string_view source);

private:
    std::array<std::string, LAYER_COUNT> _names;
    std::array<uint32_t, LAYER_COUNT> _collides;
};

} // namespace Engine
