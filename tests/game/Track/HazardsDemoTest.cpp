// The hazards-demo script: its gallery lays tiles end to end with road between them, skips what
// cannot be placed with one warning each, and lists every hazard by class with whether it acted.
#include "TrackFixture.h"

#include "engine/assets/IDataCheck.h"
#include "engine/core/LogCapture.h"
#include "engine/core/TypeRegistry.h"
#include "game/Track/HazardsDemo.h"
#include "game/Track/ObstacleAction.h"

#include <nlohmann/json.hpp>

namespace {

/// A hazard whose action does nothing: only its start is watched.
class DemoStrike final : public Tavrel::ObstacleAction {
public:
    // Passing the type on to the base's reflection is what lets the templates below set _lenght
    // and _tag on a DemoStrike.
    static void Reflect(Engine::TypeBuilder<DemoStrike>& type) { ReflectObstacleAction(type); }
    void CheckData(Engine::DataCheck& /*check*/) const override {}

protected:
    // The routine ends without waiting a frame, so a strike still reported as acting a frame later
    // is counted for having started, not for being under way.
    Engine::Routine StartAction() override { co_return; }
};

class HazardsDemoTest : public TestSupport::TrackFixture {
protected:
    HazardsDemoTest() {
        // The type has to be registered before a template that names it is spawned. The
        // constructor runs anew for each test, so no test depends on another having registered it.
        Engine::TypeRegistry::RegisterComponent<DemoStrike>("DemoStrike");
        // The strike is 20 long and the wall below 10, so the start of the next tile shows which
        // length the gallery used.
        Template(
            "template:test/strike",
            R"({"name": "Strike", "components": [{"type": "DemoStrike", "_lenght": 20, "_tag": "strike"}]})");
        Template("template:test/wall",
                 R"({"name": "Block", "components": [{"type": "Wall", "_lenght": 10, "_tag": "wall"}]})");
        // A template that loads but has no components: it reaches the gallery's check for a tile
        // component on the root, which an unknown id never does.
        Template("template:test/untiled", R"({"name": "Untiled"})");
    }

    /// The demo with `gallery` (JSON array of ids), its track under it, built on creation.
    Tavrel::HazardsDemo& Demo(std::string_view gallery) {
        const std::string json =
            R"({"name": "Demo", "components": [{"type": "HazardsDemo", "_track": "Track", "_road": "template:track/road",
               "_roadBefore": 1, "_roadBetween": 1, "_roadAfter": 0, "_galleryStart": 5, "_gallery": )" +
            std::string(gallery) +
            R"(}], "children": [{"name": "Track", "components": [{"type": "HazardLosses"}]}]})";
        // The gallery is built inside this call, so callers can read tiles and warnings without
        // running a frame, and a LogCapture must exist before it.
        Engine::GameObject& demo = Spawn(Template("template:test/demo", json), Engine::Vector3(0, 0, 0));
        return *demo.GetComponent<Tavrel::HazardsDemo>();
    }
    static nlohmann::json Report(const Tavrel::HazardsDemo& demo) {
        return nlohmann::json::parse(demo.Report());
    }
    // The local z of each child of the track in sibling order, road and hazards alike, so the
    // result shows both the spacing and the laying order.
    static std::vector<float> TileStarts(const Tavrel::HazardsDemo& demo) {
        std::vector<float> starts;
        const Engine::Transform& track = *demo.GetTransform().Find("Track");
        for (int i = 0; i < track.GetChildCount(); ++i) {
            starts.push_back(track.GetChild(i).GetLocalPosition().z);
        }
        return starts;
    }
};

TEST_F(HazardsDemoTest, LaysTheGalleryEndToEndAndSkipsWhatCannotBePlacedWithOneWarningEach) {
    const Engine::LogCapture log;
    Tavrel::HazardsDemo& demo = Demo(
        R"(["template:test/strike", "template:obstacles/not_there", "no-kind-at-all", "template:test/untiled",
                 "template:test/wall"])");
    // One warning each for the missing template, the id without a kind and the root without a tile
    // component. The two counts below pin down the wording for the first and the last.
    EXPECT_EQ(log.CountAt(Engine::LogLevel::Warning), 3) << log.Text();
    EXPECT_EQ(log.Count("skipping 'template:obstacles/not_there'"), 1) << log.Text();
    EXPECT_EQ(log.Count("skipping 'template:test/untiled' (its root has no tile component)"), 1)
        << log.Text();
    // road 5..15, strike 15..35, road 35..45, wall 45..55, road 55..65: the gallery closes up.
    EXPECT_EQ(TileStarts(demo), (std::vector<float>{5, 15, 35, 45, 55}));
    // The gallery ends where its last hazard does: 5 + 10 road + 20 strike + 10 road + 10 wall =
    // 55. The road tile that starts there is not included.
    EXPECT_FLOAT_EQ(demo.GalleryEnd(), 55.0f);
    const nlohmann::json report = Report(demo);
    // Placed tiles are reported by object name, skipped ones by the id as written in the gallery,
    // since there may be no object to take a name from.
    EXPECT_EQ(report["gallery"], nlohmann::json::parse(R"(["Strike", "Block"])"));
    EXPECT_EQ(report["skipped"],
              nlohmann::json::parse(
                  R"(["template:obstacles/not_there", "no-kind-at-all", "template:test/untiled"])"));
    EXPECT_EQ(report["hazards"]["Wall"], nlohmann::json::parse(R"({"placed": 1, "passive": true})"));
}

TEST_F(HazardsDemoTest, AnActionHazardCountsAsActingOnceItsActionStarted) {
    Tavrel::HazardsDemo& demo = Demo(R"(["template:test/strike", "template:test/strike"])");
    // Frames alone start nothing: both strikes are placed but still waiting.
    RunFrames(2);
    EXPECT_EQ(Report(demo)["hazards"]["DemoStrike"], nlohmann::json::parse(R"({"placed": 2, "acting": 0})"));
    // Child 0 is the road before the gallery, so child 1 is the first strike. EmitAction starts it
    // without a touch, and the second strike stays idle, which gives 1 acting of 2 placed.
    demo.GetTransform().Find("Track")->GetChild(1).GetGameObject().GetComponent<DemoStrike>()->EmitAction();
    RunFrames(1);
    EXPECT_EQ(Report(demo)["hazards"]["DemoStrike"], nlohmann::json::parse(R"({"placed": 2, "acting": 1})"));
}

TEST_F(HazardsDemoTest, AnEmptyOrTracklessGalleryBuildsNothingAndStillReports) {
    const Engine::LogCapture log;
    Tavrel::HazardsDemo& demo = Demo("[]");
    EXPECT_EQ(log.CountAt(Engine::LogLevel::Warning), 0) << log.Text();
    // With no hazards the single _roadBefore tile is still laid at _galleryStart.
    EXPECT_EQ(TileStarts(demo), (std::vector<float>{5}));
    EXPECT_TRUE(Report(demo)["hazards"].empty());

    Engine::GameObject& bare = Engine::GameObject::Create("Bare");
    // Added in code, the component has no _track set. It logs that during AddComponent, and its
    // report still holds an empty gallery array instead of lacking the key.
    Tavrel::HazardsDemo& trackless = bare.AddComponent<Tavrel::HazardsDemo>();
    EXPECT_EQ(log.Count("no _track"), 1) << log.Text();
    EXPECT_EQ(Report(trackless)["gallery"], nlohmann::json::array());
}

} // namespace
