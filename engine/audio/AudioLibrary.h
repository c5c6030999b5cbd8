#pragma once
// AudioLibrary: the run's sound clips by asset id ("audio:sfx/coin"), each read once and shared.
//
// GetClip resolves the id in the asset roots (the designers' data first, then the generated
// art; `audio/<path>.wav`, else `.ogg`), reads the file and its headers (AudioClipReader) and
// hands every caller the same clip for the library's whole life. A missing or broken file is
// never a crash: it is one error line naming the file (or the id, when no root has a file for
// it), logged once per id, and the id plays nothing from then on. Clips are read on first use,
// not when a template names them. Holders keep the shared_ptr.
// The first library made while none exists is the current one (an engine service: AudioSource
// loads its clip through it) until it goes. Main thread only.
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetId.h"
#include "engine/audio/AudioClip.h"

#include <memory>
#include <string_view>
#include <unordered_map>

namespace Engine {

class AudioLibrary {
public:
    /// A library over `assets`, which must outlive it.
    explicit AudioLibrary(const AssetDatabase& assets);
    ~AudioLibrary();
    AudioLibrary(const AudioLibrary&) = delete;
    AudioLibrary& operator=(const AudioLibrary&) = delete;

    static AudioLibrary& Current();
    static bool HasCurrent();

    /// The clip of `id` (kind audio), or null when it cannot be had (see the top of this file).
    std::shared_ptr<const AudioClip> GetClip(const AssetId& id);
    /// As above for an id written as text; a bad id or one of another kind is one logged error.
    std::shared_ptr<const AudioClip> GetClip(std::string_view id);

    /// Ids asked for so far, loaded or failed.
    int ClipCount() const { return static_cast<int>(_clips.size()); }

private:
    const AssetDatabase& _assets;
    // A failed id keeps a null clip, so it is tried and logged once.
    std::unordered_map<AssetId, std::shared_ptr<const AudioClip>> _clips;
};

} // namespace Engine
