#pragma once
// SoundBaker: the generated sound effects, as 16-bit mono WAV at 44.1 kHz under audio/sfx/, each
// a fraction of a second to about a second long, synthesised from a few oscillators, noise and
// envelopes (ids `audio:sfx/<name>`):
//   coin    two bright pings a fourth apart (a coin collected)
//   pop     a short falling blip (a member popping out of the crowd)
//   gate    a quick rising major arpeggio (a gate passed)
//   hit     a dull thump with a burst of noise (a hazard striking)
//   cheer   a bright major fanfare over scattered claps (a level won)
//   lose    three falling notes and a long wobbling one (a level lost)
//   click   a tiny tick (a button pressed)
// Every effect starts and ends at silence and peaks at PEAK, so none clips. Deterministic: the
// noise comes from a fixed-seed generator, so the same program writes the same bytes.
#include "ArtWriter.h"

#include <span>
#include <string_view>
#include <vector>

namespace Baker {

class SoundBaker {
public:
    static constexpr int FREQUENCY = 44100;
    /// Peak level of every effect, of full scale.
    static constexpr float PEAK = 0.8f;

    static void Bake(ArtWriter& writer);
    /// The effects' names, in the order above.
    static std::span<const std::string_view> Names();
    /// The samples (mono, -1..1, at FREQUENCY) of the effect `name`; empty for an unknown name.
    static std::vector<float> Synthesize(std::string_view name);
};

} // namespace Baker
