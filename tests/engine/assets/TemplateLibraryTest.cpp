/*
 * Writes template and data files into a scratch directory, loads them through a TemplateLibrary on
 * top of an AssetDatabase, and checks the prototypes, the copies made from them and the problems
 * reported. A load turns JSON into one inactive prototype in the world; instantiating copies it,
 * and only then do components wake. Small component types defined here stand for game code, and a
 * shared trace records their Awake calls. A table of broken files, run as a parameterised suite,
 * checks that a failed load gives null, a message with its place, and no leftover objects. The
 * last tests cover nesting limits and failed references.
 */
#include "TempTree.h"
#include "WorldFixture.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ReflectedData.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/assets/TemplateRef.h"
#include "engine/core/LogCapture.h"
#include "engine/core/TypeRegistry.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using Engine::AssetId;
using Engine::Component;
using Engine::Diagnostics;
using Engine::GameObject;
using Engine::Ref;

namespace {

// For literals known to be valid: the parse result is dereferenced unchecked, so a malformed id
// here is undefined behaviour, not a test failure.
AssetId TemplateId(std::string_view text) {
    return *AssetId::Parse(text);
}

// A blade that spins its pivot, as a hazard template has.
class Spinner : public Component {
public:
    float speed = 1.0f;
    // Written in JSON as an object's path; each copy must end up with a reference into its own
    // hierarchy.
    Ref<Engine::Transform> pivot;
    Engine::Curve ramp;
    Engine::TemplateRef<> effect;
    TestSupport::Trace* trace = nullptr;
    // Static because the library creates the components itself, which leaves a test no chance to
    // hand a trace to an object before its Awake. The fixture sets it and clears it again.
    static TestSupport::Trace* sharedTrace;

    void Awake() override {
        if (sharedTrace != nullptr) {
            sharedTrace->Add("Awake " + GetName());
        }
    }
    static void Reflect(Engine::TypeBuilder<Spinner>& type) {
        // Min applies to the field named just before it, so only speed has a lower bound. Values
        // below 0 are loaded as 0, with a warning.
        type.Field("speed", &Spinner::speed)
            .Min(0.0f)
            .Field("pivot", &Spinner::pivot)
            .Field("ramp", &Spinner::ramp)
            .Field("effect", &Spinner::effect);
    }
};
TestSupport::Trace* Spinner::sharedTrace = nullptr;

// Loaded from a data file and shared by reference, unlike the fields of a component, which each
// copy owns.
struct Tuning : Engine::DataAsset {
    float speedZ = 10.0f;
    static void Reflect(Engine::TypeBuilder<Tuning>& type) { type.Field("speedZ", &Tuning::speedZ); }
};

class Reader : public Component {
public:
    Engine::DataRef<Tuning> tuning;
    static void Reflect(Engine::TypeBuilder<Reader>& type) { type.Field("tuning", &Reader::tuning); }
};

class TemplateLibraryTest : public TestSupport::WorldFixture {
protected:
    // Runs once per suite, and the derived TemplateLibraryErrorTest is a suite of its own, so in a
    // full run the same names are registered twice.
    static void SetUpTestSuite() {
        Engine::TypeRegistry::RegisterComponent<Spinner>("Spinner");
        Engine::TypeRegistry::RegisterComponent<Reader>("Reader");
    }
    // "templates" is only the prefix of the scratch directory's name. The root is that directory
    // itself, so template:a is read from templates/a.json below it.
    TemplateLibraryTest() : tree("templates") {
        assets = std::make_unique<Engine::AssetDatabase>(std::vector<std::filesystem::path>{tree.Path()});
        // Has to come before a file of type "Tuning" is loaded through a DataRef.
        Engine::RegisterReflectedData<Tuning>(*assets, "Tuning");
        library = std::make_unique<Engine::TemplateLibrary>(*assets);
        Spinner::sharedTrace = &trace;
    }
    // The static pointer is cleared first, as the trace it points to ends with this fixture. The
    // library goes before the database it was built on; the world, a member of the base class,
    // outlives both.
    ~TemplateLibraryTest() override {
        Spinner::sharedTrace = nullptr;
        library.reset();
        assets.reset();
    }

