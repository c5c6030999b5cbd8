/*
 * Answers every kind of keyed lookup with the same linear search, then returns the entry's value
 * by copy or that kind's default.
 */
#include "game/Palette/PalitraAsset.h"

namespace Tavrel::Palitra {
namespace {

// Works for any entry struct with a `_key` member. The result points into the vector, so it holds
// only while the vector is unchanged; null means no match.
template <typename Entry>
const Entry* FindFirst(const std::vector<Entry>& entries, std::string_view key) {
    for (const Entry& entry : entries) {
        if (entry._key == key) {
            return &entry;
        }
    }
    return nullptr;
}

} // namespace

Materials PalitraAsset::GetMaterial(std::string_view key) const {
    const PalitraMaterial* entry = FindFirst(_palitras, key);
    // The copied list holds shared pointers, so callers get the theme's own material objects and
    // not duplicates of them.
    return entry != nullptr ? entry->_materials : Materials{};
}

SpriteId PalitraAsset::GetSprite(std::string_view key) const {
    const PalitraImage* entry = FindFirst(_palitrasSprite, key);
    return entry != nullptr ? entry->_sprite : SpriteId{};
}

FontId PalitraAsset::GetFontText(std::string_view key) const {
    const PalitraText* entry = FindFirst(_palitrasText, key);
    return entry != nullptr ? entry->_fontText : FontId{};
}

EnvTemplate PalitraAsset::GetEnvirovments(std::string_view key) const {
    const PalitraEnv* entry = FindFirst(_envirovments, key);
    return entry != nullptr ? entry->_pref : EnvTemplate{};
}

Engine::Color PalitraAsset::GetColor(std::string_view key) const {
    const PalitraColor* entry = FindFirst(_palitrasColor, key);
    return entry != nullptr ? entry->_color : Engine::Color(1.0f);
}

void PalitraAsset::Register(Engine::AssetDatabase& assets) {
    Engine::RegisterReflectedData<PalitraAsset>(assets, "PalitraAsset");
}

} // namespace Tavrel::Palitra
