#include "game/Palette/ColoringParticleSystem.h"

#include "GameDataFixture.h"
#include "engine/core/TypeRegistry.h"
#include "game/Palette/IColoredParticles.h"

namespace Tavrel::Palitra {
namespace {

// A particle system as the tint sees it; copies carry their start colour, as real ones do.
class ParticlesDouble final : public Engine::Component, public IColoredParticles {
public:
    ParticlesDouble() = default;
    ParticlesDouble(const ParticlesDouble&) = default;
    void SetStartColorRandomFromGradient(const Engine::Gradient& value) override { gradient = value; }
    static void Reflect(Engine::TypeBuilder<ParticlesDouble>&) {}
    Engine::Gradient gradient;
};

class ColoringParticleSystemTest : public TestSupport::GameDataFixture {
protected:
    ColoringParticleSystemTest() {
        Engine::TypeRegistry::RegisterComponent<ParticlesDouble>("ParticlesDouble");
        Write("templates/burst.json", R"({"components": [{"type": "ParticlesDouble"},
            {"type": "ColoringParticleSystem", "_additiveColor": [0.1, 0.2, 0.3, 0.0]}],
            "children": [{"name": "Sparks", "components": [{"type": "ParticlesDouble"}]}]})");
        Engine::Diagnostics problems;
        effect = templates->Load(*Engine::AssetId::Parse("template:burst"), problems);
        EXPECT_NE(effect, nullptr) << problems.ToString();
    }

    // The two colours a particle of `system` may start with.
    static std::pair<Engine::Color, Engine::Color> StartColours(const Engine::GameObject& root, bool child) {
        const Engine::GameObject& object = child ? root.GetTransform().GetChild(0).GetGameObject() : root;
        const Engine::Gradient& gradient = object.GetComponent<ParticlesDouble>()->gradient;
        return {gradient.Evaluate(0.25f), gradient.Evaluate(1.0f)};
    }

    Engine::GameObject* effect = nullptr;
};

TEST_F(ColoringParticleSystemTest, EachTintedCopyCarriesItsOwnColourInEverySystem) {
    ASSERT_NE(effect, nullptr);
    auto* tint = effect->GetComponent<ColoringParticleSystem>();
    const Engine::Color red(0.8f, 0.1f, 0.1f, 1.0f);
    const Engine::Color blue(0.1f, 0.1f, 0.6f, 1.0f);
    Engine::GameObject* redBurst = tint->CreateColoringParticleSystem(red);
    Engine::GameObject* blueBurst = tint->CreateColoringParticleSystem(blue);
    ASSERT_NE(redBurst, nullptr);
    ASSERT_NE(blueBurst, nullptr);
    ASSERT_NE(redBurst, effect);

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
    EXPECT_EQ(tint->RootParticles(), effect->GetComponent<ParticlesDouble>());
}

TEST_F(ColoringParticleSystemTest, AUniformPickFromTheTintStartsHalfTheParticlesWithEachColour) {
    const Engine::Color base(0.5f, 0.5f, 0.5f, 0.5f);
    const Engine::Gradient gradient =
        ColoringParticleSystem::TintGradient(base, Engine::Color(0.1f, 0.1f, 0.1f, 1.0f));
    const Engine::Color light(0.6f, 0.6f, 0.6f, 1.0f);
    int lights = 0;
    int bases = 0;
    constexpr int SAMPLES = 1000;
    for (int i = 0; i <= SAMPLES; ++i) {
        const Engine::Color picked = gradient.Evaluate(static_cast<float>(i) / SAMPLES);
        EXPECT_FLOAT_EQ(picked.w, 1.0f) << "fully opaque";
        lights += glm::distance(picked, light) < 1e-5f ? 1 : 0;
        bases += glm::distance(Engine::Vector3(picked), Engine::Vector3(base)) < 1e-5f ? 1 : 0;
    }
    EXPECT_EQ(lights + bases, SAMPLES + 1) << "only the two colours";
    EXPECT_NEAR(lights, SAMPLES / 2, 2);
}

} // namespace
} // namespace Tavrel::Palitra
