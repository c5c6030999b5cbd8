// The sound card path, on SDL's dummy audio driver (no sound card needed): clips decode and play,
// voices stop, and a stale voice number touches nothing.
#include "engine/audio/MixerOutput.h"
#include "engine/audio/AudioClipReader.h"
#include "engine/audio/WavWriter.h"
#include "engine/core/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace Engine {
namespace {

TEST(MixerOutputTest, PlaysStopsAndRefusesWhatItCannotDecode) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string why;
    const std::unique_ptr<MixerOutput> output = MixerOutput::Open(why);
    if (!output) {
        GTEST_SKIP() << "SDL's dummy audio driver cannot open here: " << why;
    }
    std::string error;
    const std::vector<float> samples(22050, 0.2f);
    const auto clip = AudioClipReader::Read("sfx/tone", WavWriter::Write(samples, 44100), error);
    ASSERT_NE(clip, nullptr) << error;

    const AudioVoice first = output->Start(clip, 0.5f, false);
    EXPECT_NE(first, 0u);
    const AudioVoice second = output->Start(clip, 1.0f, true);
    EXPECT_NE(second, 0u);
    EXPECT_NE(first, second);
    output->SetVolume(first, 0.1f);
    output->SetMasterVolume(0.0f);
    output->Stop(first);
    output->Stop(first);  // already stopped
    output->Stop(123456); // never started
    output->Stop(second);

    // Headers that read fine but a body the decoder refuses: logged once, no voice.
    const auto undecodable = std::make_shared<const AudioClip>(
        "sfx/garbage", AudioClip::Facts{AudioFormat::OggVorbis, 44100, 1, 100}, std::string("OggS garbage"));
    LogCapture log;
    EXPECT_EQ(output->Start(undecodable, 1.0f, false), 0u);
    EXPECT_EQ(output->Start(undecodable, 1.0f, false), 0u);
    EXPECT_EQ(log.Count("sfx/garbage: the decoder refused it"), 1) << log.Text();
}

} // namespace
} // namespace Engine
