#pragma once
// RegisterAudioTypes: makes the sound components known to data (templates and scenes):
// AudioSource. Call at start-up, before any data is read; later calls do nothing.
namespace Engine {

void RegisterAudioTypes();

} // namespace Engine
