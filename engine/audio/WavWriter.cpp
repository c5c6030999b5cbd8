/*
 * Builds a WAV file in memory: a 44-byte header followed by the samples as 16-bit integers. The
 * data size is worked out first because the header carries it. Numbers are written low byte first
 * by shifting, so the result does not depend on the machine's byte order.
 */
#include "engine/audio/WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Engine {
namespace {

void PutU32(std::string& out, uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFFu));
    }
}

void PutU16(std::string& out, uint16_t value) {
    out.push_back(static_cast<char>(value & 0xFFu));
    out.push_back(static_cast<char>(value >> 8));
}

} // namespace

std::string WavWriter::Write(std::span<const float> samples, int frequency) {
    constexpr uint16_t CHANNELS = 1;
    constexpr uint16_t BITS = 16;
    constexpr uint16_t BLOCK = CHANNELS * BITS / 8;
    const auto dataBytes = static_cast<uint32_t>(samples.size() * BLOCK);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // This size counts what follows the field: two samples make 4 data bytes, so 40 here and 48
    // for the whole file.
    PutU32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    PutU32(out, 16);
    PutU16(out, 1); // PCM
    PutU16(out, CHANNELS);
    PutU32(out, static_cast<uint32_t>(frequency));
    PutU32(out, static_cast<uint32_t>(frequency) * BLOCK);
    PutU16(out, BLOCK);
    PutU16(out, BITS);
    out += "data";
    PutU32(out, dataBytes);
    for (const float sample : samples) {
        const float clipped = std::clamp(sample, -1.0f, 1.0f);
        // Scaling by 32767 maps 1 to 32767 and -1 to -32767, so both ends fit in int16_t.
        const auto value = static_cast<int16_t>(std::lround(clipped * 32767.0f));
        PutU16(out, static_cast<uint16_t>(value));
    }
    return out;
}

} // namespace Engine
