#pragma once
// ColoringText: gives a 3D text label the current theme's font asset of `_key` when it first runs.
// The label is the first IFontColoringTarget on its own object; a key the theme lacks leaves it as
// it is. Main thread only.
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

#include <string>

namespace Tavrel::Palitra {

class ColoringText final : public Engine::Component {
public:
    const std::string& Key() const { return _key; }

    void Start() override;

    static void Reflect(Engine::TypeBuilder<ColoringText>& type) { type.Field("_key", &ColoringText::_key); }

private:
    std::string _key;
};

} // namespace Tavrel::Palitra
