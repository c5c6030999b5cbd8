/*
 * Synthesises each effect in code: a maker function mixes notes and noise into a Track, whose
 * Finish fades and scales the sum to float samples. Pitch and loudness are small closures of the
 * time since the note began, so any pitch curve can be paired with any envelope. Levels inside a
 * maker matter only relative to each other, because Finish rescales the whole mix. Synthesize
 * finds the maker by name, and Bake passes every result through the WAV writer.
 */
#include "SoundBaker.h"

#include "engine/audio/WavWriter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

namespace Baker {
namespace {

constexpr double TAU = 2.0 * std::numbers::pi;
constexpr double RATE = SoundBaker::FREQUENCY;

// A fixed-seed xorshift generator: the same noise on every machine and every run.
class Noise {
public:
    // The seed must not be zero: shifts and xors keep a zero state at zero, and Next would return
    // -1 for ever.
    explicit Noise(uint32_t seed) : _state(seed) {}
    /// Uniform in -1..1.
    double Next() {
        _state ^= _state << 13;
        _state ^= _state >> 17;
        _state ^= _state << 5;
        return static_cast<double>(_state) / 2147483647.5 - 1.0;
    }

private:
    uint32_t _state;
};

// A buffer that sounds are mixed into, `seconds` long.
class Track {
public:
    explicit Track(double seconds) : _samples(static_cast<size_t>(seconds * RATE), 0.0) {}

    size_t Size() const { return _samples.size(); }
    double& At(size_t index) { return _samples[index]; }

    /// A note at `start` for `length` seconds: frequency `hz(t)` (Hz at t seconds into the
    /// note), harmonics with the given weights, loudness `envelope(t)`.
    template <typename Pitch, typename Envelope>
    void Note(double start, double length, Pitch hz, std::span<const double> harmonics, Envelope envelope) {
        // The note is added to what is already there, so notes may overlap. Whatever runs past the
        // end of the track is dropped.
        const auto first = static_cast<size_t>(start * RATE);
        const auto count = static_cast<size_t>(length * RATE);
        double phase = 0.0;
        for (size_t i = 0; i < count && first + i < _samples.size(); ++i) {
            const double t = static_cast<double>(i) / RATE;
            double value = 0.0;
            for (size_t h = 0; h < harmonics.size(); ++h) {
                value += harmonics[h] * std::sin(phase * static_cast<double>(h + 1));
            }
            _samples[first + i] += value * envelope(t);
            // Phase is accumulated step by step rather than computed as hz * t, so a changing
            // pitch bends without jumps. Wrapping at TAU is harmless because the harmonics are
            // whole multiples of the phase.
            phase = std::fmod(phase + TAU * hz(t) / RATE, TAU);
        }
    }

    /// Noise through a one-pole low-pass at `cutoff` Hz, loudness `envelope(t)`.
    template <typename Envelope>
    void Hiss(double start, double length, double cutoff, Noise& noise, Envelope envelope) {
        const auto first = static_cast<size_t>(start * RATE);
        const auto count = static_cast<size_t>(length * RATE);
        // The share of the gap to the new noise value closed per sample: a 6000 Hz cutoff gives
        // about 0.575, and a lower cutoff gives less and so a duller sound.
        const double smoothing = 1.0 - std::exp(-TAU * cutoff / RATE);
        double filtered = 0.0;
        for (size_t i = 0; i < count && first + i < _samples.size(); ++i) {
            filtered += smoothing * (noise.Next() - filtered);
            _samples[first + i] += filtered * envelope(static_cast<double>(i) / RATE);
        }
    }

