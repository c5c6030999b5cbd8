// The tower's health counter: death only below 0 (and before the change is reported), healing
// capped at the maximum, the share of a maximum of 0.
#include "game/Track/HealthSystem.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

using Tavrel::HealthSystem;
using Tavrel::OnHealthEventArgs;

/// Writes what a health system notifies, in order: "dead", "full", "health N".
class Recorder {
public:
    // The listeners capture `this` and are tagged with addresses inside the recorder, so it must
    // not move or be copied, and must live for as long as the health system notifies.
    explicit Recorder(HealthSystem& health) {
        const Engine::Ref<Engine::Object> target; // no target: always called
        health.OnHealthChanged.Add(Engine::Listener<const OnHealthEventArgs&>::Tagged(
            target, &_tags[0], [this](const OnHealthEventArgs& args) {
                entries.push_back("health " + std::to_string(args.healthEnemy));
            }));
        health.OnDead.Add(
            Engine::Listener<>::Tagged(target, &_tags[1], [this] { entries.push_back("dead"); }));
        health.OnFullHealth.Add(
            Engine::Listener<>::Tagged(target, &_tags[2], [this] { entries.push_back("full"); }));
    }

    std::vector<std::string> entries;

private:
    // Only the addresses matter: each listener gets its own element as its tag, and the values are
    // never read.
    char _tags[3] = {};
};

// From 2, two hits lead to 1 and then 0 without a death. The third would give -1, so "dead" comes
// first and the health, held at 0, is reported after it.
TEST(HealthSystemTest, DiesOnlyBelowZeroAndReportsTheDeathBeforeTheNewHealth) {
    HealthSystem health(2);
    Recorder recorder(health);
    health.Damage(1);
    health.Damage(1);
    EXPECT_EQ(health.Health(), 0);
    health.Damage(1);
    EXPECT_EQ(health.Health(), 0) << "never below 0";
    EXPECT_EQ(recorder.entries, (std::vector<std::string>{"health 1", "health 0", "dead", "health 0"}));
}

TEST(HealthSystemTest, OperationsFollowTheirRules) {
    // `act` is a plain function pointer, so the lambdas in the table can't capture anything; all
    // they work on is the system passed in.
    struct Case {
        const char* name;
        int healthMax;
        void (*act)(HealthSystem&);
        int health;
        std::vector<std::string> entries;
    };
    // The cap compares with the maximum: 10 - 2 + 5 = 13 is cut to 10 and says "full", while
    // Heal(0) at 4 of 4 does not exceed it and only reports the health.
    const Case cases[] = {
        {"heal within the maximum",
         10,
         [](HealthSystem& h) { h.Damage(5), h.Heal(3); },
         8,
         {"health 5", "health 8"}},
        {"heal past the maximum caps it and says full",
         10,
         [](HealthSystem& h) { h.Damage(2), h.Heal(5); },
         10,
         {"health 8", "full", "health 10"}},
        {"heal at the maximum", 4, [](HealthSystem& h) { h.Heal(0); }, 4, {"health 4"}},
        {"critical damage is fatal from full health",
         6,
         [](HealthSystem& h) { h.OnCriticalDamage(); },
         0,
         {"dead", "health 0"}},
        {"critical damage is fatal from 0",
         6,
         [](HealthSystem& h) {
             // Sets the health to 0 silently, so both expected entries come from the critical
             // damage alone.
             h.OnHealthUpdate(0.0f);
             h.OnCriticalDamage();
         },
         0,
         {"dead", "health 0"}},
        {"an update truncates and notifies nothing",
         10,
         [](HealthSystem& h) { h.OnHealthUpdate(0.55f); },
         5,
         {}},
        {"an update by a non-finite share changes nothing",
         10,
         [](HealthSystem& h) { h.OnHealthUpdate(std::numeric_limits<float>::quiet_NaN()); },
         10,
         {}},
        {"a huge damage saturates instead of wrapping",
         3,
         [](HealthSystem& h) {
             // The first hit leaves the health at 0 and the second kills again from there. Death
             // is not latched, so a listener to OnDead can be called more than once.
             h.Damage(std::numeric_limits<int>::max()), h.Damage(std::numeric_limits<int>::max());
         },
         0,
         {"dead", "health 0", "dead", "health 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HealthSystem health(c.healthMax);
        // Attached after construction and before the act, so the entries hold only what the act
        // itself caused.
        Recorder recorder(health);
        c.act(health);
        EXPECT_EQ(health.Health(), c.health);
        EXPECT_EQ(recorder.entries, c.entries);
    }
}

TEST(HealthSystemTest, PercentIsTheShareOfTheMaximumAndZeroWithoutOne) {
    HealthSystem health(4);
    EXPECT_FLOAT_EQ(health.GetHealthPercent(), 1.0f);
    health.Damage(1);
    EXPECT_FLOAT_EQ(health.GetHealthPercent(), 0.75f);
    // A plain division would be 0 / 0 here, and 3 / 0 if the heal below counted; the share has to
    // stay a finite 0 in both cases.
    HealthSystem none(0);
    EXPECT_EQ(none.GetHealthPercent(), 0.0f) << "not NaN";
    none.Heal(3);
    EXPECT_EQ(none.GetHealthPercent(), 0.0f);
}

} // namespace