    // Problems add up over calls, so a test that looks at one load's messages clears them first.
    GameObject* Load(std::string_view id) { return library->Load(TemplateId(id), problems); }

    TestSupport::TempTree tree;
    std::unique_ptr<Engine::AssetDatabase> assets;
    std::unique_ptr<Engine::TemplateLibrary> library;
    Diagnostics problems;
};

// "Pivot" is a path from the object holding the component, and the ramp is a list of time and
// value pairs, giving 2 at time 1. The effect names a second template, so tests that want no
// problems must write fx/burst.json too.
constexpr const char* BLADE = R"({
    "name": "Blade", "layer": 0, "position": [0, 1, 0],
    "components": [{"type": "Spinner", "speed": 90, "pivot": "Pivot", "ramp": [[0, 0], [1, 2]],
                    "effect": "template:fx/burst"}],
    "children": [{"name": "Pivot", "position": [0, 0, 2]}]
})";

TEST_F(TemplateLibraryTest, APrototypeNeverRunsAndItsCopiesAreIndependent) {
    tree.Write("templates/hazards/blade.json", BLADE);
    tree.Write("templates/fx/burst.json", R"({"name": "Burst"})");
    GameObject* prototype = Load("template:hazards/blade");
    ASSERT_NE(prototype, nullptr) << problems.ToString();
    EXPECT_TRUE(trace.Entries().empty()) << "prototypes receive no lifecycle calls";
    EXPECT_FALSE(prototype->IsActiveInHierarchy());
    // The same pointer, so the second call neither reads the file again nor makes a second
    // prototype.
    EXPECT_EQ(Load("template:hazards/blade"), prototype) << "loaded once";

    // The typed reference reaches the prototype's Spinner through ->, while Instantiate returns
    // the new GameObject.
    Engine::TemplateRef<Spinner> blade(*prototype);
    GameObject& first = blade.Instantiate({5, 0, 0}, Engine::QUATERNION_IDENTITY);
    // Exactly one call: the copy woke, the prototype still has not.
    EXPECT_EQ(trace.Joined(), "Awake Blade");
    Spinner& spinner = *first.GetComponent<Spinner>();
    EXPECT_FLOAT_EQ(spinner.speed, 90.0f);
    ASSERT_TRUE(spinner.pivot);
    // The path was resolved for the prototype; in the copy it must point to the copy's own child,
    // or moving the pivot would move the prototype's.
    EXPECT_EQ(&spinner.pivot->GetGameObject().GetTransform(), first.GetTransform().Find("Pivot"));
    ASSERT_TRUE(spinner.effect);
    EXPECT_EQ(spinner.effect.Prototype()->GetName(), "Burst");

    // Copies own their values; the prototype is live: a change shows in later copies only.
    spinner.ramp.SetKeys({Engine::Keyframe(0.0f, 7.0f)});
    // Changed after the first copy and before the second, so the first keeps 90 and the second
    // gets 45.
    blade->speed = 45.0f;
    GameObject& second = blade.Instantiate(nullptr);
    EXPECT_FLOAT_EQ(second.GetComponent<Spinner>()->speed, 45.0f);
    EXPECT_FLOAT_EQ(spinner.speed, 90.0f);
    // The first copy's ramp now has a single key of 7; the value 2 here shows that its keys were
    // not shared with the prototype.
    EXPECT_FLOAT_EQ(second.GetComponent<Spinner>()->ramp.Evaluate(1.0f), 2.0f);
}

