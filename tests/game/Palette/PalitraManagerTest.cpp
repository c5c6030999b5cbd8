/*
 * Spawns a palette manager from small JSON assets and checks which palette it picks as levels are
 * won, what it writes into the scene's render settings, and how colouring components, icons and
 * random draws follow that choice. The fixture's constructor writes the files, Manager() spawns
 * the manager from them, and NextLevel() stores a won-level total and emits the event on which the
 * manager chooses again. The saved total is shared state: a test that cares about the starting
 * palette sets it before Manager().
 */
#include "game/Palette/PalitraManager.h"

#include "GameDataFixture.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Rotation.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "game/Foundation/GameEventType.h"
#include "game/Foundation/Saves.h"
#include "game/Palette/Coloring.h"
#include "game/Palette/ColoringEnv.h"
#include "game/Palette/ColoringImg.h"
#include "game/Palette/ColoringTargets.h"
#include "game/Palette/ColoringTextColor.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

namespace Tavrel::Palitra {
namespace {

using Modules::Saves::Saves;

Engine::Color Grey(int palette) {
    const float level = 0.1f * static_cast<float>(palette + 1);
    return {level, level, level, 1.0f};
}

// The tolerance absorbs the 8-bit rounding done by Hex(): 0.1 is written as 1A, which reads back
// as 26/255, about 0.102.
bool Near(const Engine::Color& a, const Engine::Color& b) {
    return glm::distance(a, b) < 0.01f;
}

// An interface label or image as the colouring components see it.
class LabelDouble final : public Engine::Component,
                          public IColorColoringTarget,
                          public ISpriteColoringTarget {
public:
    void SetColor(const Engine::Color& value) override { color = value; }
    // Appends rather than overwrites, so a test can check how often and in what order sprites were
    // applied.
    void SetSprite(const Engine::AssetId& id) override { sprites.push_back(id.ToString()); }
    // Starts at zero, so a label that was never coloured can't be mistaken for one given the white
    // of a missing key.
    Engine::Color color{0.0f};
    std::vector<std::string> sprites;
};

// Three palettes p0..p2: colour "Accent" and sky, fog and shadow greys of 0.1, 0.2, 0.3; material
// key "Road"; sprite key "Icon"; scenery key "Tree" (p0 only). One icon per palette.
class PalitraManagerTest : public TestSupport::GameDataFixture {
protected:
    PalitraManagerTest() {
        Write("tuning.json", R"({"type": "TuningRecord", "_changePalitraEachLevels": 5})");
        Write("templates/tree.json", R"({"name": "Tree"})");
        for (int p = 0; p < 3; ++p) {
            const std::string name = fmt::format("p{}", p);
            Write("textures/icons/" + name + ".png", "not decoded");
            Write("materials/" + name + "/road.json", "{}");
            Write("materials/" + name + "/sky.json", R"({"colors": {"_SkyTopColor": )" + Hex(Grey(p)) +
                                                         R"(, "_SkyBottomColor": )" + Hex(Grey(p)) +
                                                         R"(, "_FogColor": )" + Hex(Grey(p)) + "}}");
            // The shadow colour sits in the palette itself, while sky and fog colours come from
            // the material named by _skyBox. "Accent" is listed twice, grey then red, to show
            // which entry a lookup returns.
            Write(
                "palettes/" + name + ".json",
                R"({"type": "PalitraAsset", "_skyBox": "material:)" + name + R"(/sky", "colorShadow": )" +
                    Hex(Grey(p)) + R"(, "_palitrasColor": [{"_key": "Accent", "_color": )" + Hex(Grey(p)) +
                    R"(}, {"_key": "Accent", "_color": "#FF0000FF"}], "_palitras": [{"_key": "Road", "_materials": ["material:)" +
                    name + R"(/road"]}], "_palitrasSprite": [{"_key": "Icon", "_sprite": "sprite:icons/)" +
                    name + R"("}])" +
                    (p == 0 ? R"(, "_envirovments": [{"_key": "Tree", "_pref": "template:tree"}])" : "") +
                    "}");
        }
        // Palettes and level sprites are listed in the same order, so one index picks a matching
        // pair.
        Write("templates/manager.json", R"({"components": [{"type": "PalitraManager",
            "_palitras": ["data:palettes/p0", "data:palettes/p1", "data:palettes/p2"],
            "_levelSprites": ["sprite:icons/p0", "sprite:icons/p1", "sprite:icons/p2"]}]})");
        MakeConfig("data:tuning");
    }

    // Returns the colour with its JSON quotes included, ready to be pasted in as a value. Adding
    // 0.5 before the cast rounds to nearest: 0.1 becomes 25.5, then 26, printed as 1A. Channels
    // must lie in 0..1 to fit two digits, and alpha is written as FF whatever the input holds.
    static std::string Hex(const Engine::Color& color) {
        char text[16];
        std::snprintf(text, sizeof(text), "\"#%02X%02X%02XFF\"", static_cast<int>(color.x * 255.0f + 0.5f),
                      static_cast<int>(color.y * 255.0f + 0.5f), static_cast<int>(color.z * 255.0f + 0.5f));
        return text;
    }

    // Each call spawns another manager, so a test calls this once and keeps the reference if it
    // needs it again.
    PalitraManager& Manager() { return *Spawn("template:manager")->GetComponent<PalitraManager>(); }

    // Tests compare this pointer with the manager's own, which relies on repeated loads of one id
    // giving the same object.
    const PalitraAsset* Palette(int index) {
        return Load<PalitraAsset>("data:palettes/p" + std::to_string(index));
    }

    // A new label coloured by `key`, after its first frame.
    LabelDouble& Label(const std::string& key) {
        Engine::GameObject& object = Engine::GameObject::Create("Label");
        // The object stays inactive until its key is written, so the colouring component first
        // runs with the key in place; the single frame afterwards lets it apply the colour.
        object.SetActive(false);
        auto& label = object.AddComponent<LabelDouble>();
        object.AddComponent<ColoringTextColor>();
        SetKey(*object.GetComponent<ColoringTextColor>(), key);
        object.SetActive(true);
        RunFrames(1);
        return label;
    }

    // Writes the key through the reflected field "_key". The lookup result is used unchecked, so C
    // must register a std::string field of that name.
    template <typename C>
    static void SetKey(C& coloring, const std::string& key) {
        *Engine::TypeInfo::Of<C>().FindField("_key")->template AddressAs<std::string>(&coloring) = key;
    }

    // Takes the total number of levels won, not an increment. The total must be stored before the
    // event, because the manager reads it while handling TAP_TO_NEXT.
    static void NextLevel(int levelsWon) {
        Saves::LevelCompleteSum().SetValue(levelsWon);
        EventManager::EmitEvent(GameEventType::TAP_TO_NEXT);
    }
};

