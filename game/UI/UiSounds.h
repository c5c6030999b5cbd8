#pragma once
// UiSounds: the interface's short sounds — a button's click, a coin, the cheer of a win — played
// from the panel manager's canvas object, which outlives every panel: a click whose button hides
// its own panel (NEXT, RETRY) is still heard to its end, since a sound stops with the object it
// plays from.
//
// It sits beside the UI component (Instance() is the UiSounds on UI::Instance()'s object) and
// plays through three AudioSources on objects of its own (`_click`, `_coin`, `_cheer`, data refs;
// give them playOnAwake false). Play restarts a sound that is still playing. A name it does not
// know, or a source that is not set, logs one warning per component and name and plays nothing;
// without a panel manager or a UiSounds the call is silent (a test scene, a demo). Main thread only.
#include "engine/assets/IDataCheck.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

#include <string>
#include <string_view>
#include <vector>

namespace Tavrel {

class UiSounds final : public Engine::Component, public Engine::IDataCheck {
public:
    static constexpr std::string_view CLICK = "click";
    static constexpr std::string_view COIN = "coin";
    static constexpr std::string_view CHEER = "cheer";

    UiSounds() = default;
    UiSounds(const UiSounds& other);
    UiSounds& operator=(const UiSounds&) = delete;

    /// The UiSounds on the panel manager's object, or null.
    static UiSounds* Instance();
    /// Plays `name` ("click", "coin", "cheer") on Instance(); false when nothing played.
    static bool Play(std::string_view name);

    /// Plays `name` from its start on this component's source; false (and a warning, once per
    /// name) when the name is unknown or its source is not set or was destroyed.
    bool PlaySound(std::string_view name);
    /// The source of `name`, or null.
    Engine::AudioSource* Source(std::string_view name) const;

    void SetSources(Engine::AudioSource* click, Engine::AudioSource* coin, Engine::AudioSource* cheer);

    /// Reports the sources that are not set.
    void CheckData(Engine::DataCheck& check) const override;

    static void Reflect(Engine::TypeBuilder<UiSounds>& type);

private:
    Engine::Ref<Engine::AudioSource> _click;
    Engine::Ref<Engine::AudioSource> _coin;
    Engine::Ref<Engine::AudioSource> _cheer;
    std::vector<std::string> _warned; // names already warned about
};

} // namespace Tavrel
