#pragma once
// WavWriter: encodes sound as a 16-bit PCM mono WAV file, the format of the generated sound
// effects. Samples outside -1..1 are clipped (callers keep their peaks below 1). Pure; any thread.
#include <span>
#include <string>

namespace Engine {

class WavWriter {
public:
    /// The bytes of a WAV file holding `samples` (one channel, -1..1) at `frequency` Hz.
    static std::string Write(std::span<const float> samples, int frequency);
};

} // namespace Engine