TEST_F(PalitraManagerTest, ThePaletteChangesEveryFewLevelsAndCyclesThroughTheList) {
    Saves::LevelCompleteSum().SetValue(0);
    Manager();
    // With a span of 5 and three palettes, the index is (won / 5) % 3 and the step is won % 5. For
    // 21 levels that is 4 % 3 = 1 and step 1; 15 levels wrap round to index 0.
    const struct {
        int levelsWon;
        int index;
        int step;
    } cases[] = {{0, 0, 0}, {4, 0, 4}, {5, 1, 0}, {9, 1, 4}, {10, 2, 0}, {14, 2, 4}, {15, 0, 0}, {21, 1, 1}};
    for (const auto& c : cases) {
        NextLevel(c.levelsWon);
        EXPECT_EQ(PalitraManager::SelectIndexPalitra(), c.index) << c.levelsWon;
        EXPECT_EQ(PalitraManager::StepBeforeChangePalitra(), c.step) << c.levelsWon;
        EXPECT_EQ(PalitraManager::Instance()->SelectPalitra(), Palette(c.index)) << c.levelsWon;
        const Engine::RenderSettingsValues& scene = Engine::RenderSettings::Get();
        // The palettes are greys, so comparing the red channel alone is enough to tell them apart.
        EXPECT_NEAR(scene.skyTopColor.x, Grey(c.index).x, 0.01f);
        EXPECT_NEAR(scene.skyBottomColor.x, Grey(c.index).x, 0.01f);
        EXPECT_NEAR(scene.fogColor.x, Grey(c.index).x, 0.01f);
        EXPECT_NEAR(scene.shadowColor.x, Grey(c.index).x, 0.01f);
    }
}

