#pragma once
// SoundSwitch: the player's persisted sound switch ("SoundSetting": 1 on, 0 off) drives the
// engine's global mute, now and on every later change of the value.
//
// Bind reads the value and subscribes to it; call it once the preference store is open (the app
// does at start-up). Binding again is harmless (the subscription is not doubled). Unbind drops
// the subscription (the mute stays as it is). Main thread only.
namespace Tavrel {

class SoundSwitch {
public:
    SoundSwitch() = delete;

    static void Bind();
    static void Unbind();

private:
    static void Apply(int value);
};

} // namespace Tavrel
