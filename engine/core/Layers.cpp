/*
 * Keeps the layer names in one shared array indexed by layer number, which lookups search or index
 * and SetLayerName and Reset change. An empty string marks an unnamed slot. Slot 0 is filled when
 * the array is first used and is not rewritten afterwards.
 */
#include "engine/core/Layers.h"

#include <array>

namespace Engine {
namespace {

std::array<std::string, Layers::COUNT>& Names() {
    static std::array<std::string, Layers::COUNT> names = [] {
        std::array<std::string, Layers::COUNT> initial;
        initial[0] = "Default";
        return initial;
    }();
    return names;
}

} // namespace

std::optional<int> Layers::NameToLayer(std::string_view name) {
    // Unnamed slots hold empty strings, so without this check an empty name would match the first
    // of them.
    if (name.empty()) {
        return std::nullopt;
    }
    const auto& names = Names();
    for (int i = 0; i < COUNT; ++i) {
        if (names[static_cast<size_t>(i)] == name) {
            return i;
        }
    }
    return std::nullopt;
}

// The reference points into the table, so a later rename or Reset changes the text seen through
// it.
const std::string& Layers::LayerToName(int layer) {
    static const std::string none;
    return layer >= 0 && layer < COUNT ? Names()[static_cast<size_t>(layer)] : none;
}

bool Layers::SetLayerName(int layer, std::string_view name) {
    if (layer <= 0 || layer >= COUNT) {
        return false;
    }
    Names()[static_cast<size_t>(layer)] = std::string(name);
    return true;
}

void Layers::Reset() {
    auto& names = Names();
    for (int i = 1; i < COUNT; ++i) {
        names[static_cast<size_t>(i)].clear();
    }
}

} // namespace Engine
