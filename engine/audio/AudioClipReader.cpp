/*
 * Works out a sound's format, rate, channel count and length by walking the file's structure,
 * without decoding a sample. Read picks ReadWav or ReadOgg by the first four bytes; each returns
 * the facts, or nothing with `error` filled in, and on success the whole byte string moves into
 * the new clip. The ReadU16, ReadU32 and ReadU64 helpers do no bounds check, so both walkers must
 * prove that a header lies inside the buffer before they read its fields.
 */
#include "engine/audio/AudioClipReader.h"

#include <cstring>
#include <optional>
#include <string_view>

namespace Engine {
namespace {

// ValidShape's messages spell both limits out as digits, so a change here needs the same change
// there.
constexpr int MAX_CHANNELS = 8;
constexpr int MAX_FREQUENCY = 384000;
constexpr uint16_t WAVE_FORMAT_PCM = 1;
constexpr uint16_t WAVE_FORMAT_FLOAT = 3;
constexpr uint16_t WAVE_FORMAT_EXTENSIBLE = 0xFFFE;

// Little-endian, built from the top byte down, so the machine's own byte order plays no part: 44
// AC 00 00 gives 0x0000AC44, which is 44100. The cast to uint8_t keeps a byte above 0x7F from
// being sign-extended over the bits already gathered.
uint32_t ReadU32(std::string_view bytes, size_t at) {
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i) {
        value = (value << 8) | static_cast<uint8_t>(bytes[at + static_cast<size_t>(i)]);
    }
    return value;
}

uint16_t ReadU16(std::string_view bytes, size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(bytes[at]) |
                                 (static_cast<uint8_t>(bytes[at + 1]) << 8));
}

uint64_t ReadU64(std::string_view bytes, size_t at) {
    return static_cast<uint64_t>(ReadU32(bytes, at)) | (static_cast<uint64_t>(ReadU32(bytes, at + 4)) << 32);
}

// Shared by both formats. A frequency that passes also fits an int, which the casts in ReadWav and
// ReadOgg rely on.
bool ValidShape(int channels, uint32_t frequency, std::string& error) {
    if (channels < 1 || channels > MAX_CHANNELS) {
        error = "has " + std::to_string(channels) + " channels (1 to 8 are played)";
        return false;
    }
    if (frequency < 1 || frequency > MAX_FREQUENCY) {
        error = "has a sample rate of " + std::to_string(frequency) + " Hz (1 to 384000 are played)";
        return false;
    }
    return true;
}

std::optional<AudioClip::Facts> ReadWav(std::string_view bytes, std::string& error) {
    if (bytes.size() < 12 || bytes.substr(8, 4) != "WAVE") {
        error = "is a RIFF file but not WAVE";
        return std::nullopt;
    }
    std::optional<AudioClip::Facts> facts;
    int blockAlign = 0;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::string_view id = bytes.substr(at, 4);
        const uint64_t size = ReadU32(bytes, at + 4);
        const size_t body = at + 8;
        // The loop condition keeps `body` within the buffer, so this subtraction cannot wrap. A
        // size that passes leaves the next `at` no more than one padding byte past the end, where
        // the loop simply stops.
        if (size > bytes.size() - body) {
            error = "the '" + std::string(id) + "' chunk runs past the end of the file";
            return std::nullopt;
        }
        if (id == "fmt ") {
            if (size < 16) {
                error = "the format chunk is too short";
                return std::nullopt;
            }
            uint16_t tag = ReadU16(bytes, body);
            const int channels = ReadU16(bytes, body + 2);
            const uint32_t frequency = ReadU32(bytes, body + 4);
            blockAlign = ReadU16(bytes, body + 12);
            const int bits = ReadU16(bytes, body + 14);
            // An extensible header keeps its real encoding further in, so the tag is replaced
            // before the checks below see it. Bytes 24 and 25 of the chunk are read, hence the
            // minimum size of 26.
            if (tag == WAVE_FORMAT_EXTENSIBLE && size >= 26) {
                tag = ReadU16(bytes, body + 24); // the first two bytes of the sub-format GUID
            }
            const bool pcm = tag == WAVE_FORMAT_PCM && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
            const bool floating = tag == WAVE_FORMAT_FLOAT && (bits == 32 || bits == 64);
            if (!pcm && !floating) {
                error = "holds format " + std::to_string(tag) + " at " + std::to_string(bits) +
                        " bits (PCM of 8 to 32 bits or float of 32 or 64 bits are played)";
                return std::nullopt;
            }
            if (!ValidShape(channels, frequency, error)) {
                return std::nullopt;
            }
            // 16-bit stereo needs blocks of 2 * 16 / 8 = 4 bytes. With at least 1 channel and 8
            // bits, passing this check also proves that blockAlign is not zero, which the division
            // in the data branch needs.
            if (blockAlign != channels * bits / 8) {
                error = "has a block size of " + std::to_string(blockAlign) + " bytes for " +
                        std::to_string(channels) + " channels of " + std::to_string(bits) + " bits";
                return std::nullopt;
            }
            // The frame count stays 0 until the data chunk gives its size.
            facts = AudioClip::Facts{AudioFormat::Wav, static_cast<int>(frequency), channels, 0};
        } else if (id == "data") {
            if (!facts) {
                error = "has its data before its format chunk";
                return std::nullopt;
            }
            // Only whole frames count: 176403 bytes in blocks of 4 give 44100 frames, and the last
            // 3 bytes are ignored. The walk ends here, so chunks after the sound data are not
            // examined.
            facts->frames = static_cast<int64_t>(size / static_cast<uint64_t>(blockAlign));
            return facts;
        }
        at = body + size + (size & 1u); // chunks are padded to an even size
    }
    error = facts ? "has no data chunk" : "has no format chunk";
    return std::nullopt;
}

