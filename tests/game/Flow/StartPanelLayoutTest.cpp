// The start panel over the shipped ordinary level, seen through the camera rig of the main scene
// in its start pose: on a 540 x 960 window and on a 1080 x 2400 phone its pills (the title, the
// level pill, the hint and its line) cover neither the first gate nor the runner, and the pose
// frames both.
#include "TrackFixture.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiScreen.h"
#include "engine/ui/UiTypes.h"
#include "game/Flow/CrowdPlayerSeam.h"
#include "game/Foundation/Saves.h"
#include "game/UI/StartPanelLayout.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace {

using Modules::UI::StartPanelLayout;

class StartPanelLayoutTest : public TestSupport::TrackFixture {
protected:
    StartPanelLayoutTest() {
        Engine::RegisterUiTypes();
        Engine::Diagnostics problems;
        const auto* shipped =
            assets->LoadData<Tavrel::TuningRecord>(*Engine::AssetId::Parse("data:config/tuning"), problems);
        EXPECT_NE(shipped, nullptr) << problems.ToString();
        Tavrel::GameConfig::Instance()->SetTuning(shipped);
        // The main scene's camera rig and canvas, as the scene makes them (minus what keeps them
        // across loads and the colour theme's hooks).
        std::ifstream file(std::string(VORNLY_DATA_DIR) + "/scenes/Main.json");
        const nlohmann::json scene = nlohmann::json::parse(file);
        for (const nlohmann::json& object : scene.at("objects")) {
            const std::string name = object.at("name");
            if (name != "CameraRig" && name != "Canvas") {
                continue;
            }
            nlohmann::json copy = object;
            nlohmann::json kept = nlohmann::json::array();
            for (const nlohmann::json& component : copy.at("components")) {
                const std::string type = component.at("type");
                if (type != "DontDestroy" && type != "UI" && type != "UiSounds") {
                    kept.push_back(component);
                }
                kept.back().erase("_anim"); // a path in the scene; the rig finds its animator itself
            }
            copy["components"] = kept;
            if (name == "Canvas") {
                copy.erase("children"); // its sounds: not part of the layout
            }
            if (name == "CameraRig") {
                copy["children"][0]["components"] =
                    nlohmann::json::array({copy["children"][0]["components"][0]});
            }
            Engine::GameObject& made =
                Spawn(Template("template:test/" + name, copy.dump()), Engine::Vector3(0.0f));
            if (name == "Canvas") {
                canvas = &made;
            }
        }
        EXPECT_NE(canvas, nullptr);
        Spawn(Shipped("template:level/level_0"), Engine::VECTOR3_ZERO);
        panel = &Spawn(Shipped("template:ui/panel_start"), Engine::Vector3(0.0f), &canvas->GetTransform());
        panel->SetActive(true);
        RunFrames(2);
    }
    ~StartPanelLayoutTest() override { Engine::UiScreen::Reset(); }

    Engine::UiRect Rect(std::string_view path) const {
        const Engine::Transform* found = panel->GetTransform().Find(path);
        EXPECT_NE(found, nullptr) << path;
        return found != nullptr ? found->GetComponent<Engine::RectTransform>()->GetScreenRect()
                                : Engine::UiRect{};
    }

    static bool Inside(const Engine::UiRect& inner, const Engine::UiRect& outer) {
        constexpr float SLACK = 0.5f; // pixels of rounding
        return inner.x >= outer.x - SLACK && inner.y >= outer.y - SLACK &&
               inner.x + inner.width <= outer.x + outer.width + SLACK &&
               inner.y + inner.height <= outer.y + outer.height + SLACK;
    }
    static std::string Show(const Engine::UiRect& r) {
        return testing::PrintToString(std::vector<float>{r.x, r.y, r.x + r.width, r.y + r.height});
    }
    static bool Overlap(const Engine::UiRect& a, const Engine::UiRect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    }

    Engine::GameObject* canvas = nullptr;
    Engine::GameObject* panel = nullptr;
};

TEST_F(StartPanelLayoutTest, PillsKeepOffTheFirstGateAndTheRunnerOnEveryScreen) {
    ASSERT_NE(Tavrel::CrowdPlayerSeam::CrowdPlayer(), nullptr);
    for (const Engine::Vector2Int size : {Engine::Vector2Int(540, 960), Engine::Vector2Int(1080, 2400)}) {
        SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
        Engine::UiScreen::Set(size);
        for (int frame = 0; frame < 3; ++frame) { // each frame's drawing lays the canvas out
            Engine::Canvas::UpdateAllLayouts();
            RunFrames(1);
        }
        Engine::Canvas::UpdateAllLayouts();
        const std::optional<StartPanelLayout::Targets> targets = StartPanelLayout::ProjectTargets(
            Engine::Vector2(static_cast<float>(size.x), static_cast<float>(size.y)));
        ASSERT_TRUE(targets.has_value());
        const Engine::UiRect screen{0.0f, 0.0f, static_cast<float>(size.x), static_cast<float>(size.y)};
        for (const Engine::UiRect& seen : {targets->gate, targets->runner}) {
            EXPECT_TRUE(Inside(seen, screen)) << "the start pose frames gate and runner: " << Show(seen);
        }
        // The balance at the top and the upgrade row at the foot hold their places: the pills move
        // between them.
        const Engine::UiRect balance = Rect("Safe/Inset/TopBar/Balance");
        const Engine::UiRect upgrades = Rect("Safe/Inset/UpgradeSlots");
        for (const char* pill : {"Safe/Inset/Stage/Title", "Safe/Inset/Stage/LevelGroup",
                                 "Safe/Inset/Stage/Hint", "Safe/Inset/Stage/SubHint"}) {
            const Engine::UiRect rect = Rect(pill);
            EXPECT_FALSE(Overlap(rect, balance)) << pill << " " << Show(rect) << " covers the balance";
            EXPECT_FALSE(Overlap(rect, upgrades)) << pill << " " << Show(rect) << " covers the upgrade row";
            EXPECT_GT(rect.height, 0.0f) << pill;
            EXPECT_FALSE(Overlap(rect, targets->gate))
                << pill << " " << Show(rect) << " covers the first gate " << Show(targets->gate);
            EXPECT_FALSE(Overlap(rect, targets->runner))
                << pill << " " << Show(rect) << " covers the runner " << Show(targets->runner);
            EXPECT_TRUE(Inside(rect, screen)) << pill << " stays on the screen";
        }
    }
}

} // namespace
