/*
 * Turns a sound's name into one of three audio sources and plays it. The static Play finds the
 * component beside the panel manager and hands the name to PlaySound, which asks Source for the
 * audio source and either starts it or logs why nothing is heard. CheckData reports the same three
 * references when they are unset.
 */
#include "game/UI/UiSounds.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/UI/UI.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

namespace Tavrel {

// Leaves out _warned, so a copy starts with an empty list and reports its own missing sources
// once, even if the original already did.
UiSounds::UiSounds(const UiSounds& other)
    : Engine::Component(other), _click(other._click), _coin(other._coin), _cheer(other._cheer) {}

void UiSounds::Reflect(Engine::TypeBuilder<UiSounds>& type) {
    type.Field("_click", &UiSounds::_click)
        .Field("_coin", &UiSounds::_coin)
        .Field("_cheer", &UiSounds::_cheer);
}

UiSounds* UiSounds::Instance() {
    const Modules::UI::UI* ui = Modules::UI::UI::Instance();
    return ui != nullptr ? ui->GetGameObject().GetComponent<UiSounds>() : nullptr;
}

bool UiSounds::Play(std::string_view name) {
    UiSounds* sounds = Instance();
    return sounds != nullptr && sounds->PlaySound(name);
}

Engine::AudioSource* UiSounds::Source(std::string_view name) const {
    if (name == CLICK) {
        return _click.Get();
    }
    if (name == COIN) {
        return _coin.Get();
    }
    if (name == CHEER) {
        return _cheer.Get();
    }
    // An unknown name and an unset reference both end as null for the caller; PlaySound tells them
    // apart when it words the warning.
    return nullptr;
}

bool UiSounds::PlaySound(std::string_view name) {
    Engine::AudioSource* source = Source(name);
    if (source == nullptr || !source->IsActiveAndEnabled()) {
        // The list holds names, not causes: a source that is inactive at first and destroyed later
        // is logged only the first time.
        if (std::find(_warned.begin(), _warned.end(), name) == _warned.end()) {
            _warned.emplace_back(name);
            const bool known = name == CLICK || name == COIN || name == CHEER;
            Engine::Log::Warning("UiSounds on '{}': {}; nothing played", GetName(),
                                 known ? fmt::format("_{} is not set, destroyed or inactive", name)
                                       : fmt::format("no sound named '{}' (click, coin, cheer)", name));
        }
        return false;
    }
    source->Play();
    return true;
}

void UiSounds::SetSources(Engine::AudioSource* click, Engine::AudioSource* coin, Engine::AudioSource* cheer) {
    _click = Engine::Ref<Engine::AudioSource>(click);
    _coin = Engine::Ref<Engine::AudioSource>(coin);
    _cheer = Engine::Ref<Engine::AudioSource>(cheer);
}

void UiSounds::CheckData(Engine::DataCheck& check) const {
    const std::pair<const char*, bool> fields[] = {{"_click", static_cast<bool>(_click)},
                                                   {"_coin", static_cast<bool>(_coin)},
                                                   {"_cheer", static_cast<bool>(_cheer)}};
    for (const auto& [field, set] : fields) {
        if (!set) {
            check.Warning(field, "an AudioSource", "none");
        }
    }
}

} // namespace Tavrel
