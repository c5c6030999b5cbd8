#pragma once
// ColoringImg: gives an interface image the current theme's sprite of `_key` when it first runs
// and again on every "LEVEL_DID_LOAD" (listened to while enabled), so images that outlive a level
// follow the theme. The image is the first ISpriteColoringTarget on its own object. A key the
// theme lacks leaves the image as it is. Main thread only.
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "game/Foundation/EventArg.h"

#include <string>

namespace Tavrel::Palitra {

class ColoringImg final : public Engine::Component {
public:
    const std::string& Key() const { return _key; }

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    /// The "LEVEL_DID_LOAD" handler.
    void OnLevelDidLoad(const EventArg& data);

    static void Reflect(Engine::TypeBuilder<ColoringImg>& type) { type.Field("_key", &ColoringImg::_key); }

private:
    void Apply();

    std::string _key;
};

} // namespace Tavrel::Palitra
