#pragma once
// ColoringEnv: dresses its object with the current theme's scenery of `_key` when it first runs —
// a copy of the key's template as its child, at its position, without rotation. A key the theme
// lacks adds nothing. Main thread only.
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

#include <string>

namespace Tavrel::Palitra {

class ColoringEnv final : public Engine::Component {
public:
    const std::string& Key() const { return _key; }

    void Start() override;

    static void Reflect(Engine::TypeBuilder<ColoringEnv>& type) { type.Field("_key", &ColoringEnv::_key); }

private:
    std::string _key;
};

} // namespace Tavrel::Palitra
