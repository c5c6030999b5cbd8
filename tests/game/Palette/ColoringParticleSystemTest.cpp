/*
 * Checks that tinting a particle effect gives a separate copy in which every system starts its
 * particles with either the given colour or a lighter one. The fixture writes a two-system
 * template and loads it; the first test reads the colours from the copies' gradients, and the
 * second emits particles and counts them. The tint is also left on the template, so the order of
 * calls shows there.
 */
#include "game/Palette/ColoringParticleSystem.h"

#include "GameDataFixture.h"
#include "engine/render/ParticleSystem.h"

#include <vector>

namespace Tavrel::Palitra {
namespace {

// A burst of two systems: the root keeps the engine's default start colour, the child starts
// green, so a tint that forgot to switch either to a random pick would show.
class ColoringParticleSystemTest : public TestSupport::GameDataFixture {
protected:
    ColoringParticleSystemTest() {
        // The limit of 2000 leaves room for the 1000 particles that a test emits at once. The
        // additive colour has zero alpha, so it lightens without changing opacity.
        Write("templates/burst.json", R"({"components": [{"type": "ParticleSystem", "maxParticles": 2000},
            {"type": "ColoringParticleSystem", "_additiveColor": [0.1, 0.2, 0.3, 0.0]}],
            "children": [{"name": "Sparks", "components": [{"type": "ParticleSystem",
                "startColor": {"mode": "Color", "color": "#00FF00"}}]}]})");
        Engine::Diagnostics problems;
        effect = templates->Load(*Engine::AssetId::Parse("template:burst"), problems);
        // A constructor cannot use a fatal assertion, so each test asserts the effect again before
        // using it.
        EXPECT_NE(effect, nullptr) << problems.ToString();
    }

    static Engine::ParticleSystem& System(const Engine::GameObject& root, bool child) {
        const Engine::GameObject& object = child ? root.GetTransform().GetChild(0).GetGameObject() : root;
        return *object.GetComponent<Engine::ParticleSystem>();
    }

    // The two colours a particle of `system` may start with (either side of the gradient's step).
    static std::pair<Engine::Color, Engine::Color> StartColours(const Engine::GameObject& root, bool child) {
        const Engine::ParticleColorSource& source = System(root, child).startColor;
        EXPECT_EQ(source.mode, Engine::ParticleColorMode::RandomColor) << "child " << child;
        // One sample comes from the first half of the gradient, which holds the lighter colour,
        // and one from its end, which holds the base.
        return {source.gradient.Evaluate(0.25f), source.gradient.Evaluate(1.0f)};
    }

    Engine::GameObject* effect = nullptr;
};

TEST_F(ColoringParticleSystemTest, EachTintedCopyCarriesItsOwnColourInEverySystem) {
    ASSERT_NE(effect, nullptr);
    auto* tint = effect->GetComponent<ColoringParticleSystem>();
    const Engine::Color red(0.8f, 0.1f, 0.1f, 1.0f);
    const Engine::Color blue(0.1f, 0.1f, 0.6f, 1.0f);
    Engine::GameObject* redBurst = tint->CreateColoringParticleSystem(red);
    // Both copies are made before either is checked, so a second tint that leaked into the first
    // copy would show.
    Engine::GameObject* blueBurst = tint->CreateColoringParticleSystem(blue);
    ASSERT_NE(redBurst, nullptr);
    ASSERT_NE(blueBurst, nullptr);
    ASSERT_NE(redBurst, effect);

    // Red (0.8, 0.1, 0.1) becomes (0.9, 0.3, 0.4), and blue (0.1, 0.1, 0.6) becomes (0.2, 0.3,
    // 0.9).
    const Engine::Color lightRed = red + Engine::Color(0.1f, 0.2f, 0.3f, 0.0f);
    const Engine::Color lightBlue = blue + Engine::Color(0.1f, 0.2f, 0.3f, 0.0f);
    for (const bool child : {false, true}) {
        const auto [redLight, redBase] = StartColours(*redBurst, child);
        const auto [blueLight, blueBase] = StartColours(*blueBurst, child);
        EXPECT_EQ(redLight, Engine::Color(Engine::Vector3(lightRed), 1.0f)) << "child " << child;
        EXPECT_EQ(redBase, red) << "child " << child;
        EXPECT_EQ(blueLight, Engine::Color(Engine::Vector3(lightBlue), 1.0f)) << "child " << child;
        EXPECT_EQ(blueBase, blue) << "child " << child;
    }
    EXPECT_EQ(StartColours(*effect, false).second, blue) << "the template keeps the last tint";
    EXPECT_EQ(tint->RootParticles(), effect->GetComponent<Engine::ParticleSystem>());
}

TEST_F(ColoringParticleSystemTest, ATintedCopyStartsHalfItsParticlesWithEachColour) {
    ASSERT_NE(effect, nullptr);
    // Half transparent on purpose: the particles must come out opaque whatever alpha the tint
    // carries.
    const Engine::Color base(0.5f, 0.5f, 0.5f, 0.5f);
    Engine::GameObject* burst =
        effect->GetComponent<ColoringParticleSystem>()->CreateColoringParticleSystem(base);
    ASSERT_NE(burst, nullptr);
    Engine::ParticleSystem& system = System(*burst, false);
    // Drops any particles already alive, so the ones read back are exactly those emitted next.
    system.Clear();
    constexpr int SAMPLES = 1000;
    system.Emit(SAMPLES);
    std::vector<Engine::Particle> particles(SAMPLES);
    ASSERT_EQ(system.GetParticles(particles), SAMPLES);

    const Engine::Color light(0.6f, 0.7f, 0.8f, 1.0f);
    int lights = 0;
    int bases = 0;
    for (const Engine::Particle& particle : particles) {
        EXPECT_FLOAT_EQ(particle.startColor.w, 1.0f) << "fully opaque";
        lights += glm::distance(particle.startColor, light) < 1e-5f ? 1 : 0;
        // Only red, green and blue are compared, because the base has an alpha of 0.5 while its
        // particles have 1.
        bases += glm::distance(Engine::Vector3(particle.startColor), Engine::Vector3(base)) < 1e-5f ? 1 : 0;
    }
    EXPECT_EQ(lights + bases, SAMPLES) << "only the two colours";
    // For 1000 even picks the standard deviation is about 16, so 60 is nearly four of them. A fair
    // pick rarely strays that far, while a clearly uneven one fails.
    EXPECT_NEAR(lights, SAMPLES / 2, 60) << "a fair pick between them";
}

} // namespace
} // namespace Tavrel::Palitra
