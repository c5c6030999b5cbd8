/*
 * Writes a small colour catalogue as data files, then spawns members and compares the material
 * they wear, by address, with the one the art library returns. The selected colour comes from
 * Saves and the catalogue from the tuning held by GameConfig, so the tests change one or the other
 * between spawns.
 */
#include "game/Crowd/HumanSkinColor.h"

#include "GameDataFixture.h"
#include "engine/render/MeshRenderer.h"
#include "game/Foundation/Saves.h"

namespace Tavrel {
namespace {

using Modules::Saves::Saves;

// Colours "Red" and "Blue" on the first page of the colour catalogue, "Green" on the second.
class HumanSkinColorTest : public TestSupport::GameDataFixture {
protected:
    HumanSkinColorTest() {
        for (const std::string colour : {"Red", "Blue", "Green"}) {
            Write("materials/skins/" + colour + ".json", "{}");
            // The item's `_id` is what a test writes into the saved selection; `_material` is the
            // path the worn material is checked against.
            Write("store/colors/" + colour + ".json", R"({"type": "StoreItemSettingColor", "_id": ")" +
                                                          colour + R"(", "_material": "material:skins/)" +
                                                          colour + "\"}");
        }
        Write("materials/plain.json", "{}");
        Write("store/colors.json", R"({"type": "StorePageSettings", "_storePages": [
            {"_pageType": "Colors", "_items": ["data:store/colors/Red", "data:store/colors/Blue"]},
            {"_pageType": "Colors", "_items": ["data:store/colors/Green"]}]})");
        // A catalogue without pages, reached through data:empty, in which no colour can be found.
        Write("store/empty.json", R"({"type": "StorePageSettings"})");
        Write("tuning.json", R"({"type": "TuningRecord", "_storePageSettingsColors": "data:store/colors"})");
        Write("empty.json", R"({"type": "TuningRecord", "_storePageSettingsColors": "data:store/empty"})");
        Write("templates/member.json", R"({"components": [{"type": "MeshFilter"},
            {"type": "MeshRenderer", "materials": ["material:plain"]}, {"type": "HumanSkinColor"}]})");
        MakeConfig("data:tuning");
    }

    // Spawns a new member on each call, so two calls compare two members. Equal pointers mean one
    // shared material and not equal copies.
    const Engine::Material* Worn() {
        return Spawn("template:member")->GetComponent<Engine::MeshRenderer>()->GetSharedMaterial().get();
    }
    const Engine::Material* MaterialOf(const std::string& path) {
        Engine::Diagnostics problems;
        return art->GetMaterial(*Engine::AssetId::Parse("material:" + path), problems).get();
    }
};

TEST_F(HumanSkinColorTest, MembersWearTheSelectedColourAsOneSharedMaterial) {
    // Green is in the catalogue, but on its second page, so the member keeps the plain material of
    // its template.
    const struct {
        const char* selected;
        const char* worn;
    } cases[] = {{"Red", "skins/Red"}, {"Blue", "skins/Blue"}, {"Green", "plain"}, {"", "plain"}};
    for (const auto& c : cases) {
        Saves::SelectedStoreItemColor().SetValue(c.selected);
        EXPECT_EQ(Worn(), MaterialOf(c.worn)) << c.selected;
        EXPECT_EQ(Worn(), MaterialOf(c.worn)) << c.selected << ", second member";
    }
}

TEST_F(HumanSkinColorTest, AColourIsAskedOfTheConfigurationOnceForTheRun) {
    Saves::SelectedStoreItemColor().SetValue("Red");
    const Engine::Material* red = Worn();
    // From here the catalogue is empty. Red can still be worn only if the earlier answer was kept,
    // while Blue, not asked for before, falls back to plain.
    GameConfig::Instance()->SetTuning(Load<TuningRecord>("data:empty"));
    EXPECT_EQ(Worn(), red) << "cached";
    Saves::SelectedStoreItemColor().SetValue("Blue");
    EXPECT_EQ(Worn(), MaterialOf("plain")) << "a new id is asked, and the catalogue no longer has it";
}

} // namespace
} // namespace Tavrel
