// PNG decoding through the ArtLibrary: a good file decodes, a file declaring a huge picture is
// refused before decoding, and a corrupt one is one problem and the magenta stand-in.
#include "engine/render/ImageLoader.h"
#include "engine/assets/TempTree.h"
#include "engine/render/ArtLibrary.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Engine::AssetId;
using Engine::Diagnostics;

// Computes the CRC-32 that PNG chunks carry, bit by bit from the low end, starting from all ones
// and inverting at the end. A wrong checksum could get the good file refused for a reason no test
// is about.
uint32_t Crc(const std::string& bytes) {
    uint32_t crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        // The cast stops a char of 0x80 or more from being sign-extended, which would flip the
        // upper 24 bits too.
        crc ^= static_cast<uint8_t>(c);
        for (int k = 0; k < 8; ++k) {
            // `0u - (crc & 1u)` is all ones when the low bit is set and zero otherwise, so the
            // polynomial is mixed in without a branch.
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

std::string Be32(uint32_t value) {
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
            static_cast<char>(value)};
}

// The length counts the data alone, while the checksum covers type and data; an empty IEND thus
// has length 0 but still a checksum over its four letters.
std::string Chunk(const std::string& type, const std::string& data) {
    return Be32(static_cast<uint32_t>(data.size())) + type + data + Be32(Crc(type + data));
}

/// An RGBA PNG of `width` x `height` declared in its header, holding `pixels` rows (filter byte
/// then RGBA) in one stored (uncompressed) deflate block, so a test can declare any size.
std::string Png(uint32_t width, uint32_t height, const std::string& rows) {
    // The explicit 5 is needed because the literal holds zero bytes, at which a plain C string
    // would end. The bytes mean 8 bits per channel and colour type 6, RGBA.
    std::string ihdr = Be32(width) + Be32(height) + std::string("\x08\x06\x00\x00\x00", 5);
    // These two running sums form the Adler-32 checksum that closes a zlib stream, with `b` in the
    // high half.
    uint32_t a = 1;
    uint32_t b = 0;
    for (const char c : rows) {
        a = (a + static_cast<uint8_t>(c)) % 65521;
        b = (b + a) % 65521;
    }
    // A stored block has a 16-bit length, so `rows` must stay within 65535 bytes; the good picture
    // needs 18.
    const uint16_t length = static_cast<uint16_t>(rows.size());
    std::string zlib = std::string("\x78\x01\x01", 3);
    zlib += static_cast<char>(length & 0xFF);
    zlib += static_cast<char>(length >> 8);
    // The length is followed by its complement, low byte first: 18 gives 12 00, then ED FF.
    zlib += static_cast<char>(~length & 0xFF);
    zlib += static_cast<char>((~length >> 8) & 0xFF);
    zlib += rows + Be32((b << 16) | a);
    return std::string("\x89PNG\r\n\x1a\n", 8) + Chunk("IHDR", ihdr) + Chunk("IDAT", zlib) +
           Chunk("IEND", "");
}

/// Two by two: red, green / blue, white.
std::string SmallPng() {
    const std::string rows =
        std::string("\0\xff\0\0\xff\0\xff\0\xff", 9) + std::string("\0\0\0\xff\xff\xff\xff\xff\xff", 9);
    return Png(2, 2, rows);
}

class ImageLoaderTest : public testing::Test {
protected:
    TestSupport::TempTree tree{"png"};
    // Members are built in declaration order, so the comma expression creates the directory before
    // `assets` is constructed over its root.
    bool made = (tree.MakeDir("root/textures"), true);
    Engine::AssetDatabase assets{std::vector<std::filesystem::path>{tree / "root"}};
    Engine::ArtLibrary art{assets};
};

TEST_F(ImageLoaderTest, DecodesAPngAndSharesIt) {
    tree.Write("root/textures/ui/dot.png", SmallPng());
    Diagnostics problems;
    const auto image = art.GetTexture(*AssetId::Parse("sprite:ui/dot"), problems);
    ASSERT_TRUE(problems.Empty()) << problems.ToString();
    ASSERT_TRUE(image->IsValid());
    EXPECT_EQ(image->width, 2);
    EXPECT_EQ(image->height, 2);
    EXPECT_EQ(std::vector<uint8_t>(image->rgba.begin(), image->rgba.begin() + 4),
              (std::vector<uint8_t>{255, 0, 0, 255}));
    // Bytes 8 to 11 are the third pixel, the first of the second row; blue there shows that rows
    // are kept from the top down.
    EXPECT_EQ(std::vector<uint8_t>(image->rgba.begin() + 8, image->rgba.begin() + 12),
              (std::vector<uint8_t>{0, 0, 255, 255}));
    // The same pointer comes back, so the second request shares the first decode.
    EXPECT_EQ(art.GetTexture(*AssetId::Parse("sprite:ui/dot")), image);
}

struct BadPng {
    std::string name;
    std::string bytes;
    std::string says;
};

// GoogleTest finds this by argument lookup and prints the name instead of raw bytes.
void PrintTo(const BadPng& bad, std::ostream* out) {
    *out << bad.name;
}

class ImageLoaderBadTest : public ImageLoaderTest, public testing::WithParamInterface<BadPng> {};

// "Truncated" keeps 40 bytes: 8 of signature, 25 of IHDR and 7 of the IDAT chunk's start.
// "CorruptData" supplies 3 bytes of rows where a 2 x 2 picture needs 18.
TEST_P(ImageLoaderBadTest, IsOneProblemAndTheStandIn) {
    tree.Write("root/textures/bad.png", GetParam().bytes);
    Diagnostics problems;
    EXPECT_EQ(art.GetTexture(*AssetId::Parse("texture:bad"), problems), art.StandInTexture());
    ASSERT_EQ(problems.Count(), 1) << problems.ToString();
    EXPECT_NE(problems.ToString().find("textures/bad.png"), std::string::npos) << problems.ToString();
    EXPECT_NE(problems.ToString().find(GetParam().says), std::string::npos) << problems.ToString();
    EXPECT_EQ(art.StandInTexture()->width, 2);
    EXPECT_EQ(art.StandInTexture()->rgba[0], 255);
    EXPECT_EQ(art.StandInTexture()->rgba[1], 0);
}

// The huge ones carry only a few bytes of pixels: refused from the header, before any decoding.
INSTANTIATE_TEST_SUITE_P(
    Files, ImageLoaderBadTest,
    testing::Values(BadPng{"HugeDeclared", Png(100000, 100000, std::string(8, '\0')),
                           "found 100000 x 100000"},
                    BadPng{"TooWide", Png(4097, 1, std::string(8, '\0')), "at most 4096 x 4096"},
                    BadPng{"Truncated", SmallPng().substr(0, 40), "not a readable PNG"},
                    BadPng{"CorruptData", Png(2, 2, std::string(3, '\x07')), "not a readable PNG"},
                    BadPng{"NotAPng", "GIF89a not really", "no PNG signature"}),
    [](const testing::TestParamInfo<BadPng>& info) { return info.param.name; });

// Decodes from memory with no file on disk: empty input fails, and the problem carries the name
// passed in.
TEST(ImageLoaderDecodeTest, ReportsUnderTheGivenName) {
    Diagnostics problems;
    EXPECT_FALSE(Engine::ImageLoader::Decode("", "memory.png", problems));
    ASSERT_EQ(problems.Count(), 1);
    EXPECT_EQ(problems.Entries().front().file, "memory.png");
}

} // namespace
