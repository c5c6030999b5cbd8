// The write-through rule shared by PrefsInt, PrefsFloat and PrefsString: a write of the current
// value does nothing; any other write stores, flushes and then notifies.
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Prefs.h"
#include "engine/core/World.h"
#include "game/Foundation/PrefsFloat.h"
#include "game/Foundation/PrefsInt.h"
#include "game/Foundation/PrefsString.h"

#include "PrefsSandbox.h"
#include "ValueRecorder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace Modules::Saves {
namespace {

constexpr const char* VALUE_KEY = "TEST_VALUE";

struct IntCase {
    using Persisted = PrefsInt;
    using Arg = int32_t;
    static int32_t First() { return 3; }
    static int32_t Second() { return -7; }
    static int32_t Stored() { return Engine::Prefs::GetInt(VALUE_KEY); }
};
struct FloatCase {
    using Persisted = PrefsFloat;
    using Arg = float;
    static float First() { return 0.25f; }
    static float Second() { return 0.25f + 1e-7f; } // differs in the last bit: compared exactly
    static float Stored() { return Engine::Prefs::GetFloat(VALUE_KEY); }
};
struct StringCase {
    using Persisted = PrefsString;
    using Arg = const std::string&;
    static std::string First() { return "Ninja"; }
    static std::string Second() { return "ninja"; } // ordinal comparison
    static std::string Stored() { return Engine::Prefs::GetString(VALUE_KEY); }
};

template <typename Case>
class PrefsWriteThroughTest : public ::testing::Test {
protected:
    Engine::World world;
    PrefsSandbox sandbox;
};

using Cases = ::testing::Types<IntCase, FloatCase, StringCase>;
TYPED_TEST_SUITE(PrefsWriteThroughTest, Cases);

TYPED_TEST(PrefsWriteThroughTest, OnlyAChangeIsStoredFlushedAndNotified) {
    using Case = TypeParam;
    typename Case::Persisted value(VALUE_KEY);
    auto& recorder = Engine::GameObject::Create("Recorder").AddComponent<ValueRecorder<typename Case::Arg>>();
    recorder.Follow(value);

    value.SetValue(Case::First());
    EXPECT_EQ(Case::First(), value.Value());
    EXPECT_EQ(Case::First(), Case::Stored());
    ASSERT_EQ(1u, recorder.values.size());
    EXPECT_EQ(Case::First(), recorder.values[0]);

    // The cache is what is compared: with the key gone from the store, an equal write still
    // writes nothing.
    Engine::Prefs::DeleteKey(VALUE_KEY);
    value.SetValue(Case::First());
    EXPECT_FALSE(Engine::Prefs::HasKey(VALUE_KEY));
    EXPECT_EQ(1u, recorder.values.size());

    value.SetValue(Case::Second());
    EXPECT_EQ(Case::Second(), value.Value());
    ASSERT_EQ(2u, recorder.values.size());
    EXPECT_EQ(Case::Second(), recorder.values[1]);

    this->sandbox.Reopen(); // only what was flushed survives
    EXPECT_EQ(Case::Second(), Case::Stored());
    EXPECT_EQ(Case::Second(), typename Case::Persisted(VALUE_KEY).Value());
}

TEST(PrefsNumberTest, ValueIfNoneIsTheStartOnlyWhenTheKeyIsAbsent) {
    const PrefsSandbox sandbox;
    EXPECT_EQ(4, PrefsInt(VALUE_KEY, 4).Value());
    EXPECT_EQ(4, Engine::Prefs::GetInt(VALUE_KEY)); // written at construction, differing from 0
    Engine::Prefs::SetInt(VALUE_KEY, 0);
    EXPECT_EQ(0, PrefsInt(VALUE_KEY, 4).Value());

    EXPECT_EQ(0.5f, PrefsFloat("TEST_FLOAT", 0.5f).Value());
    Engine::Prefs::SetFloat("TEST_FLOAT", 2.0f);
    EXPECT_EQ(2.0f, PrefsFloat("TEST_FLOAT", 0.5f).Value());
}

TEST(PrefsNumberTest, AddWritesTheSumThroughTheSameRule) {
    Engine::World world;
    const PrefsSandbox sandbox;
    PrefsInt coins(VALUE_KEY, 10);
    PrefsFloat gift("TEST_FLOAT");
    auto& ints = Engine::GameObject::Create("Ints").AddComponent<ValueRecorder<int32_t>>();
    auto& floats = Engine::GameObject::Create("Floats").AddComponent<ValueRecorder<float>>();
    ints.Follow(coins);
    floats.Follow(gift);

    coins.Add(5);
    coins.Add(0);
    coins.Add(-15);
    gift.Add(12.5f);
    gift.Add(0.0f);
    EXPECT_EQ((std::vector<int32_t>{15, 0}), ints.values);
    EXPECT_EQ(std::vector<float>{12.5f}, floats.values);
    EXPECT_EQ(0, Engine::Prefs::GetInt(VALUE_KEY, -1));

    // A sum stops at the ends of the 32-bit range (or of the wrapper's range) instead of wrapping.
    coins.SetValue(std::numeric_limits<int32_t>::max() - 1);
    coins.Add(std::numeric_limits<int32_t>::max());
    EXPECT_EQ(std::numeric_limits<int32_t>::max(), coins.Value());
    coins.SetValue(std::numeric_limits<int32_t>::min() + 1);
    coins.Add(-2);
    EXPECT_EQ(std::numeric_limits<int32_t>::min(), coins.Value());
    PrefsInt won("TEST_WON", 0, {0, 100});
    won.Add(250);
    EXPECT_EQ(100, won.Value());
    won.Add(-1000);
    EXPECT_EQ(0, won.Value());
}

// A stored number outside the wrapper's range is used as the default, with one line naming the key,
// and stays on disk as it was: the fallback is never written through. A later real change is.
TEST(PrefsRangeTest, AStoredNumberOutOfRangeFallsBackInMemoryOnly) {
    const PrefsSandbox sandbox;
    Engine::Prefs::SetInt("TEST_UPGRADE", std::numeric_limits<int32_t>::min());
    ASSERT_TRUE(Engine::Prefs::SetFloat("TEST_GIFT", 1e30f));
    ASSERT_TRUE(Engine::Prefs::Save());
    sandbox.Reopen();
    {
        Engine::LogCapture capture;
        PrefsInt upgrade("TEST_UPGRADE", 1, {1, 100000});
        PrefsFloat gift("TEST_GIFT", 0.0f, {0.0f, 100.0f});
        EXPECT_EQ(upgrade.Value(), 1);
        EXPECT_EQ(gift.Value(), 0.0f);
        EXPECT_EQ(capture.CountAt(Engine::LogLevel::Warning), 2) << capture.Text();
        EXPECT_EQ(capture.Count("TEST_UPGRADE"), 1) << capture.Text();
        ASSERT_TRUE(Engine::Prefs::Save());
        sandbox.Reopen();
        EXPECT_EQ(Engine::Prefs::GetInt("TEST_UPGRADE"), std::numeric_limits<int32_t>::min());
        EXPECT_EQ(Engine::Prefs::GetFloat("TEST_GIFT"), 1e30f);
    }
    PrefsInt upgrade("TEST_UPGRADE", 1, {1, 100000});
    upgrade.Add(1);
    EXPECT_EQ(Engine::Prefs::GetInt("TEST_UPGRADE"), 2);
}

} // namespace
} // namespace Modules::Saves
