#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"

namespace Engine {

void RegisterAudioTypes() {
    if (TypeRegistry::Find("AudioSource") != nullptr) {
        return; // registered already (tests may call it more than once)
    }
    TypeRegistry::RegisterComponent<AudioSource>("AudioSource");
}

} // namespace Engine
