// ObjectPoolUnspawn: a pooled sound puts its own AudioSource away after its delay, which stops
// the sound; each enabling counts from itself.
#include "PoolFixture.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/LogCapture.h"
#include "game/Foundation/ObjectPoolUnspawn.h"

namespace MyUtilites {
namespace {

using Engine::AudioSource;
using Engine::GameObject;

class ObjectPoolUnspawnTest : public PoolTesting::PoolFixture {
protected:
    // Seconds of slack on both sides of an expected expiry, so one frame more or less does not
    // decide the result. A delay of 3 is checked at 2.9 and 3.1.
    static constexpr double MARGIN = 0.1;

    // A sound effect as its template has it: a looping source that plays on awake and the timer.
    GameObject& MakeSound(float delay = 3.0f) {
        GameObject& sound = GameObject::Create("CoinSound");
        // Inactive while it is put together, so neither the sound nor the timer starts before the
        // clip and the delay are set.
        sound.SetActive(false);
        AudioSource& source = sound.AddComponent<AudioSource>();
        // A looping source does not end by itself, so a stopped sound must come from being put
        // away.
        source.loop = true;
        source.clip = Engine::AudioClipRef(std::make_shared<const Engine::AudioClip>(
            "sfx/coin", Engine::AudioClip::Facts{Engine::AudioFormat::Wav, 1000, 1, 500}, std::string()));
        sound.AddComponent<ObjectPoolUnspawn>().SetDelayUnspawn(delay);
        sound.SetActive(true);
        return sound;
    }
    // Read as a count from zero, so the stack must be empty when a test begins.
    static int PutAway() { return static_cast<int>(PoolManager::BehaviourStack().size()); }
};

TEST_F(ObjectPoolUnspawnTest, PutsItsSoundSourceAwayAfterTheDelay) {
    GameObject& sound = MakeSound();
    AudioSource& source = *sound.GetComponent<AudioSource>();
    EXPECT_TRUE(source.IsPlaying());
    RunUntil(3.0 - MARGIN);
    EXPECT_EQ(PutAway(), 0);
    RunUntil(3.0 + MARGIN);
    ASSERT_EQ(PutAway(), 1);
    EXPECT_EQ(PoolManager::BehaviourStack().top().Get(), &source);
    EXPECT_TRUE(PoolManager::ComponentStack().empty());
    EXPECT_FALSE(sound.IsActiveSelf());
    EXPECT_FALSE(source.IsPlaying()) << "putting it away stops the sound";
}

TEST_F(ObjectPoolUnspawnTest, EachEnablingStartsItsOwnTimerAndDeactivationEndsThem) {
    GameObject& sound = MakeSound(2.0f);
    auto& timer = *sound.GetComponent<ObjectPoolUnspawn>();
    RunUntil(0.5);
    // Only the component is switched off, which does not cancel its running timer. Enabling it
    // adds a second one: the first is due at 2.0, the second at about 2.5. The first expiry
    // deactivates the object, so the count is still 1 at about 2.6.
    timer.SetEnabled(false);
    timer.SetEnabled(true);
    const double second = Engine::Time::CurrentTimeAsDouble() + 2.0;
    RunUntil(2.0 + MARGIN);
    EXPECT_EQ(PutAway(), 1) << "the first enabling's timer runs on through the disabling";
    RunUntil(second + MARGIN);
    EXPECT_EQ(PutAway(), 1) << "putting the object away ended the second timer";

    // The object is woken directly and nothing is taken off the stack, so the next expiry raises
    // the count from 1 to 2.
    sound.SetActive(true); // woken again from the pool: a fresh timer, a fresh sound
    EXPECT_TRUE(sound.GetComponent<AudioSource>()->IsPlaying());
    const double again = Engine::Time::CurrentTimeAsDouble() + 2.0;
    RunUntil(again - MARGIN);
    EXPECT_EQ(PutAway(), 1);
    RunUntil(again + MARGIN);
    EXPECT_EQ(PutAway(), 2);
}

TEST_F(ObjectPoolUnspawnTest, AnObjectWithoutASoundIsSkippedWithAWarning) {
    GameObject& object = GameObject::Create("Silent");
    object.AddComponent<ObjectPoolUnspawn>();
    // Opened before the delay runs out, because the missing source is reported at expiry and not
    // when the component is added.
    Engine::LogCapture log;
    RunUntil(3.0 + MARGIN);
    EXPECT_EQ(PutAway(), 0);
    EXPECT_TRUE(object.IsActiveSelf());
    EXPECT_EQ(log.Count("has no AudioSource"), 1) << log.Text();
}

} // namespace
} // namespace MyUtilites
