// Sound files from outside: the facts the game relies on (the length) come from the headers,
// and every malformed file is refused with a reason instead of being trusted.
#include "engine/audio/AudioClipReader.h"
#include "engine/audio/WavWriter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {
namespace {

// Lowest byte first, as both RIFF and Ogg store numbers: 8000 is 0x1F40 and becomes 40 1F 00 00.
// Shifting keeps this independent of the machine's byte order.
void PutU32(std::string& out, uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFFu));
    }
}
void PutU16(std::string& out, uint16_t value) {
    out.push_back(static_cast<char>(value & 0xFFu));
    out.push_back(static_cast<char>(value >> 8));
}

// The defaults describe a valid file: 1600 bytes of 16-bit mono are 800 frames, 0.1 seconds at
// 8000 Hz. A test changes single fields to get another valid kind or one particular defect.
struct WavShape {
    uint16_t tag = 1;
    uint16_t channels = 1;
    uint32_t frequency = 8000;
    uint16_t bits = 16;
    int blockAlign = -1; // -1: channels * bits / 8
    // The number of bytes really written; declaredDataBytes changes only what the chunk header
    // claims.
    uint32_t dataBytes = 1600;
    int declaredDataBytes = -1; // -1: dataBytes
    bool formatFirst = true;
    bool extensible = false;
};

// A WAV file of the given shape, with a LIST chunk of odd size before the format (padding).
std::string MakeWav(const WavShape& shape) {
    std::string fmt;
    // Testing for >= 0 lets a case force any block size. Otherwise it follows from the shape: 6
    // channels of 24 bits give 6 * 24 / 8 = 18 bytes per frame.
    const uint16_t block = shape.blockAlign >= 0 ? static_cast<uint16_t>(shape.blockAlign)
                                                 : static_cast<uint16_t>(shape.channels * shape.bits / 8);
    // 0xFFFE marks the extensible layout, where the real format tag moves into the extension
    // written below.
    PutU16(fmt, shape.extensible ? 0xFFFE : shape.tag);
    PutU16(fmt, shape.channels);
    PutU32(fmt, shape.frequency);
    PutU32(fmt, shape.frequency * block);
    PutU16(fmt, block);
    PutU16(fmt, shape.bits);
    if (shape.extensible) {
        // Counts the bytes that follow: 2 for the valid bits, 4 for the channel mask and 16 for
        // the subformat, which starts with the real tag.
        PutU16(fmt, 22);
        PutU16(fmt, shape.bits);
        PutU32(fmt, 0);
        PutU16(fmt, shape.tag);
        fmt.append(14, '\0');
    }
    std::string chunks = "LIST";
    // The size says 3 although four bytes follow, because RIFF pads odd chunks to an even length
    // without counting the pad. A reader that skips only 3 bytes would look for the format one
    // byte too early.
    PutU32(chunks, 3);
    chunks += "abc";
    chunks.push_back('\0');
    std::string format = "fmt ";
    PutU32(format, static_cast<uint32_t>(fmt.size()));
    format += fmt;
    std::string data = "data";
    PutU32(data,
           shape.declaredDataBytes >= 0 ? static_cast<uint32_t>(shape.declaredDataBytes) : shape.dataBytes);
    data.append(shape.dataBytes, '\0');
    chunks += shape.formatFirst ? format + data : data + format;
    std::string file = "RIFF";
    // The RIFF size leaves out its own 8-byte header but includes the 4 bytes of "WAVE".
    PutU32(file, static_cast<uint32_t>(4 + chunks.size()));
    return file + "WAVE" + chunks;
}

// An Ogg page of the given stream with one packet.
std::string MakeOggPage(uint64_t granule, uint32_t serial, const std::string& packet) {
    std::string page = "OggS";
    page.push_back('\0');
    page.push_back('\0');
    // The 64-bit granule goes out as two halves, low half first, which is the little-endian order
    // of the whole.
    PutU32(page, static_cast<uint32_t>(granule));
    PutU32(page, static_cast<uint32_t>(granule >> 32));
    PutU32(page, serial);
    // The page sequence number and then the checksum, both left at 0; the length test expects such
    // pages to be read.
    PutU32(page, 0);
    PutU32(page, 0);
    page.push_back(1);
    // One segment holds the whole packet, so it must stay under 255 bytes: a length of 255 would
    // mean that the packet continues.
    page.push_back(static_cast<char>(packet.size()));
    return page + packet;
}

std::string VorbisIdentification(uint8_t channels, uint32_t frequency) {
    std::string packet("\x01vorbis", 7);
    PutU32(packet, 0);
    packet.push_back(static_cast<char>(channels));
    PutU32(packet, frequency);
    packet.append(14, '\0'); // bit rates, block sizes, framing: 30 bytes in all
    return packet;
}

