#pragma once
// Layers: the 32 named layers of objects (physics and rendering), by index and by name.
//
// Layer 0 is "Default". Names come from data at start-up (the physics layer file) and are
// looked up by templates, layer fields and layer masks. Main thread only.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class Layers {
public:
    static constexpr int COUNT = 32;

    /// Index of a named layer, or nothing when no layer has that name.
    static std::optional<int> NameToLayer(std::string_view name);
    /// Name of a layer; empty for unnamed layers and out-of-range indices.
    static const std::string& LayerToName(int layer);
    /// Names (or renames) a layer; an empty name frees it. Refuses layer 0's name and bad indices.
    static bool SetLayerName(int layer, std::string_view name);
    /// Back to only "Default".
    static void Reset();
};

/// A field that holds one layer, written by name in data.
struct Layer {
    int index = 0;
};

/// A set of layers, written in data as an array of names ("everything" when absent).
struct LayerMask {
    uint32_t bits = 0xFFFFFFFFu;

    bool Contains(int layer) const { return layer >= 0 && layer < 32 && (bits & (1u << layer)) != 0; }
    static LayerMask Of(int layer) { return LayerMask{layer >= 0 && layer < 32 ? 1u << layer : 0u}; }
};

} // namespace Engine
