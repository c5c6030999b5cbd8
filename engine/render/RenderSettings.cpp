/*
 * Holds the scene's look in one shared set of values, built on first use, and maps two
 * shader-style names onto its fields.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/Log.h"

#include <set>
#include <string>

namespace Engine {

namespace {

void WarnUnknownGlobal(std::string_view name) {
    // Kept for the whole run; Reset does not clear it.
    static std::set<std::string, std::less<>> warned;
    if (warned.insert(std::string(name)).second) {
        Log::Warning("No global shader value is named '{}'", name);
    }
}

} // namespace

RenderSettingsValues& RenderSettings::Get() {
    static RenderSettingsValues values;
    return values;
}

void RenderSettings::Reset() {
    // Assigns over the same object, so references from Get stay valid.
    Get() = RenderSettingsValues{};
}

void RenderSettings::SetGlobalColor(std::string_view name, const Color& color) {
    if (name == "_ShadowColor") {
        Get().shadowColor = color;
        return;
    }
    WarnUnknownGlobal(name);
}

void RenderSettings::SetGlobalFloat(std::string_view name, float value) {
    if (name == "BlinkFX") {
        Get().blinkFx = value;
        return;
    }
    WarnUnknownGlobal(name);
}

float RenderSettings::GetGlobalFloat(std::string_view name) {
    if (name == "BlinkFX") {
        return Get().blinkFx;
    }
    // Unknown names read as 0 without a warning, unlike the setters.
    return 0.0f;
}

} // namespace Engine