    /// Faded in and out briefly, so that it starts and ends at silence, then scaled to `peak`.
    std::vector<float> Finish(float peak) const {
        // 44 samples in and 661 out at 44.1 kHz. The first and last samples become exactly 0.
        const size_t fadeIn = static_cast<size_t>(0.001 * RATE);
        const size_t fadeOut = static_cast<size_t>(0.015 * RATE);
        std::vector<double> faded(_samples);
        double loudest = 0.0;
        for (size_t i = 0; i < faded.size(); ++i) {
            double fade = 1.0;
            if (i < fadeIn) {
                fade = static_cast<double>(i) / static_cast<double>(fadeIn);
            }
            const size_t left = faded.size() - 1 - i;
            if (left < fadeOut) {
                // Taking the smaller factor keeps both ends silent even if a track is so short
                // that the fades overlap.
                fade = std::min(fade, static_cast<double>(left) / static_cast<double>(fadeOut));
            }
            faded[i] *= fade;
            // Measured after fading, so the peak is reached even when the loudest raw sample lay
            // inside a fade.
            loudest = std::max(loudest, std::abs(faded[i]));
        }
        // A silent track gets gain 0 instead of a division by zero.
        const double gain = loudest > 0.0 ? peak / loudest : 0.0;
        std::vector<float> out(faded.size());
        for (size_t i = 0; i < out.size(); ++i) {
            out[i] = static_cast<float>(faded[i] * gain);
        }
        return out;
    }

private:
    std::vector<double> _samples;
};

// Rises over `attack` seconds, then falls away exponentially with time constant `decay`.
auto Pluck(double attack, double decay) {
    // Both branches meet at 1 when t equals `attack`, so there is no step. Pluck(0.002, 0.05) has
    // fallen to about 0.37 at 0.052 s.
    return [attack, decay](double t) { return t < attack ? t / attack : std::exp(-(t - attack) / decay); };
}

auto Constant(double hz) {
    return [hz](double) { return hz; };
}

// From `from` to `to` Hz exponentially over `seconds`, then holding `to`.
auto Glide(double from, double to, double seconds) {
    // Equal times give equal musical intervals: 1100 to 240 Hz over 0.08 s passes about 514 Hz
    // halfway. Both frequencies must be above zero.
    return [=](double t) { return from * std::pow(to / from, std::min(t / seconds, 1.0)); };
}

// Around `hz` by `depth` (a fraction) at `rate` Hz, the wobble fading in over the first 0.15 s.
auto Vibrato(double hz, double depth, double rate) {
    return [=](double t) { return hz * (1.0 + depth * std::min(t / 0.15, 1.0) * std::sin(TAU * rate * t)); };
}

// Entry h weights harmonic h + 1, so the zeros in BRIGHT and MELLOW leave out the even harmonics.
constexpr std::array<double, 1> PURE{1.0};
constexpr std::array<double, 5> BRIGHT{1.0, 0.0, 0.3, 0.0, 0.12};     // square-ish
constexpr std::array<double, 5> MELLOW{1.0, 0.0, 0.11, 0.0, 0.04};    // triangle-ish
constexpr std::array<double, 5> BRASS{1.0, 0.5, 0.33, 0.22, 0.14};    // soft saw
constexpr std::array<double, 6> REED{1.0, 0.55, 0.4, 0.3, 0.18, 0.1}; // a muted horn

std::vector<float> Coin() {
    Track track(0.42);
    track.Note(0.0, 0.09, Constant(987.77), BRIGHT, Pluck(0.002, 0.05));
    // Starts 0.015 s before the first ping's slot ends, so the two overlap, and runs to the end of
    // the track.
    track.Note(0.075, 0.345, Constant(1318.5), BRIGHT, Pluck(0.002, 0.11));
    return track.Finish(SoundBaker::PEAK);
}

std::vector<float> Pop() {
    Track track(0.14);
    Noise noise(7);
    track.Note(0.0, 0.14, Glide(1100.0, 240.0, 0.08), PURE, Pluck(0.002, 0.035));
    track.Hiss(0.0, 0.01, 6000.0, noise, Pluck(0.0005, 0.002));
    return track.Finish(SoundBaker::PEAK);
}

std::vector<float> Gate() {
    Track track(0.5);
    const std::array<double, 4> arpeggio{523.25, 659.25, 783.99, 1046.5};
    for (size_t i = 0; i < arpeggio.size(); ++i) {
        const double start = 0.055 * static_cast<double>(i);
        // Every note lasts to the end of the track, and later ones decay more slowly: 0.12 s for
        // the first, 0.21 s for the last.
        track.Note(start, 0.5 - start, Constant(arpeggio[i]), MELLOW,
                   Pluck(0.004, 0.12 + 0.03 * static_cast<double>(i)));
    }
    // A quiet sweep under the notes; its half-sine loudness is 0 at both ends and 0.15 at 0.2 s.
    track.Note(0.0, 0.4, Glide(400.0, 1200.0, 0.3), PURE,
               [](double t) { return 0.15 * std::sin(std::numbers::pi * t / 0.4); });
    return track.Finish(SoundBaker::PEAK);
}

std::vector<float> Hit() {
    Track track(0.24);
    Noise noise(11);
    track.Note(0.0, 0.24, Glide(160.0, 48.0, 0.16), PURE, Pluck(0.002, 0.06));
    track.Hiss(0.0, 0.12, 1800.0, noise, [](double t) { return 0.8 * std::exp(-t / 0.025); });
    return track.Finish(SoundBaker::PEAK);
}

std::vector<float> Cheer() {
    constexpr double LENGTH = 1.15;
    Track track(LENGTH);
    Noise noise(23);
    const std::array<double, 4> chord{523.25, 659.25, 783.99, 1046.5};
    for (size_t i = 0; i < chord.size(); ++i) {
        const double start = 0.07 * static_cast<double>(i);
        // Notes enter 0.07 s apart but all stop together, so their 0.35 s fades line up.
        const double length = LENGTH - start;
        track.Note(start, length, Vibrato(chord[i], 0.006, 5.5), BRASS, [length](double t) {
            const double rise = std::min(t / 0.025, 1.0);
            const double fall = std::clamp((length - t) / 0.35, 0.0, 1.0);
            return 0.5 * rise * (0.75 + 0.25 * std::exp(-t / 0.1)) * fall;
        });
    }
    // Claps: short bursts of bright noise at scattered times.
    for (int clap = 0; clap < 18; ++clap) {
        // Maps -1..1 to 0.05..0.95 s, so even the latest clap ends at 0.98 s, inside the track.
        // Times and hiss draw from one sequence, so a clap's length also moves the claps after it.
        const double at = 0.05 + 0.9 * (noise.Next() * 0.5 + 0.5);
        track.Hiss(at, 0.03, 5000.0, noise, [](double t) { return 0.25 * std::exp(-t / 0.006); });
    }
    return track.Finish(SoundBaker::PEAK);
}

std::vector<float> Lose() {
    Track track(1.25);
    const std::array<double, 3> falling{392.0, 369.99, 349.23};
    // Makes an envelope for a given note length: a quick rise, a sag from full level towards 0.6,
    // and a 0.05 s release ending at silence.
    auto wah = [](double length) {
        return [length](double t) {
            const double rise = std::min(t / 0.03, 1.0);
            const double fall = std::clamp((length - t) / 0.05, 0.0, 1.0);
            return rise * (0.6 + 0.4 * std::exp(-t / 0.08)) * fall;
        };
    };
    for (size_t i = 0; i < falling.size(); ++i) {
        // Each note is 0.24 s long in a 0.26 s slot, leaving a 0.02 s gap. The fourth slot begins
        // at 0.78 s, where the long note enters.
        track.Note(0.26 * static_cast<double>(i), 0.24, Constant(falling[i]), REED, wah(0.24));
    }
    track.Note(0.78, 0.47, Vibrato(329.63, 0.02, 5.0), REED, wah(0.47));
    return track.Finish(SoundBaker::PEAK);
}

std::vector<float> Click() {
    Track track(0.045);
    Noise noise(3);
    // The temporary array lives until the call returns, which is enough because Note does not keep
    // the span.
    track.Note(0.0, 0.045, Constant(1800.0), std::array<double, 2>{1.0, 0.3}, Pluck(0.0008, 0.008));
    track.Hiss(0.0, 0.006, 8000.0, noise, Pluck(0.0003, 0.0015));
    // Scaled to 0.8 * 0.75 = 0.6, quieter than the other effects.
    return track.Finish(SoundBaker::PEAK * 0.75f);
}

constexpr std::array<std::string_view, 7> NAMES{"coin", "pop", "gate", "hit", "cheer", "lose", "click"};

} // namespace

std::span<const std::string_view> SoundBaker::Names() {
    return NAMES;
}

std::vector<float> SoundBaker::Synthesize(std::string_view name) {
    using Maker = std::vector<float> (*)();
    // Paired with NAMES by index, so a new effect needs an entry at the same place in both. A
    // missing maker would still compile and leave a null pointer at the end.
    constexpr std::array<Maker, NAMES.size()> MAKERS{Coin, Pop, Gate, Hit, Cheer, Lose, Click};
    for (size_t i = 0; i < NAMES.size(); ++i) {
        if (NAMES[i] == name) {
            return MAKERS[i]();
        }
    }
    return {};
}

void SoundBaker::Bake(ArtWriter& writer) {
    for (const std::string_view name : NAMES) {
        writer.WriteSound("sfx/" + std::string(name), Engine::WavWriter::Write(Synthesize(name), FREQUENCY));
    }
}

} // namespace Baker