// One Ogg page: its header fields and where the next page begins.
struct OggPage {
    uint64_t granule = 0;
    uint32_t serial = 0;
    size_t body = 0;
    size_t next = 0;
};

// Returns nothing unless the fixed header, the segment table and the whole body lie inside the
// buffer. A returned page therefore has a `next` that is past `at` and at most the buffer's size,
// so a loop following `next` always advances and ends.
std::optional<OggPage> ReadOggPage(std::string_view bytes, size_t at) {
    constexpr size_t HEADER = 27;
    if (at + HEADER > bytes.size() || bytes.substr(at, 4) != "OggS" || bytes[at + 4] != 0) {
        return std::nullopt;
    }
    const size_t segments = static_cast<uint8_t>(bytes[at + 26]);
    if (at + HEADER + segments > bytes.size()) {
        return std::nullopt;
    }
    // A page does not store its body size; it is the sum of the segment table's bytes. Three
    // segments of 255, 255 and 40 make a body of 550 bytes.
    size_t bodySize = 0;
    for (size_t i = 0; i < segments; ++i) {
        bodySize += static_cast<uint8_t>(bytes[at + HEADER + i]);
    }
    OggPage page;
    page.granule = ReadU64(bytes, at + 6);
    page.serial = ReadU32(bytes, at + 14);
    page.body = at + HEADER + segments;
    page.next = page.body + bodySize;
    if (page.next > bytes.size()) {
        return std::nullopt;
    }
    return page;
}

std::optional<AudioClip::Facts> ReadOgg(std::string_view bytes, std::string& error) {
    const std::optional<OggPage> first = ReadOggPage(bytes, 0);
    constexpr size_t IDENTIFICATION = 30;
    // The 30 bytes cover the fixed offsets read below: the signature at 0, the channel count at 11
    // and the rate at 12 to 15.
    if (!first || first->next - first->body < IDENTIFICATION) {
        error = "the first Ogg page is cut short";
        return std::nullopt;
    }
    if (bytes.substr(first->body, 7) != std::string_view("\x01vorbis", 7)) {
        error = "is an Ogg file without Vorbis sound (only Vorbis is played)";
        return std::nullopt;
    }
    const int channels = static_cast<uint8_t>(bytes[first->body + 11]);
    const uint32_t frequency = ReadU32(bytes, first->body + 12);
    if (!ValidShape(channels, frequency, error)) {
        return std::nullopt;
    }
    // The granule position of the stream's last page counts the samples of the whole stream.
    constexpr uint64_t NO_GRANULE = ~uint64_t(0);
    uint64_t last = 0;
    // Each page is visited because only its own header tells where the next one begins. A single
    // broken page refuses the whole file.
    for (size_t at = first->next; at < bytes.size();) {
        const std::optional<OggPage> page = ReadOggPage(bytes, at);
        if (!page) {
            error = "an Ogg page at byte " + std::to_string(at) + " is broken or cut short";
            return std::nullopt;
        }
        // Pages of other streams in the same file are stepped over. A granule of all ones means
        // that no packet ends on the page, so it must not replace the last real position.
        if (page->serial == first->serial && page->granule != NO_GRANULE) {
            last = page->granule;
        }
        at = page->next;
    }
    // The upper bound keeps the cast to int64_t from turning negative. A last position of 88200 at
    // 44100 Hz makes a clip of 2 seconds.
    if (last == 0 || last > static_cast<uint64_t>(INT64_MAX)) {
        error = "has no sound pages";
        return std::nullopt;
    }
    return AudioClip::Facts{AudioFormat::OggVorbis, static_cast<int>(frequency), channels,
                            static_cast<int64_t>(last)};
}

} // namespace

std::shared_ptr<const AudioClip> AudioClipReader::Read(std::string name, std::string bytes,
                                                       std::string& error) {
    // The view looks into `bytes`, so all parsing has to be finished before `bytes` is moved into
    // the clip at the end. A file shorter than four bytes, even an empty one, matches neither
    // signature and is refused as unknown.
    const std::string_view view(bytes);
    std::optional<AudioClip::Facts> facts;
    if (view.substr(0, 4) == "RIFF") {
        facts = ReadWav(view, error);
    } else if (view.substr(0, 4) == "OggS") {
        facts = ReadOgg(view, error);
    } else {
        error = "is not a WAV or Ogg file";
    }
    if (!facts) {
        return nullptr;
    }
    return std::make_shared<const AudioClip>(std::move(name), *facts, std::move(bytes));
}

} // namespace Engine
