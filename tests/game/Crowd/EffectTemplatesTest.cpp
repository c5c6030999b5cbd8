// The shipped effect templates: each loads, a burst ends itself, the coloured ones take the
// member's colour, and the red circle waits with its animator off.
#include "CrowdFixture.h"

#include "engine/anim/AnimTypes.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorLibrary.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTypes.h"
#include "game/GameTypes.h"
#include "game/Palette/ColoringParticleSystem.h"

#include <memory>

namespace CrowdTesting {
namespace {

using Engine::GameObject;
using Engine::Ref;

// The constructor and destructor frame the libraries' lifetimes around the inherited template
// library. Loading a template needs the game, render and animation types known first, so the
// constructor registers these before any test calls Load.
class EffectTemplatesTest : public CrowdFixture {
protected:
    EffectTemplatesTest() {
        Tavrel::RegisterGameTypes(*assets);
        Engine::RegisterRenderTypes();
        Engine::RegisterAnimTypes();
        art = std::make_unique<Engine::ArtLibrary>(*assets);
        animators = std::make_unique<Engine::AnimatorLibrary>(*assets);
    }
    ~EffectTemplatesTest() override {
        // The template library belongs to the base fixture, so without this reset it would outlive
        // the art and animator libraries, which are destroyed with this derived class. Releasing
        // it first lets go of the templates before the assets behind them.
        library.reset();
        animators.reset();
        art.reset();
    }

    // Dereferences the parsed id unchecked, so the id must be well formed. A failed load is
    // recorded with its diagnostics and comes back as null, which is why the callers assert on the
    // result before using it.
    GameObject* Load(std::string_view id) {
        Engine::Diagnostics problems;
        GameObject* prototype = library->Load(*Engine::AssetId::Parse(id), problems);
        EXPECT_NE(prototype, nullptr) << id << ": " << problems.ToString();
        return prototype;
    }

    std::unique_ptr<Engine::ArtLibrary> art;
    std::unique_ptr<Engine::AnimatorLibrary> animators;
};

TEST_F(EffectTemplatesTest, EveryBurstEndsByItself) {
    for (const char* id : {"template:effects/kill", "template:effects/floor", "template:effects/boss-hit",
                           "template:effects/puff"}) {
        SCOPED_TRACE(id);
        GameObject* prototype = Load(id);
        ASSERT_NE(prototype, nullptr);
        // The Ref turns false once the object is destroyed, so it can show below that the burst
        // removed itself; a plain pointer would dangle.
        const Ref<GameObject> burst(Spawn(*prototype, Engine::Vector3(0.0f)));
        const Engine::ParticleSystem* system = burst->GetComponent<Engine::ParticleSystem>();
        ASSERT_NE(system, nullptr);
        EXPECT_FALSE(system->looping);
        RunFrames(3);
        EXPECT_GT(system->ParticleCount(), 0);
        // At 0.02 s a frame, 100 frames are 2 s, and the three before them bring the burst's age
        // to 2.06 s.
        RunFrames(100); // 2 s
        EXPECT_FALSE(burst);
    }
}

TEST_F(EffectTemplatesTest, ColouredBurstsTakeTheMembersColour) {
    for (const char* id : {"template:effects/kill", "template:effects/floor", "template:effects/boss-hit"}) {
        SCOPED_TRACE(id);
        GameObject* prototype = Load(id);
        ASSERT_NE(prototype, nullptr);
        auto* coloring = prototype->GetComponent<Tavrel::Palitra::ColoringParticleSystem>();
        ASSERT_NE(coloring, nullptr);
        GameObject* copy = coloring->CreateColoringParticleSystem(Engine::Color(0.0f, 0.0f, 1.0f, 1.0f));
        ASSERT_NE(copy, nullptr);
        const Engine::ParticleSystem* system = copy->GetComponent<Engine::ParticleSystem>();
        ASSERT_NE(system, nullptr);
        EXPECT_EQ(system->startColor.mode, Engine::ParticleColorMode::RandomColor);
        // Evaluating at 0 reads the beginning of the gradient. Blue is 1.0 + 0.1 = 1.1, which also
        // shows that the sum is not clamped to 1; red is 0.0 + 0.1 = 0.1, the additive part alone.
        const Engine::Color light = system->startColor.gradient.Evaluate(0.0f);
        EXPECT_NEAR(light.z, 1.1f, 1e-5f); // blue + the additive 0.1
        EXPECT_NEAR(light.x, 0.1f, 1e-5f);
        // The copy is a separate object from the prototype, so it is removed here before the next
        // template is tried.
        Engine::Object::DestroyImmediate(copy);
    }
}

TEST_F(EffectTemplatesTest, TheRedCircleWaitsWithItsAnimatorOff) {
    GameObject* prototype = Load("template:effects/red-circle");
    ASSERT_NE(prototype, nullptr);
    const Engine::Animator* animator = prototype->GetComponent<Engine::Animator>();
    ASSERT_NE(animator, nullptr);
    // Read on the prototype itself, without spawning it, so this checks the state stored in the
    // template before any script could change it.
    EXPECT_FALSE(animator->IsEnabled());
}

} // namespace
} // namespace CrowdTesting