// One blade template is nested twice, first with changes and then almost plain, so a change
// leaking from the left one into the shared prototype would show up on the right.
TEST_F(TemplateLibraryTest, NestedTemplatesTakeOverridesAndExtraChildren) {
    tree.Write("templates/hazards/blade.json", BLADE);
    tree.Write("templates/fx/burst.json", R"({"name": "Burst"})");
    tree.Write("templates/tiles/saw_tile.json", R"({
        "name": "SawTile",
        "children": [
            {"template": "template:hazards/blade", "name": "LeftBlade", "position": [-2, 0, 0], "active": false,
             "overrides": [{"path": "", "component": "Spinner", "fields": {"speed": 30}}],
             "children": [{"name": "Extra"}]},
            {"template": "template:hazards/blade", "name": "RightBlade", "position": [2, 0, 0]}
        ]
    })");
    GameObject* tile = Load("template:tiles/saw_tile");
    ASSERT_NE(tile, nullptr) << problems.ToString();
    GameObject& copy = Engine::Instantiator::Instantiate(*tile);
    Engine::Transform* left = copy.GetTransform().Find("LeftBlade");
    Engine::Transform* right = copy.GetTransform().Find("RightBlade");
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    // The override's empty path means the root of the nested template, here the blade itself,
    // whose own file says 90.
    EXPECT_FLOAT_EQ(left->GetGameObject().GetComponent<Spinner>()->speed, 30.0f);
    EXPECT_FLOAT_EQ(right->GetGameObject().GetComponent<Spinner>()->speed, 90.0f);
    EXPECT_FALSE(left->GetGameObject().IsActiveSelf());
    // Children listed beside "template" are added to those the blade brings along.
    EXPECT_NE(left->Find("Extra"), nullptr);
    // The position given by the nesting file replaces the blade's own, whose x is 0.
    EXPECT_FLOAT_EQ(left->GetLocalPosition().x, -2.0f);
    // The nested copy's own reference points inside that copy.
    EXPECT_EQ(right->GetGameObject().GetComponent<Spinner>()->pivot.Get(), right->Find("Pivot"));
    EXPECT_EQ(trace.Joined(), "Awake RightBlade") << "the inactive blade sleeps until activated";
}

// A value outside its field's range is a warning, not an error: the template and the templates it
// nests or names load with the bound in place, and each warning reaches the caller once, under the
// file it is in, however the template was first reached (nested, or by a template field).
TEST_F(TemplateLibraryTest, ValuesOutOfRangeLoadClampedAndEveryNestedWarningReachesTheCaller) {
    // The chain has one link of each sort: tile nests reversed, and reversed names slow through
    // its effect field. Both out-of-range speeds must surface from the single load of tile.
    tree.Write("templates/fx/slow.json", R"({"components": [{"type": "Spinner", "speed": -5}]})");
    tree.Write("templates/hazards/reversed.json",
               R"({"components": [{"type": "Spinner", "speed": -1, "effect": "template:fx/slow"}]})");
    tree.Write("templates/tiles/tile.json", R"({"children": [{"template": "template:hazards/reversed"}]})");
    GameObject* tile = Load("template:tiles/tile");
    ASSERT_NE(tile, nullptr) << problems.ToString();
    EXPECT_EQ(problems.ErrorCount(), 0) << problems.ToString();
    // Two bad values, two warnings: a template reached through another must not report its warning
    // again on the way up.
    ASSERT_EQ(problems.Count(), 2) << problems.ToString();
    std::vector<std::string> lines;
    for (const Engine::Diagnostic& problem : problems.Entries()) {
        EXPECT_EQ(problem.severity, Engine::Severity::Warning);
        // Only the file's name is kept, since the scratch directory's path differs from run to
        // run.
        lines.push_back(std::filesystem::path(problem.file).filename().string() + ": " + problem.pointer +
                        ": " + problem.message);
    }
    // Sorted because the order in which nested files report is not part of what is tested.
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines,
              (std::vector<std::string>{
                  "reversed.json: /components/0/speed: expected at least 0, found the number -1; using 0",
                  "slow.json: /components/0/speed: expected at least 0, found the number -5; using 0"}));
    const Spinner* spinner = tile->GetTransform().GetChild(0).GetGameObject().GetComponent<Spinner>();
    ASSERT_NE(spinner, nullptr);
    EXPECT_EQ(spinner->speed, 0.0f);
}

