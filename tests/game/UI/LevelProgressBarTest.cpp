// The progress bar: measured once per level when level and crowd both exist (the panel is kept
// and shown again every level, and may show before the crowd exists), full at or past the
// finish, never a NaN; and the marks of what lies ahead along it.
#include "GameDataFixture.h"

#include "engine/core/LogCapture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiTypes.h"
#include "game/Crowd/Crowd.h"
#include "game/Flow/Chunk.h"
#include "game/Flow/GameManager.h"
#include "game/Flow/Level.h"
#include "game/Track/HumanEnemyTower.h"
#include "game/UI/LevelProgressBar.h"
#include "game/UI/ProgressMarkers.h"

#include <cmath>

namespace Tavrel {
namespace {

using Engine::GameObject;
using Engine::Vector3;

class LevelProgressBarTest : public TestSupport::GameDataFixture {
protected:
    void SetUp() override {
        Engine::RegisterUiTypes();
        Write("tuning.json", R"({"type": "TuningRecord"})");
        MakeConfig("data:tuning");
        GameObject& object = GameObject::Create("GameManager");
        object.SetActive(false);
        object.AddComponent<GameManager>().SetGenerateLevelOnStart(false);
        object.SetActive(true);

        panel = &GameObject::Create("Gameplay");
        panel->SetActive(false);
        GameObject& bar = GameObject::Create("Bar");
        bar.GetTransform().SetParent(&panel->GetTransform());
        image = &bar.AddComponent<Engine::UiImage>();
        image->type = Engine::ImageType::Filled;
        image->SetFillAmount(0.5f);
        progress = &bar.AddComponent<LevelProgressBar>();
        progress->SetImage(image);
    }

    /// A level whose finish is at `finishZ` (made active at the next frame, as a loaded level).
    Level& LoadLevel(float finishZ, std::vector<Engine::Ref<Chunk>> chunks = {}) {
        Level& level = GameObject::Create("Level").AddComponent<Level>();
        level.FinishPosition = Vector3(0.0f, 0.0f, finishZ);
        if (!chunks.empty()) {
            level.GeneratCompleted(chunks);
        }
        RunFrames(1);
        EXPECT_EQ(GameManager::Instance()->LevelActive(), &level);
        return level;
    }

    /// The player's crowd of the level, at `z`.
    Crowd& MakeCrowd(float z) {
        GameObject& object = GameObject::Create("CrowdPlayer");
        object.GetTransform().SetPosition(Vector3(0.0f, 0.0f, z));
        Crowd& crowd = object.AddComponent<Crowd>();
        GameManager::Instance()->InitCrowdPlayer(crowd);
        return crowd;
    }

    static void MoveTo(Crowd& crowd, float z) { crowd.GetTransform().SetPosition(Vector3(0.0f, 0.0f, z)); }
    float Fill() const { return image->GetFillAmount(); }

