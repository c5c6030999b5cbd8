#pragma once
// ColoringTextColor: gives an interface text label the current theme's colour of `_key` when it
// first runs (white when the theme lacks the key). The label is the first IColorColoringTarget on
// its own object. Main thread only.
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

#include <string>

namespace Tavrel::Palitra {

class ColoringTextColor final : public Engine::Component {
public:
    const std::string& Key() const { return _key; }

    void Start() override;

    static void Reflect(Engine::TypeBuilder<ColoringTextColor>& type) {
        type.Field("_key", &ColoringTextColor::_key);
    }

private:
    std::string _key;
};

} // namespace Tavrel::Palitra