TEST(AudioClipReaderTest, ReadsTheLengthOfEveryKindOfWav) {
    struct Case {
        const char* name;
        WavShape shape;
        int frequency;
        int channels;
        int64_t frames;
    };
    // Frames are data bytes divided by block size: 1000 / 2 = 500 for 8-bit stereo, 192000 / 4 =
    // 48000 for float and 1800 / 18 = 100 for six channels.
    const std::vector<Case> cases = {
        {"16-bit mono", {}, 8000, 1, 800},
        {"8-bit stereo", {.channels = 2, .bits = 8, .dataBytes = 1000}, 8000, 2, 500},
        {"float", {.tag = 3, .frequency = 48000, .bits = 32, .dataBytes = 48000 * 4}, 48000, 1, 48000},
        {"extensible PCM, 24 bits, 6 channels",
         {.channels = 6, .bits = 24, .dataBytes = 18 * 100, .extensible = true},
         8000,
         6,
         100},
    };
    for (const Case& test : cases) {
        std::string error;
        const auto clip = AudioClipReader::Read("clip", MakeWav(test.shape), error);
        ASSERT_NE(clip, nullptr) << test.name << ": " << error;
        EXPECT_EQ(clip->Frequency(), test.frequency) << test.name;
        EXPECT_EQ(clip->Channels(), test.channels) << test.name;
        EXPECT_EQ(clip->Frames(), test.frames) << test.name;
        EXPECT_EQ(clip->Format(), AudioFormat::Wav);
    }
    // What the baker writes reads back with its length.
    const std::vector<float> quarterSecond(11025, 0.25f);
    std::string error;
    const auto baked = AudioClipReader::Read("baked", WavWriter::Write(quarterSecond, 44100), error);
    ASSERT_NE(baked, nullptr) << error;
    // 11025 / 44100 is exactly 0.25, which a double holds without rounding, so no tolerance is
    // needed.
    EXPECT_DOUBLE_EQ(baked->Length(), 0.25);
}

TEST(AudioClipReaderTest, RefusesMalformedFilesWithAReason) {
    std::string truncated = MakeWav({});
    // Cuts samples only: the data header still claims 1600 bytes while 1500 are left.
    truncated.resize(truncated.size() - 100);
    std::string ogg = MakeOggPage(0, 5, VorbisIdentification(2, 44100));
    // Copied before the second page is added, so this stream has its header but no sound.
    const std::string oggNoSound = ogg;
    ogg += MakeOggPage(44100, 5, "xx");
    std::string oggCut = ogg;
    // One byte less leaves the last page shorter than its own segment table says.
    oggCut.resize(oggCut.size() - 1);
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    // Each file should break one rule only. The case without channels therefore sets its block
    // size to 2 by hand, since the computed one would be 0 and a second defect. Likewise a block
    // size of 3 contradicts the 2 that 16-bit mono needs.
    const std::vector<Case> cases = {
        {"empty", "", "not a WAV or Ogg file"},
        {"text", "hello, not a sound at all", "not a WAV or Ogg file"},
        {"RIFF but AVI", "RIFF\x04\0\0\0AVI ", "not WAVE"},
        {"data chunk cut short", truncated, "'data' chunk runs past the end"},
        {"oversized data length", MakeWav({.declaredDataBytes = 0x7FFFFFF0}), "runs past the end"},
        {"data before format", MakeWav({.formatFirst = false}), "data before its format"},
        {"ADPCM", MakeWav({.tag = 2, .bits = 4}), "holds format 2"},
        {"no channels", MakeWav({.channels = 0, .blockAlign = 2}), "0 channels"},
        {"sample rate zero", MakeWav({.frequency = 0}), "sample rate of 0"},
        {"block size lies", MakeWav({.blockAlign = 3}), "block size of 3"},
        {"Opus in Ogg", MakeOggPage(0, 1, std::string("OpusHead") + std::string(30, '\0')), "without Vorbis"},
        {"Ogg without sound pages", oggNoSound, "no sound pages"},
        {"Ogg page cut short", oggCut, "broken or cut short"},
    };
    for (const Case& test : cases) {
        std::string error;
        EXPECT_EQ(AudioClipReader::Read("clip", test.bytes, error), nullptr) << test.name;
        EXPECT_NE(error.find(test.reason), std::string::npos) << test.name << ": " << error;
    }
}

TEST(AudioClipReaderTest, OggLengthIsTheLastGranuleOfItsOwnStream) {
    // The stream with serial 9 ends at granule 33075, so the length is 33075 / 22050 = 1.5
    // seconds. The page with serial 4 has a far larger granule and must not count.
    std::string file = MakeOggPage(0, 9, VorbisIdentification(2, 22050));
    file += MakeOggPage(~uint64_t(0), 9, "comment"); // a page where no packet ends: no granule
    file += MakeOggPage(11025, 9, "audio");
    file += MakeOggPage(99999999, 4, "another stream");
    file += MakeOggPage(33075, 9, "audio");
    std::string error;
    const auto clip = AudioClipReader::Read("music", file, error);
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_EQ(clip->Format(), AudioFormat::OggVorbis);
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_DOUBLE_EQ(clip->Length(), 1.5);
}

} // namespace
} // namespace Engine