    GameObject* panel = nullptr;
    Engine::UiImage* image = nullptr;
    LevelProgressBar* progress = nullptr;
};

TEST_F(LevelProgressBarTest, EmptyAtTheStartFillsAlongTheWayAndFullAtOrPastTheFinish) {
    LoadLevel(100.0f);
    Crowd& crowd = MakeCrowd(-20.0f);
    panel->SetActive(true);
    EXPECT_FLOAT_EQ(progress->LenghtFromStartToFinish(), 120.0f);
    EXPECT_FLOAT_EQ(Fill(), 0.0f);
    const struct {
        float z, fill;
    } steps[] = {{10.0f, 0.25f}, {-40.0f, 0.0f}, {99.0f, 119.0f / 120.0f}, {100.0f, 1.0f}, {130.0f, 1.0f}};
    for (const auto& step : steps) {
        MoveTo(crowd, step.z);
        RunFrames(1);
        EXPECT_NEAR(Fill(), step.fill, 1e-5f) << "crowd at " << step.z;
    }
}

TEST_F(LevelProgressBarTest, ACrowdStartingAtOrPastTheFinishShowsFullWithoutANaN) {
    for (const float start : {100.0f, 140.0f}) {
        LoadLevel(100.0f);
        Crowd& crowd = MakeCrowd(start);
        panel->SetActive(true);
        RunFrames(2);
        EXPECT_FALSE(std::isnan(Fill()));
        EXPECT_FLOAT_EQ(Fill(), 1.0f) << "crowd starting at " << start;
        EXPECT_FLOAT_EQ(progress->LenghtFromStartToFinish(), 0.0f);
        // Pushed back before the finish (a level laid out late): measured then, from there.
        MoveTo(crowd, 60.0f);
        RunFrames(1);
        EXPECT_FLOAT_EQ(progress->LenghtFromStartToFinish(), 40.0f);
        MoveTo(crowd, 80.0f);
        RunFrames(1);
        EXPECT_NEAR(Fill(), 0.5f, 1e-5f);
        panel->SetActive(false);
    }
}

TEST_F(LevelProgressBarTest, MeasuredOncePerLevelAlsoWhenShownBeforeTheCrowdExists) {
    // Shown while the level has no crowd yet: nothing to measure, nothing divides.
    LoadLevel(100.0f);
    panel->SetActive(true);
    RunFrames(1);
    EXPECT_FLOAT_EQ(progress->LenghtFromStartToFinish(), 0.0f);
    EXPECT_FALSE(std::isnan(Fill()));
    Crowd& first = MakeCrowd(0.0f);
    RunFrames(1);
    EXPECT_FLOAT_EQ(progress->LenghtFromStartToFinish(), 100.0f);
    EXPECT_FLOAT_EQ(Fill(), 0.0f);
    MoveTo(first, 60.0f);
    RunFrames(1);
    EXPECT_NEAR(Fill(), 0.6f, 1e-5f);

    // Hidden and shown again in the same level: the way is not measured anew from here.
    panel->SetActive(false);
    panel->SetActive(true);
    EXPECT_FLOAT_EQ(progress->LenghtFromStartToFinish(), 100.0f);
    EXPECT_NEAR(Fill(), 0.6f, 1e-5f);

    // The next level, with the panel still showing: the old crowd lingers one frame, then the
    // new one stands at its start.
    LoadLevel(50.0f);
    MakeCrowd(10.0f);
    RunFrames(1);
    EXPECT_FLOAT_EQ(progress->LenghtFromStartToFinish(), 40.0f);
    EXPECT_FLOAT_EQ(Fill(), 0.0f);
}

TEST(LevelProgressBarFill, NeverDividesByANonPositiveLengthNorPassesANaN) {
    const float nan = std::nanf("");
    const float inf = INFINITY;
    struct Case {
        float remaining, length, current, fill;
    } cases[] = {
        {50.0f, 100.0f, 0.3f, 0.5f}, {0.0f, 0.0f, 0.3f, 1.0f},   {-5.0f, 100.0f, 0.3f, 1.0f},
        {5.0f, 0.0f, 0.3f, 0.0f},    {5.0f, -10.0f, 0.3f, 0.0f}, {5.0f, nan, 0.3f, 0.0f},
        {nan, 100.0f, 0.3f, 0.3f},   {inf, 100.0f, 0.3f, 0.3f},  {300.0f, 100.0f, 0.3f, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(LevelProgressBar::FillFor(c.remaining, c.length, c.current), c.fill)
            << c.remaining << " left of " << c.length;
    }
}

TEST_F(LevelProgressBarTest, MarksStandForTheCrowdsTowersAndFinishAheadAndDimOncePassed) {
    GameObject& bar = progress->GetGameObject();
    auto& root = GameObject::Create("Marks").AddComponent<Engine::RectTransform>();
    root.GetTransform().SetParent(&bar.GetTransform());
    auto prototype = [&](const char* name) {
        GameObject& object = GameObject::Create(name);
        object.GetTransform().SetParent(&root.GetTransform());
        object.AddComponent<Engine::RectTransform>().SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
        object.SetActive(false);
        return &object.AddComponent<Engine::UiImage>();
    };
    auto& markers = bar.AddComponent<ProgressMarkers>();
    markers.SetPrototypes(prototype("Enemy"), nullptr, prototype("Finish"), &root);

    // A chunk of four crowds: behind the start, ahead, a tower ahead, past the finish.
    Chunk& chunk = GameObject::Create("Chunk").AddComponent<Chunk>();
    std::vector<Engine::Ref<Crowd>> crowds;
    for (const float z : {-30.0f, 30.0f, 60.0f, 150.0f}) {
        GameObject& object = GameObject::Create("Enemy");
        object.GetTransform().SetPosition(Vector3(0.0f, 0.0f, z));
        if (z == 60.0f) {
            GameObject& tower = GameObject::Create("Tower");
            tower.GetTransform().SetParent(&object.GetTransform());
            tower.AddComponent<HumanEnemyTower>();
        }
        crowds.emplace_back(object.AddComponent<Crowd>());
    }
    chunk.Init({}, crowds, {});

    Engine::LogCapture log;
    LoadLevel(100.0f, {Engine::Ref<Chunk>(chunk)});
    Crowd& player = MakeCrowd(0.0f);
    panel->SetActive(true);
    RunFrames(3);
    ASSERT_EQ(markers.Markers().size(), 2u) << "the tower has no image: left out";
    EXPECT_EQ(log.Count("_markerTower"), 1);
    const auto& enemy = markers.Markers()[0];
    EXPECT_EQ(enemy.kind, ProgressMarkers::Kind::Enemy);
    EXPECT_FLOAT_EQ(enemy.image->GetRectTransform()->GetAnchorMin().x, 0.3f);
    EXPECT_FLOAT_EQ(enemy.image->GetRectTransform()->GetAnchorMax().y, 1.0f);
    EXPECT_TRUE(enemy.image->GetGameObject().IsActiveSelf());
    EXPECT_EQ(markers.Markers()[1].kind, ProgressMarkers::Kind::Finish);
    EXPECT_FLOAT_EQ(markers.Markers()[1].image->GetRectTransform()->GetAnchorMin().x, 1.0f);

    MoveTo(player, 35.0f);
    RunFrames(1);
    EXPECT_TRUE(markers.Markers()[0].passed);
    EXPECT_LT(markers.Markers()[0].image->GetColor().w, 1.0f);
    EXPECT_FALSE(markers.Markers()[1].passed);

    // With the tower's image given, the next level makes its marks afresh, once.
    const Engine::Ref<Engine::UiImage> oldMark(markers.Markers()[0].image);
    markers.SetPrototypes(prototype("Enemy"), prototype("Tower"), prototype("Finish"), &root);
    LoadLevel(100.0f, {Engine::Ref<Chunk>(chunk)});
    MakeCrowd(0.0f);
    RunFrames(3);
    ASSERT_EQ(markers.Markers().size(), 3u);
    EXPECT_EQ(markers.Markers()[1].kind, ProgressMarkers::Kind::Tower);
    EXPECT_FALSE(oldMark) << "the previous level's marks are gone";
    EXPECT_EQ(root.GetTransform().GetChildCount(), 5 + 3) << "five prototypes and this level's marks";
}

} // namespace
} // namespace Tavrel
