#pragma once
// HumanSkinColor: dresses a member in the selected skin colour. When created it puts the material
// of Saves::SelectedStoreItemColor on `_render` (shared, so all members of one colour stay in one
// draw batch). The material of an id is asked of the game configuration once and kept for the
// whole run in `_hashSet`, shared by all members; an id the configuration does not know (or an
// empty id) leaves the renderer's own material and is asked again by the next member.
// Main thread only.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

#include <memory>
#include <string>
#include <unordered_map>

namespace Tavrel {

class HumanSkinColor final : public Engine::Component {
public:
    HumanSkinColor() = default;
    HumanSkinColor(const HumanSkinColor&) = default;

    /// Applies the selected colour.
    void Awake() override;

    /// Tests only: forgets the materials looked up so far.
    static void ClearForTests() { _hashSet.clear(); }

    static void Reflect(Engine::TypeBuilder<HumanSkinColor>& type) {
        type.Field("_render", &HumanSkinColor::_render);
    }

private:
    // Colour id -> material, shared by every member for the whole run.
    static std::unordered_map<std::string, std::shared_ptr<Engine::Material>> _hashSet;

    Engine::Ref<Engine::MeshRenderer> _render; // unset: the first renderer on the member
};

} // namespace Tavrel
