// Where the level's coin burst sends its coins: the in-play coin counter's icon, which lives in
// a screen-space canvas, reached through the main camera at the burst's distance.
#include "PrefsSandbox.h"
#include "WorldFixture.h"

#include "engine/render/Camera.h"
#include "engine/render/Particle.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiScreen.h"
#include "game/Finale/ParticleSystemGoal_FX.h"
#include "game/UI/CoinsCounter.h"
#include "game/UI/UI.h"

namespace Tavrel {
namespace {

using Engine::GameObject;
using Engine::Vector2;
using Engine::Vector3;

class CoinFlightTargetTest : public TestSupport::WorldFixture {
protected:
    CoinFlightTargetTest() {
        Engine::UiScreen::Set({1080, 1920});
        canvasObject = &GameObject::Create("Canvas");
        // Held inactive so that the canvas, its rectangle and the UI component wake together once
        // all three are attached.
        canvasObject->SetActive(false);
        canvas = &canvasObject->AddComponent<Engine::Canvas>();
        canvasObject->AddComponent<Engine::RectTransform>();
        canvasObject->AddComponent<Modules::UI::UI>();
        canvasObject->SetActive(true);
    }
    // The screen size is static state; resetting it keeps 1080 x 1920 from reaching later tests.
    ~CoinFlightTargetTest() override { Engine::UiScreen::Reset(); }

    /// A panel under the canvas with a coin counter whose icon sits at the top right.
    CoinsCounter& MakeCounter(const char* panelName, bool shown) {
        GameObject& panel = GameObject::Create(panelName);
        panel.GetTransform().SetParent(&canvasObject->GetTransform());
        panel.AddComponent<Engine::RectTransform>().Stretch();
        panel.SetActive(false);
        GameObject& icon = GameObject::Create("Coin");
        icon.GetTransform().SetParent(&panel.GetTransform());
        auto& rect = icon.AddComponent<Engine::RectTransform>();
        // Equal minimum and maximum anchors pin the icon to one point, at 0.9 x 1080 = 972 across
        // and 0.95 x 1920 = 1824 up. With no stretch between the anchors, the size delta below is
        // the icon's full size.
        rect.SetAnchors({0.9f, 0.95f}, {0.9f, 0.95f});
        rect.SetSizeDelta({100.0f, 100.0f});
        auto& counter = panel.AddComponent<CoinsCounter>();
        counter.SetReferences(nullptr, &icon.GetTransform());
        // Activated first even when it is to end up hidden, so a hidden counter has already been
        // awake. The target search must then go by what is showing now, not by which counter ever
        // woke.
        panel.SetActive(true);
        panel.SetActive(shown);
        return counter;
    }

    Modules::Saves::PrefsSandbox prefs;
    GameObject* canvasObject = nullptr;
    Engine::Canvas* canvas = nullptr;
};

TEST_F(CoinFlightTargetTest, TheCoinsFlyToThePointUnderTheShownCountersIconAtTheBurstsDistance) {
    // The hidden counter is made first, so a search that took the first one it found would pick
    // the wrong icon.
    MakeCounter("Start", false);
    CoinsCounter& shown = MakeCounter("Gameplay", true);
    // Gives the icon its screen rectangle before the burst wakes and a frame runs.
    canvas->UpdateLayout();

    Engine::Camera& camera = GameObject::Create("Camera").AddComponent<Engine::Camera>();
    camera.GetTransform().SetPosition({0.0f, 9.0f, -10.0f});
    camera.GetTransform().SetEulerAngles({35.0f, 0.0f, 0.0f});

    GameObject& burst = GameObject::Create("CoinBurst");
    burst.SetActive(false);
    burst.GetTransform().SetPosition({2.0f, 1.0f, 12.0f});
    auto& system = burst.AddComponent<Engine::ParticleSystem>();
    // Keeps the system from starting by itself, so the particle count checked later concerns just
    // the coin placed by hand.
    system.playOnAwake = false;
    auto& goal = burst.AddComponent<ParticleSystemGoal_FX>();
    goal.particleSystem1 = Engine::Ref<Engine::ParticleSystem>(system);
    burst.SetActive(true);
    RunFrames(1);

    // Fatal on mismatch, since the lines below dereference the icon.
    ASSERT_EQ(goal.GetTarget().icon.Get(), shown.CoinPosition()) << "the showing counter, not the hidden one";
    const std::optional<Vector3> point = goal.TargetWorldPoint(*shown.CoinPosition());
    ASSERT_TRUE(point.has_value());
    const Engine::UiRect rect =
        shown.CoinPosition()->GetGameObject().GetComponent<Engine::RectTransform>()->GetScreenRect();
    // Projects the world point back through the camera: it must land within half a pixel of the
    // icon's centre.
    const Vector3 onScreen = camera.WorldToScreenPoint(*point, Vector2(1080.0f, 1920.0f));
    EXPECT_NEAR(onScreen.x, rect.x + rect.width * 0.5f, 0.5f);
    EXPECT_NEAR(onScreen.y, rect.y + rect.height * 0.5f, 0.5f);
    EXPECT_NEAR(onScreen.x, 1080.0f * 0.9f, 0.5f);
    const Vector3 eye = camera.GetTransform().GetPosition();
    // The direction is checked above, the depth here. The burst lies at (2, -8, 22) from the eye,
    // about 23.5 units away, and the target must be equally far along its own line of sight.
    EXPECT_NEAR(glm::length(*point - eye), glm::length(burst.GetTransform().GetPosition() - eye), 1e-3f);

    // A coin arriving punches the icon where the interface draws it (its RectTransform); the
    // counter puts it back when hidden.
    Engine::Particle coin;
    coin.position = burst.GetTransform().GetPosition();
    coin.startLifetime = 0.0f; // flies the whole way at once
    system.SetParticles(std::vector<Engine::Particle>{coin});
    RunFrames(1);
    auto* iconRect = shown.CoinPosition()->GetGameObject().GetComponent<Engine::RectTransform>();
    EXPECT_EQ(system.ParticleCount(), 0);
    // About 1.467: one frame after the arrival, the scale has come back from 1.7 by a third of the
    // 0.7 above its resting size.
    EXPECT_NEAR(iconRect->GetScale().x, 1.7f - 0.7f / 3.0f, 1e-4f);
    shown.GetGameObject().SetActive(false);
    // Compared exactly, because hiding must restore the scale outright in the middle of the punch;
    // no frame runs in between to finish it.
    EXPECT_EQ(iconRect->GetScale(), Vector2(1.0f));

    // Without a main camera there is nowhere to look through.
    camera.SetEnabled(false);
    EXPECT_FALSE(goal.TargetWorldPoint(*shown.CoinPosition()).has_value());
}

} // namespace
} // namespace Tavrel
