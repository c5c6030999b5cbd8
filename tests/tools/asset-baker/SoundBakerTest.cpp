// The generated sound effects: short, audible, never clipping, starting and ending at silence,
// and playable by id from the baked art root.
#include "SoundBaker.h"
#include "ArtWriter.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/TempTree.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/core/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

TEST(SoundBakerTest, EffectsAreShortAudibleAndNeverClip) {
    ASSERT_EQ(Baker::SoundBaker::Names().size(), 7u);
    for (const std::string_view name : Baker::SoundBaker::Names()) {
        const std::vector<float> samples = Baker::SoundBaker::Synthesize(name);
        ASSERT_FALSE(samples.empty()) << name;
        // The effects have one channel, so the number of samples over the frequency is the length
        // in seconds.
        const double seconds = static_cast<double>(samples.size()) / Baker::SoundBaker::FREQUENCY;
        EXPECT_GE(seconds, 0.02) << name;
        EXPECT_LE(seconds, 1.5) << name;
        float peak = 0.0f;
        double energy = 0.0;
        for (const float sample : samples) {
            ASSERT_TRUE(std::isfinite(sample)) << name;
            peak = std::max(peak, std::abs(sample));
            energy += static_cast<double>(sample) * sample;
        }
        // The small allowance covers float rounding at a sample scaled exactly to PEAK.
        EXPECT_LE(peak, Baker::SoundBaker::PEAK + 1e-6f) << name << " clips";
        EXPECT_GE(peak, 0.5f) << name << " is too quiet";
        // This is the root mean square. A single loud sample in a silent effect would pass the
        // peak check but not this one.
        EXPECT_GT(std::sqrt(energy / static_cast<double>(samples.size())), 0.05)
            << name << " is mostly silence";
        // A jump from silence to a large first sample, or back from a large last one, is heard as
        // a click.
        EXPECT_LT(std::abs(samples.front()), 0.01f) << name << " starts with a click";
        EXPECT_LT(std::abs(samples.back()), 0.01f) << name << " ends with a click";
    }
    // An unknown name yields no samples, not an error.
    EXPECT_TRUE(Baker::SoundBaker::Synthesize("unknown").empty());
}

TEST(SoundBakerTest, BakedEffectsLoadById) {
    const TestSupport::TempTree tree("sound-baker");
    Baker::ArtWriter writer(tree.Path());
    Baker::SoundBaker::Bake(writer);
    ASSERT_TRUE(writer.Ok());
    Engine::AssetDatabase assets({tree.Path()});
    Engine::AudioLibrary library(assets);
    // Created before the first GetClip so that a failed load's messages can be shown in the
    // assertion below.
    const Engine::LogCapture log;
    for (const std::string_view name : Baker::SoundBaker::Names()) {
        const auto clip = library.GetClip("audio:sfx/" + std::string(name));
        ASSERT_NE(clip, nullptr) << name << "\n" << log.Text();
        EXPECT_EQ(clip->Frequency(), Baker::SoundBaker::FREQUENCY);
        EXPECT_EQ(clip->Channels(), 1);
        // The file must hold exactly the synthesized samples, with no padding and nothing cut off.
        EXPECT_EQ(clip->Frames(), static_cast<int64_t>(Baker::SoundBaker::Synthesize(name).size()));
    }
}

} // namespace