TEST_F(PalitraManagerTest, APaletteSpanOfZeroLevelsChangesThePaletteEveryLevel) {
    // Edits the loaded record in place before the manager exists, so the zero span already applies
    // to its first choice.
    Load<TuningRecord>("data:tuning")->changePalitraEachLevels = 0;
    Saves::LevelCompleteSum().SetValue(4);
    // Capturing starts before the manager is spawned, so the single expected warning covers its
    // start and both queries together.
    Engine::LogCapture log;
    Manager();
    // A zero span counts as one level: 4 won levels give 4 % 3 = 1, with step 0.
    EXPECT_EQ(PalitraManager::SelectIndexPalitra(), 1);
    EXPECT_EQ(PalitraManager::StepBeforeChangePalitra(), 0);
    EXPECT_EQ(log.CountAt(Engine::LogLevel::Warning), 1);
}

TEST_F(PalitraManagerTest, KeysAreLookedUpOncePerPaletteAndAnewAfterEveryChoice) {
    Saves::LevelCompleteSum().SetValue(0);
    Manager();
    EXPECT_TRUE(Near(Label("Accent").color, Grey(0))) << "the first entry of a key wins";
    EXPECT_EQ(Label("Missing").color, Engine::Color(1.0f)) << "a missing colour is white";

    // The palette's value changes behind the cache: labels keep the cached value...
    Load<PalitraAsset>("data:palettes/p0")->_palitrasColor.front()._color =
        Engine::Color(0.0f, 1.0f, 0.0f, 1.0f);
    EXPECT_TRUE(Near(Label("Accent").color, Grey(0)));
    // ...until the palette is chosen again, even the same one.
    NextLevel(3);
    // Three levels still select palette 0, so the choice itself drops the cached colour, not a
    // change of index. Exact equality works because this colour was assigned directly and never
    // went through Hex().
    EXPECT_EQ(Label("Accent").color, Engine::Color(0.0f, 1.0f, 0.0f, 1.0f));
    NextLevel(5);
    EXPECT_TRUE(Near(Label("Accent").color, Grey(1)));
}

