/*
 * Keeps one map entry per asset id, filled the first time the id is asked for, whether or not
 * loading works. A request goes from the id to a path, to the file's bytes and then to
 * AudioClipReader, and stops with one logged error at the first step that fails.
 */
#include "engine/audio/AudioLibrary.h"

#include "engine/audio/AudioClipReader.h"
#include "engine/core/Log.h"

#include <cassert>

namespace Engine {
namespace {

AudioLibrary* currentLibrary = nullptr;

} // namespace

AudioLibrary::AudioLibrary(const AssetDatabase& assets) : _assets(assets) {
    if (currentLibrary == nullptr) {
        currentLibrary = this;
    }
}

AudioLibrary::~AudioLibrary() {
    if (currentLibrary == this) {
        currentLibrary = nullptr;
    }
}

AudioLibrary& AudioLibrary::Current() {
    // The assert vanishes in builds with NDEBUG, so a caller that may run without a library asks
    // HasCurrent first, as AudioClipRef::Get does.
    assert(currentLibrary != nullptr && "no AudioLibrary exists");
    return *currentLibrary;
}

bool AudioLibrary::HasCurrent() {
    return currentLibrary != nullptr;
}

std::shared_ptr<const AudioClip> AudioLibrary::GetClip(const AssetId& id) {
    const auto found = _clips.find(id);
    if (found != _clips.end()) {
        return found->second;
    }
    // Inserting the null entry before any work is what makes failures stick: each early return
    // below leaves it in place, and the next call finds it above. The reference stays valid
    // because nothing else is inserted before it is assigned.
    std::shared_ptr<const AudioClip>& clip = _clips[id];
    if (id.Kind() != AssetKind::Audio) {
        Log::Error("{}: not a sound id (sound ids start with \"audio:\")", id.ToString());
        return clip;
    }
    Diagnostics problems;
    const std::optional<std::filesystem::path> file = _assets.Resolve(id, problems);
    std::optional<std::string> bytes;
    if (file) {
        bytes = _assets.ReadFile(*file, problems);
    }
    if (!bytes) {
        // One line: the resolver's (or reader's) first problem names the file or the id.
        const std::string why =
            problems.Empty() ? id.ToString() + ": cannot be read" : problems.Entries().front().ToString();
        Log::Error("Sound {}; it plays nothing", why);
        return clip;
    }
    std::string error;
    clip = AudioClipReader::Read(id.ToString(), std::move(*bytes), error);
    if (!clip) {
        Log::Error("Sound {}: {}; it plays nothing", file->string(), error);
    }
    return clip;
}

// Text that does not parse never reaches the map, so it adds nothing to ClipCount.
std::shared_ptr<const AudioClip> AudioLibrary::GetClip(std::string_view id) {
    std::string error;
    const std::optional<AssetId> parsed = AssetId::Parse(id, error);
    if (!parsed) {
        Log::Error("Sound id '{}': {}", id, error);
        return nullptr;
    }
    return GetClip(*parsed);
}

} // namespace Engine
