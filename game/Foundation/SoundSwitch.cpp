/*
 * Feeds one static handler from two sides, the setting's change event and a direct call in Bind,
 * and turns the integer into the device's mute flag.
 */
#include "game/Foundation/SoundSwitch.h"

#include "engine/audio/AudioDevice.h"
#include "game/Foundation/Saves.h"

namespace Tavrel {

using Modules::Saves::Saves;

void SoundSwitch::Bind() {
    const auto listener = Engine::Listener<int32_t>::Of<&SoundSwitch::Apply>();
    Saves::SoundSetting().OnChanged.Remove(listener);
    Saves::SoundSetting().OnChanged.Add(listener);
    // The subscription reports only later changes, so the current value is pushed by hand.
    Apply(Saves::SoundSetting().Value());
}

void SoundSwitch::Unbind() {
    Saves::SoundSetting().OnChanged.Remove(Engine::Listener<int32_t>::Of<&SoundSwitch::Apply>());
}

void SoundSwitch::Apply(int value) {
    // Any nonzero value, even a negative one, leaves the sound on.
    Engine::AudioDevice::SetMuted(value == 0);
}

} // namespace Tavrel
