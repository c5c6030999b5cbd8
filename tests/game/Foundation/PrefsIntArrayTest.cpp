/*
 * Checks how PrefsIntArray keeps a vector of 32-bit integers as JSON text under one key: the exact
 * text written, the notification on every write, and the fallback to empty for unusable text.
 * Tests that plant text in the store build a new wrapper afterwards, because the stored value has
 * to be read by a fresh object.
 */
#include "game/Foundation/PrefsIntArray.h"

#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Prefs.h"
#include "engine/core/World.h"
#include "game/Foundation/Saves.h"

#include "PrefsSandbox.h"
#include "ValueRecorder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Modules::Saves {
namespace {

constexpr const char* INT_ARRAY_KEY = "TEST_ARRAY";
using Ints = std::vector<int32_t>;

TEST(PrefsIntArrayTest, StoresTheArrayAsAJsonObjectAndReadsItBack) {
    const PrefsSandbox sandbox;
    PrefsIntArray array(INT_ARRAY_KEY);
    EXPECT_TRUE(array.Value().empty());
    EXPECT_FALSE(Engine::Prefs::HasKey(INT_ARRAY_KEY)); // construction writes nothing

    array.SetValue({3, 0, 2});
    EXPECT_EQ("{\"Array\":[3,0,2]}", Engine::Prefs::GetString(INT_ARRAY_KEY));
    array.SetValue({});
    EXPECT_EQ("{\"Array\":[]}", Engine::Prefs::GetString(INT_ARRAY_KEY));

    // Unlike the text written above, this has spaces after the commas, and it holds both ends of
    // the 32-bit range.
    Engine::Prefs::SetString(INT_ARRAY_KEY, "{\"Array\":[-2147483648, 7, 2147483647]}");
    EXPECT_EQ((Ints{INT32_MIN, 7, INT32_MAX}), PrefsIntArray(INT_ARRAY_KEY).Value());
}

TEST(PrefsIntArrayTest, WritingTheSameArrayTwiceNotifiesTwice) {
    Engine::World world;
    const PrefsSandbox sandbox;
    auto& recorder = Engine::GameObject::Create("Boss").AddComponent<ValueRecorder<const Ints&>>();
    recorder.Follow(Saves::LastBossEquipments());

    Saves::LastBossEquipments().SetValue({1, 4});
    // With the key removed, the final HasKey can only be true if the second, equal write reached
    // the store.
    Engine::Prefs::DeleteKey("LAST_BOSS_EQUIPMENTS");
    Saves::LastBossEquipments().SetValue({1, 4});
    EXPECT_EQ((std::vector<Ints>{{1, 4}, {1, 4}}), recorder.values);
    EXPECT_TRUE(Engine::Prefs::HasKey("LAST_BOSS_EQUIPMENTS")); // written again, too
}

TEST(PrefsIntArrayTest, AStoredStringThatHoldsNoArrayReadsAsEmpty) {
    const PrefsSandbox sandbox;
    // One bad element spoils the whole array: [1,"2"] reads as empty, not as {1}. The last entry
    // is one above the largest 32-bit value.
    const char* const unreadable[] = {
        "",
        "not json",
        "{\"Array\":[1,2",
        "[1,2]",
        "{\"Other\":[1]}",
        "{\"Array\":3}",
        "{\"Array\":[1,\"2\"]}",
        "{\"Array\":[1.5]}",
        "{\"Array\":[2147483648]}",
    };
    for (const char* text : unreadable) {
        SCOPED_TRACE(text);
        Engine::Prefs::SetString(INT_ARRAY_KEY, text);
        // Started before the wrapper is constructed, and anew for each text, so the count covers
        // this one read.
        const Engine::LogCapture log;
        const PrefsIntArray array(INT_ARRAY_KEY);
        EXPECT_TRUE(array.Value().empty());
        EXPECT_EQ(1, log.CountAt(Engine::LogLevel::Warning)) << log.Text();
        EXPECT_TRUE(log.Contains(INT_ARRAY_KEY));
    }
    Engine::Prefs::SetInt(INT_ARRAY_KEY, 5); // a key of another kind
    EXPECT_TRUE(PrefsIntArray(INT_ARRAY_KEY).Value().empty());
}

} // namespace
} // namespace Modules::Saves
