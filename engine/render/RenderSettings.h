#pragma once
// RenderSettings: the look of the whole scene, settable at run time (palettes change them per
// level): the sky gradient, distance fog, hemispheric ambient light, the planar shadows' colour
// and global shader values (`SetGlobalFloat("BlinkFX", v)` brightens every lit material by v,
// `SetGlobalColor("_ShadowColor", c)` is the shadow colour). One set per run; tests call Reset.
// Main thread only.
#include "engine/core/MathTypes.h"

#include <string_view>

namespace Engine {

struct RenderSettingsValues {
    /// Sky gradient behind a Skybox camera, top of the screen to the bottom.
    bool skyGradient = true;
    Color skyTopColor{0.38f, 0.68f, 0.98f, 1.0f};
    Color skyBottomColor{0.86f, 0.94f, 1.0f, 1.0f};
    /// Linear distance fog (from the camera, world units).
    bool fog = true;
    Color fogColor{0.86f, 0.94f, 1.0f, 1.0f};
    float fogStartDistance = 40.0f;
    float fogEndDistance = 120.0f;
    /// Hemispheric ambient: from the sky above and the ground below.
    Color ambientSkyColor{0.55f, 0.6f, 0.7f, 1.0f};
    Color ambientGroundColor{0.35f, 0.32f, 0.3f, 1.0f};
    /// `_ShadowColor`: colour and opacity of the planar shadows.
    Color shadowColor{0.0f, 0.0f, 0.0f, 0.35f};
    /// `BlinkFX`: added brightness of lit materials (0 none, 1 white).
    float blinkFx = 0.0f;
    /// Height of the shadow plane (the road's surface).
    float shadowPlaneHeight = 0.0f;
};

class RenderSettings {
public:
    static RenderSettingsValues& Get();
    /// Back to the defaults.
    static void Reset();

    /// Global shader values by name: "_ShadowColor" (colour), "BlinkFX" (float). Other names are
    /// ignored with a warning, once per name.
    static void SetGlobalColor(std::string_view name, const Color& color);
    static void SetGlobalFloat(std::string_view name, float value);
    static float GetGlobalFloat(std::string_view name);
};

} // namespace Engine
