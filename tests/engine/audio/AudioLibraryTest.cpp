// Clips by asset id: read lazily, shared, and a missing or broken file is one clear line and
// silence — never a crash, never a template that fails to load.
#include "AudioTesting.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/TempTree.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/WavWriter.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/ReadContext.h"

#include <nlohmann/json.hpp>

namespace Engine {
namespace {

class AudioLibraryTest : public AudioTesting::AudioFixture {
protected:
    // 4410 samples at 44100 Hz last 0.1 seconds. The tree becomes a root of the database only
    // after the files are written.
    AudioLibraryTest() {
        const std::vector<float> tenthOfASecond(4410, 0.1f);
        tree.Write("audio/sfx/coin.wav", WavWriter::Write(tenthOfASecond, 44100));
        tree.Write("audio/sfx/broken.wav", "RIFF\x10\0\0\0WAVEfmt \xff\0\0\0");
        assets.Roots().Add(tree.Path());
    }

    // The declaration order matters: the library is built on the database, so it must come after
    // it and is destroyed before it.
    TestSupport::TempTree tree{"audio"};
    AssetDatabase assets;
    AudioLibrary library{assets};
};

TEST_F(AudioLibraryTest, LoadsAClipOnceAndSharesIt) {
    EXPECT_EQ(library.ClipCount(), 0);
    const auto clip = library.GetClip("audio:sfx/coin");
    ASSERT_NE(clip, nullptr);
    // Unlike 0.25, 0.1 has no exact binary form, so the length is compared with a tolerance.
    EXPECT_NEAR(clip->Length(), 0.1, 1e-9);
    EXPECT_EQ(clip->Name(), "audio:sfx/coin");
    EXPECT_EQ(library.GetClip("audio:sfx/coin"), clip);
    EXPECT_EQ(library.ClipCount(), 1);
}

TEST_F(AudioLibraryTest, AMissingOrBrokenFileIsOneLineNamingItThenSilence) {
    struct Case {
        const char* id;
        std::string named; // what the line must name
    };
    const std::vector<Case> cases = {
        {"audio:sfx/nope", "audio/sfx/nope.wav"},
        {"audio:sfx/broken", (tree / "audio/sfx/broken.wav").string()},
        {"mesh:sfx/coin", "not a sound id"},
    };
    for (const Case& test : cases) {
        // A new capture for each case starts the count at zero, so the one allowed error belongs
        // to this id.
        LogCapture log;
        EXPECT_EQ(library.GetClip(test.id), nullptr) << test.id;
        // The repeated lookup must return null without a second line, so a game asking every frame
        // does not flood the log.
        EXPECT_EQ(library.GetClip(test.id), nullptr) << test.id;
        ASSERT_EQ(log.CountAt(LogLevel::Error), 1) << test.id << "\n" << log.Text();
        EXPECT_TRUE(log.Contains(test.named)) << log.Text();
    }
}

TEST_F(AudioLibraryTest, ASourceNamingAMissingFileReadsFromDataAndStaysSilent) {
    OpenRecorder();
    AudioClipRef missing;
    // The callback drops the messages because the test needs only the context's own error count.
    ReadContext context("template.json", [](std::string_view, std::string_view, std::string_view) {});
    LogCapture log;
    FieldCodec<AudioClipRef>::Read(nlohmann::json("audio:sfx/nope"), missing, context);
    EXPECT_EQ(context.ErrorCount(), 0) << "the file is not looked for when the template is read";
    EXPECT_EQ(log.Lines().size(), 0u);

    GameObject& object = GameObject::Create("Gate");
    AudioSource& source = object.AddComponent<AudioSource>(); // plays on awake: no clip yet
    source.clip = missing;
    source.Play();
    // Playing twice must still log a single error, as the library remembers the missing file.
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(played.voices.empty());
    EXPECT_EQ(log.CountAt(LogLevel::Error), 1) << log.Text();

    AudioClipRef wrongKind;
    FieldCodec<AudioClipRef>::Read(nlohmann::json("mesh:props/arrow"), wrongKind, context);
    FieldCodec<AudioClipRef>::Read(nlohmann::json(3), wrongKind, context);
    // The count runs on in the same context: it was 0 before, and the wrong kind of id and the
    // number add one each.
    EXPECT_EQ(context.ErrorCount(), 2) << "an id that is no sound id is a data error";
    EXPECT_FALSE(wrongKind.IsSet());

    AudioClipRef coin;
    FieldCodec<AudioClipRef>::Read(nlohmann::json("audio:sfx/coin"), coin, context);
    // The same source plays once it has a good clip, so the earlier failure leaves no mark on it.
    source.clip = coin;
    source.Play();
    ASSERT_EQ(played.voices.size(), 1u);
    EXPECT_EQ(played.voices[0].clip, "audio:sfx/coin");
}

} // namespace
} // namespace Engine
