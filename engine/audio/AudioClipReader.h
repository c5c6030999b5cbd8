#pragma once
// AudioClipReader: turns the bytes of a sound file into an AudioClip, reading only the headers it
// needs for the clip's facts (the device decodes the sound itself when it plays it).
//
// Accepted: RIFF/WAVE with PCM (8, 16, 24 or 32 bit), IEEE float (32 or 64 bit) or an extensible
// header of either, 1 to 8 channels, 1 Hz to 384 kHz; Ogg Vorbis (the length is the granule
// position of the stream's last page over the rate of its identification header). Anything else,
// or a file whose chunks or pages run past its end, is refused with one reason. Files come from
// outside: nothing here asserts. Pure functions; any thread.
#include "engine/audio/AudioClip.h"

#include <memory>
#include <string>

namespace Engine {

class AudioClipReader {
public:
    /// The clip in `bytes`, called `name` in messages; null with `error` set ("not a WAV or Ogg
    /// file", "the data chunk runs past the end of the file", ...) when it cannot be read.
    static std::shared_ptr<const AudioClip> Read(std::string name, std::string bytes, std::string& error);
};

} // namespace Engine
