#pragma once
// AudioClip: one sound as the game knows it — where it came from, how long it plays and the
// encoded file that the sound device decodes when it first plays it.
//
// Made by AudioClipReader from a WAV (PCM or float) or Ogg Vorbis file; the length is known from
// the file's headers alone, so sources can tell whether they are playing without a device.
// Immutable once made; shared by every source that names it (held as shared_ptr). Any thread.
#include <cstdint>
#include <string>

namespace Engine {

enum class AudioFormat { Wav, OggVorbis };

class AudioClip {
public:
    struct Facts {
        AudioFormat format = AudioFormat::Wav;
        /// Sample frames per second (one frame holds a sample of every channel).
        int frequency = 0;
        int channels = 0;
        /// Sample frames in the whole clip.
        int64_t frames = 0;
    };

    /// `name` is what messages call the clip (its asset id or file); `encoded` the whole file.
    AudioClip(std::string name, Facts facts, std::string encoded)
        : _name(std::move(name)), _facts(facts), _encoded(std::move(encoded)) {}

    const std::string& Name() const { return _name; }
    AudioFormat Format() const { return _facts.format; }
    int Frequency() const { return _facts.frequency; }
    int Channels() const { return _facts.channels; }
    int64_t Frames() const { return _facts.frames; }
    /// Seconds the clip plays once through.
    double Length() const {
        return _facts.frequency > 0 ? static_cast<double>(_facts.frames) / _facts.frequency : 0.0;
    }
    /// The file as read, for the device's decoder.
    const std::string& Encoded() const { return _encoded; }

private:
    std::string _name;
    Facts _facts;
    std::string _encoded;
};

} // namespace Engine
