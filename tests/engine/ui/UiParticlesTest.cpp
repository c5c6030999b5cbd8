#include "engine/ui/UiParticles.h"
#include "UiFixture.h"
#include "engine/render/ParticleDrawList.h"
#include "engine/render/ParticleDrawListBuilder.h"
#include "engine/render/ParticleSystem.h"

namespace {

class UiParticlesTest : public UiFixture {
protected:
    // A burst object at (200, 300) of the canvas, 100 x 100, pivot in its centre: particles are
    // drawn around (250, 350). The system emits nothing by itself; tests place particles.
    Engine::UiParticles& Burst(Engine::ParticleSystem*& system) {
        Engine::RectTransform& rect = Node("Burst", 200.0f, 300.0f, 100.0f, 100.0f);
        rect.SetPivot({0.5f, 0.5f});
        rect.SetAnchoredPosition({250.0f, 350.0f});
        Engine::GameObject& object = rect.GetGameObject();
        system = &object.AddComponent<Engine::ParticleSystem>();
        system->rateOverTime = 0.0f;
        system->playOnAwake = false;
        system->maxParticles = 8;
        return object.AddComponent<Engine::UiParticles>();
    }

    static Engine::Particle At(float x, float y, float size, const Engine::Color& color, float life = 1.0f) {
        Engine::Particle particle;
        particle.position = {x, y, 0.0f};
        particle.startSize = size;
        particle.startColor = color;
        particle.startLifetime = life;
        particle.remainingLifetime = life;
        return particle;
    }
};

TEST_F(UiParticlesTest, DrawsEachParticleAsAQuadAroundThePivotInCanvasUnitsNotIn3D) {
    Engine::UiScreen::Set({540, 960}); // half a pixel per canvas unit
    Engine::ParticleSystem* system = nullptr;
    Engine::UiParticles& particles = Burst(system);
    particles.SetColor({1.0f, 1.0f, 1.0f, 0.5f});
    RunFrames(1);
    const Engine::Particle placed[] = {At(0.0f, 0.0f, 40.0f, {1.0f, 0.0f, 0.0f, 1.0f}),
                                       At(-100.0f, 60.0f, 20.0f, {0.0f, 1.0f, 0.0f, 1.0f})};
    system->SetParticles(placed);
    RunFrames(1);
    canvas->UpdateBatches();

    const std::vector<Engine::UiVertex>& vertices = canvas->GetVertices();
    ASSERT_EQ(vertices.size(), 12u);
    // First quad: centred on the pivot (250, 350), 40 units wide, in pixels at half scale.
    EXPECT_FLOAT_EQ(vertices[0].position.x, (250.0f - 20.0f) * 0.5f);
    EXPECT_FLOAT_EQ(vertices[0].position.y, (350.0f - 20.0f) * 0.5f);
    EXPECT_FLOAT_EQ(vertices[2].position.x, (250.0f + 20.0f) * 0.5f);
    EXPECT_FLOAT_EQ(vertices[0].color.x, 1.0f);
    EXPECT_FLOAT_EQ(vertices[0].color.w, 0.5f);  // particle colour times the graphic's
    EXPECT_FLOAT_EQ(vertices[0].textured, 0.0f); // no sprite: plain colour squares
    // Second quad: offset by its local position, its own size and colour.
    EXPECT_FLOAT_EQ(vertices[6].position.x, (150.0f - 10.0f) * 0.5f);
    EXPECT_FLOAT_EQ(vertices[6].position.y, (410.0f - 10.0f) * 0.5f);
    EXPECT_FLOAT_EQ(vertices[6].color.y, 1.0f);

    // The 3D renderer leaves the system out.
    Engine::ParticleDrawListBuilder builder;
    Engine::ParticleDrawList list;
    builder.Build(Engine::ParticleSystem::Enabled(), {0.0f, 0.0f, -10.0f}, {0.0f, 0.0f, 1.0f}, list);
    EXPECT_TRUE(list.instances.empty());
}

TEST_F(UiParticlesTest, SizeColourOverLifetimeRotationAndTheSpriteApply) {
    Engine::ParticleSystem* system = nullptr;
    Engine::UiParticles& particles = Burst(system);
    auto picture = std::make_shared<Engine::Image>();
    picture->width = 2; // twice as wide as tall: quads take its aspect
    picture->height = 1;
    picture->rgba.assign(8, 255);
    particles.SetSprite({picture, "test"});
    system->sizeOverLifetime = Engine::Curve(std::vector<Engine::KeyframeDef>{{0.0f, 1.0f}, {1.0f, 0.0f}});
    RunFrames(1);
    Engine::Particle turned = At(0.0f, 0.0f, 20.0f, Engine::Color(1.0f), 2.0f);
    turned.remainingLifetime = 1.0f; // half its life: half its size
    turned.rotation = 90.0f;
    const Engine::Particle placed[] = {turned};
    system->SetParticles(placed);
    RunFrames(1, 0.0);
    canvas->UpdateBatches();

    const std::vector<Engine::UiVertex>& vertices = canvas->GetVertices();
    ASSERT_EQ(vertices.size(), 6u);
    ASSERT_EQ(canvas->GetBatches().size(), 1u);
    EXPECT_EQ(canvas->GetBatches()[0].texture, picture);
    EXPECT_FLOAT_EQ(vertices[0].textured, 1.0f);
    // 10 units tall, 20 wide, turned a quarter clockwise: the bottom-left corner goes top left.
    EXPECT_NEAR(vertices[0].position.x, 250.0f - 5.0f, 1e-3f);
    EXPECT_NEAR(vertices[0].position.y, 350.0f + 10.0f, 1e-3f);
}

TEST_F(UiParticlesTest, KeepsItsVertexCountAsTheBurstThinsAndEmptiesWhenTheLastDies) {
    Engine::ParticleSystem* system = nullptr;
    Engine::UiParticles& particles = Burst(system);
    Engine::RectTransform& after = Node("After", 0.0f, 0.0f, 50.0f, 50.0f);
    after.GetGameObject().AddComponent<Engine::UiImage>();
    RunFrames(1);
    const Engine::Particle placed[] = {At(0.0f, 0.0f, 10.0f, Engine::Color(1.0f), 0.05f),
                                       At(0.0f, 0.0f, 10.0f, Engine::Color(1.0f), 0.15f),
                                       At(30.0f, 0.0f, 10.0f, Engine::Color(1.0f), 0.5f)};
    system->SetParticles(placed);
    RunFrames(1, 0.0);
    canvas->UpdateBatches();
    ASSERT_EQ(canvas->GetVertices().size(), 3u * 6u + 6u);
    const Engine::Vector2 imageCorner = canvas->GetVertices()[18].position;

    // Two die over the next frames: three quads still, the dead ones empty, the image unmoved.
    RunFrames(2, 0.1);
    canvas->UpdateBatches();
    EXPECT_EQ(system->ParticleCount(), 1);
    EXPECT_EQ(particles.QuadCount(), 3);
    ASSERT_EQ(canvas->GetVertices().size(), 3u * 6u + 6u);
    EXPECT_EQ(canvas->GetVertices()[18].position, imageCorner);
    EXPECT_FLOAT_EQ(canvas->GetVertices()[6].color.w, 0.0f);
    EXPECT_GT(canvas->GetVertices()[0].position.x, 250.0f); // the live one (at +30) comes first

    // The last one dies: nothing is drawn for the burst, and the frames after leave it alone.
    RunFrames(4, 0.1);
    canvas->UpdateBatches();
    EXPECT_EQ(particles.QuadCount(), 0);
    EXPECT_EQ(canvas->GetVertices().size(), 6u);
    const unsigned version = canvas->GetBatchVersion();
    RunFrames(2, 0.1);
    canvas->UpdateBatches();
    EXPECT_EQ(canvas->GetBatchVersion(), version);
}

} // namespace