// Two templates name the same data file, and the checks compare addresses, not values, to show
// that it was loaded into one object.
TEST_F(TemplateLibraryTest, ADataAssetIsOneSharedObject) {
    tree.Write("tuning.json", R"({"type": "Tuning", "speedZ": 12})");
    tree.Write("templates/a.json", R"({"components": [{"type": "Reader", "tuning": "data:tuning"}]})");
    tree.Write("templates/b.json", R"({"components": [{"type": "Reader", "tuning": "data:tuning"}]})");
    GameObject* a = Load("template:a");
    GameObject* b = Load("template:b");
    ASSERT_TRUE(a != nullptr && b != nullptr) << problems.ToString();
    const Tuning* shared = a->GetComponent<Reader>()->tuning.Get();
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared, b->GetComponent<Reader>()->tuning.Get());
    // Copying a template copies the reference, not the asset, so a copy reads the same object as
    // its prototype.
    EXPECT_EQ(shared, Engine::Instantiator::Instantiate(*a).GetComponent<Reader>()->tuning.Get());
    EXPECT_FLOAT_EQ(shared->speedZ, 12.0f);
}

struct BrokenCase {
    const char* name;
    // Path and text of each file to write. The test loads template:t, so every row needs
    // templates/t.json; others are there to be nested. The pointers are not owned and must outlive
    // the tests.
    std::vector<std::pair<const char*, const char*>> files;
    // A part of the reported text, usually the JSON pointer followed by the start of the message.
    const char* expected;
};

// The case's name in gtest's messages (instead of the bytes of the struct).
void PrintTo(const BrokenCase& value, std::ostream* out) {
    *out << value.name;
}

class TemplateLibraryErrorTest : public TemplateLibraryTest,
                                 public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(TemplateLibraryErrorTest, ABrokenTemplateIsReportedAndNotCreated) {
    for (const auto& [path, text] : GetParam().files) {
        tree.Write(path, text);
    }
    // At most 3 levels of nesting and 50 objects, low enough for short files to break them. The
    // "too deep" row nests u, v, w and x below t, which is 4 levels.
    library->SetLimits({3, 50});
    EXPECT_EQ(Load("template:t"), nullptr);
    ASSERT_FALSE(problems.Empty()) << GetParam().name;
    EXPECT_NE(problems.ToString().find(GetParam().expected), std::string::npos) << problems.ToString();
    // A load can fail after some objects exist already, so the world is searched for leftovers as
    // well.
    for (int i = 0; i < world.GetObjectCount(); ++i) {
        EXPECT_NE(world.GetObjectAt(i).GetName(), "t") << "the broken template's objects are gone";
    }
    // Cleared so that the second load has to report by itself: a remembered failure must still
    // give the caller a message, not a silent null.
    problems.Clear();
    EXPECT_EQ(Load("template:t"), nullptr) << "a failure is remembered";
    EXPECT_FALSE(problems.Empty());
}

// A template with 60 empty children, over the limit of 50 objects. It is a named constant because
// its row keeps just the c_str() pointer, which would dangle with a temporary.
const std::string MANY = [] {
    std::string children;
    for (int i = 0; i < 60; ++i) {
        // A comma goes before each child but the first, as JSON allows none at the end.
        children += std::string(i == 0 ? "" : ",") + "{}";
    }
    return R"({"children": [)" + children + "]}";
}();