TEST_F(PalitraManagerTest, ColouringComponentsApplyTheirKeyWhenTheyFirstRun) {
    Saves::LevelCompleteSum().SetValue(0);
    Manager();
    Engine::GameObject& road = Engine::GameObject::Create("Road");
    road.AddComponent<Engine::MeshRenderer>();
    road.AddComponent<Coloring>().InitRenderer("Road");
    Engine::GameObject& wall = Engine::GameObject::Create("Wall");
    auto& wallRenderer = wall.AddComponent<Engine::MeshRenderer>();
    // Kept in a variable so the later check can compare identity and prove the renderer still
    // holds this very material.
    const auto plain = std::make_shared<Engine::Material>("plain");
    wallRenderer.SetSharedMaterial(plain);
    wall.AddComponent<Coloring>().InitRenderer("NoSuchKey");
    Engine::GameObject& spot = Engine::GameObject::Create("Spot");
    spot.GetTransform().SetPosition(Engine::Vector3(2.0f, 0.0f, 7.0f));
    spot.GetTransform().SetRotation(Engine::Rotation::Euler(0.0f, 90.0f, 0.0f));
    SetKey(spot.AddComponent<ColoringEnv>(), "Tree");
    Engine::GameObject& icon = Engine::GameObject::Create("Icon");
    auto& image = icon.AddComponent<LabelDouble>();
    SetKey(icon.AddComponent<ColoringImg>(), "Icon");
    RunFrames(1);

    EXPECT_EQ(road.GetComponent<Engine::MeshRenderer>()->GetSharedMaterials(),
              Palette(0)->GetMaterial("Road"));
    EXPECT_EQ(wallRenderer.GetSharedMaterial(), plain) << "a missing key leaves the renderer";
    // Asserted rather than expected, since GetChild(0) below needs the child to exist.
    ASSERT_EQ(spot.GetTransform().GetChildCount(), 1);
    const Engine::Transform& tree = spot.GetTransform().GetChild(0);
    EXPECT_EQ(tree.GetGameObject().GetName(), "Tree");
    EXPECT_NEAR(glm::distance(tree.GetPosition(), Engine::Vector3(2.0f, 0.0f, 7.0f)), 0.0f, 1e-5f);
    EXPECT_EQ(image.sprites, (std::vector<std::string>{"sprite:icons/p0"}));

    NextLevel(5);
    EventManager::EmitEvent(GameEventType::LEVEL_DID_LOAD);
    // The list would hold a third entry if both the palette change and the level load had applied
    // a sprite.
    EXPECT_EQ(image.sprites, (std::vector<std::string>{"sprite:icons/p0", "sprite:icons/p1"}))
        << "images follow the palette at every level load";
    // Palette 1 is current by now, yet the road still has the materials of palette 0.
    EXPECT_EQ(road.GetComponent<Engine::MeshRenderer>()->GetSharedMaterials(),
              Palette(0)->GetMaterial("Road"))
        << "other colourings apply once";
}

TEST_F(PalitraManagerTest, TheNextIconAfterTheLastPaletteIsTheFirst) {
    // Ten levels select index 2, the last, so the next icon is (2 + 1) % 3 = 0.
    const struct {
        int levelsWon;
        const char* current;
        const char* next;
    } cases[] = {{0, "sprite:icons/p0", "sprite:icons/p1"}, {10, "sprite:icons/p2", "sprite:icons/p0"}};
    PalitraManager& manager = Manager();
    for (const auto& c : cases) {
        NextLevel(c.levelsWon);
        EXPECT_EQ(manager.GetCurrentSprite().Id().ToString(), c.current);
        EXPECT_EQ(manager.GetNextSprite().Id().ToString(), c.next);
    }
}

TEST_F(PalitraManagerTest, RandomPalettesStartWithTheFirstAndDrawEachOnceBeforeRepeating) {
    PalitraManager& manager = Manager();
    std::vector<const PalitraAsset*> drawn;
    // Six draws make two full rounds of the three palettes.
    for (int i = 0; i < 6; ++i) {
        manager.RandomizeSelectPalitra();
        drawn.push_back(manager.SelectPalitra());
    }
    EXPECT_EQ(drawn.front(), Palette(0)) << "the very first run";
    EXPECT_EQ(Saves::PalitraDidStart().Value(), 1);
    for (const size_t round : {0u, 3u}) {
        std::vector<const PalitraAsset*> one(drawn.begin() + static_cast<std::ptrdiff_t>(round),
                                             drawn.begin() + static_cast<std::ptrdiff_t>(round + 3));
        // Sorting puts equal pointers side by side, so finding no adjacent pair means three
        // different palettes, each drawn once. A repeat across the border between rounds is not
        // checked.
        std::sort(one.begin(), one.end());
        EXPECT_TRUE(std::adjacent_find(one.begin(), one.end()) == one.end()) << "round from " << round;
    }
}

} // namespace
} // namespace Tavrel::Palitra
