#pragma once
// Coloring: gives a renderer the current theme's materials of `_key` when it first runs (Start).
// A key the theme lacks leaves the renderer as it is. `_render` unset: the renderer on its own
// object. Main thread only.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/MeshRenderer.h"

#include <string>

namespace Tavrel::Palitra {

class Coloring final : public Engine::Component {
public:
    const std::string& Key() const { return _key; }

    /// `_render` = the renderer on its own object.
    void InitRenderer();
    /// The same, and `_key` = `key`.
    void InitRenderer(const std::string& key);

    void Start() override;

    static void Reflect(Engine::TypeBuilder<Coloring>& type) {
        type.Field("_key", &Coloring::_key).Field("_render", &Coloring::_render);
    }

private:
    std::string _key;
    Engine::Ref<Engine::MeshRenderer> _render;
};

} // namespace Tavrel::Palitra