INSTANTIATE_TEST_SUITE_P(
    Cases, TemplateLibraryErrorTest,
    ::testing::Values(
        BrokenCase{"not json", {{"templates/t.json", "{\"name\": "}}, "templates/t.json"},
        BrokenCase{"unknown component",
                   {{"templates/t.json", R"({"components": [{"type": "Nope"}]})"}},
                   "/components/0/type: expected the name of a registered component"},
        BrokenCase{"unknown field",
                   {{"templates/t.json", R"({"components": [{"type": "Spinner", "sped": 1}]})"}},
                   "/components/0/sped: expected a field of 'Spinner'"},
        BrokenCase{"wrong kind",
                   {{"templates/t.json", R"({"components": [{"type": "Spinner", "speed": "x"}]})"}},
                   "/components/0/speed: expected a number"},
        BrokenCase{
            "unknown member", {{"templates/t.json", R"({"colour": 1})"}}, "/colour: expected one of name"},
        BrokenCase{"bad layer",
                   {{"templates/t.json", R"({"layer": "NOPE"})"}},
                   "/layer: expected the name of a layer"},
        BrokenCase{"unresolved path",
                   {{"templates/t.json", R"({"components": [{"type": "Spinner", "pivot": "Missing"}]})"}},
                   "/components/0/pivot: expected the path of an object"},
        BrokenCase{"cycle",
                   {{"templates/t.json", R"({"children": [{"template": "template:u"}]})"},
                    {"templates/u.json", R"({"children": [{"template": "template:t"}]})"}},
                   "a nesting cycle"},
        BrokenCase{"missing nested",
                   {{"templates/t.json", R"({"children": [{"template": "template:none"}]})"}},
                   "/children/0/template: the nested template template:none could not be loaded"},
        BrokenCase{"too deep",
                   {{"templates/t.json", R"({"children": [{"template": "template:u"}]})"},
                    {"templates/u.json", R"({"children": [{"template": "template:v"}]})"},
                    {"templates/v.json", R"({"children": [{"template": "template:w"}]})"},
                    {"templates/w.json", R"({"children": [{"template": "template:x"}]})"},
                    {"templates/x.json", "{}"}},
                   "nested at most 3 deep"},
        BrokenCase{"too many objects", {{"templates/t.json", MANY.c_str()}}, "at most 50 objects"},
        BrokenCase{"override on plain object",
                   {{"templates/t.json", R"({"overrides": []})"}},
                   "/overrides: expected \"overrides\" only on a nested template"},
        BrokenCase{
            "bad override path",
            {{"templates/t.json",
              R"({"children": [{"template": "template:u", "overrides": [{"path": "No", "component": "Spinner", "fields": {}}]}]})"},
             {"templates/u.json", R"({"components": [{"type": "Spinner"}]})"}},
            "/children/0/overrides/0/path: expected the path of an object inside the nested template"},
        BrokenCase{"bad template id",
                   {{"templates/t.json", R"({"children": [{"template": "mesh:x"}]})"}},
                   "/children/0/template: expected a template id"}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) {
        // gtest accepts only letters, digits and underscores in a test name, so "not json" becomes
        // "not_json". Names must also stay unique after this change.
        std::string name = info.param.name;
        for (char& ch : name) {
            // The cast matters: isalnum is undefined for negative values, which a plain char can
            // hold.
            ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        }
        return name;
    });

TEST_F(TemplateLibraryTest, ANestingLimitDoesNotSpoilTemplatesThatFitAlone) {
    tree.Write("templates/t.json", R"({"children": [{"template": "template:u"}]})");
    tree.Write("templates/u.json", R"({"children": [{"template": "template:v"}]})");
    tree.Write("templates/v.json", R"({"children": [{"template": "template:w"}]})");
    tree.Write("templates/w.json", "{}");
    // With 2 levels allowed, u fits by itself, nesting v and w, while t has three levels below it:
    // u, v and w.
    library->SetLimits({2, 50});
    // The templates below t are reached here too, at a depth where the chain breaks. That failure
    // belongs to t's chain and must not be remembered against u.
    EXPECT_EQ(Load("template:t"), nullptr);
    problems.Clear();
    EXPECT_NE(Load("template:u"), nullptr) << problems.ToString();
    // Now u is known, t nests it without a deep chain of loads, and the height is caught.
    EXPECT_EQ(Load("template:t"), nullptr);
    // This time the height comes from the known u: its 2 levels plus the one that t adds make 3.
    EXPECT_NE(problems.ToString().find("nested at most 2 deep, found 3"), std::string::npos)
        << problems.ToString();
}

// Differs from a nested template that is missing, which makes the whole load fail: an object can
// exist without its effect, but not without a part of its own hierarchy.
TEST_F(TemplateLibraryTest, AFailingTemplateReferenceIsReportedAtTheField) {
    tree.Write("templates/t.json", R"({"components": [{"type": "Spinner", "effect": "template:missing"}]})");
    GameObject* loaded = Load("template:t");
    ASSERT_NE(loaded, nullptr) << "a reference that fails does not break its holder";
    EXPECT_NE(problems.ToString().find("/components/0/effect: expected a template that loads"),
              std::string::npos)
        << problems.ToString();
    // The failed reference is left empty, so code using it can test it before instantiating.
    EXPECT_FALSE(loaded->GetComponent<Spinner>()->effect);
}

} // namespace
