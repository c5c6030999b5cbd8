/*
 * Exercises the reflection layer end to end: JSON is read into a component, paths become
 * references, the component is copied with its object, and malformed values are reported. The
 * types below list their fields in static Reflect functions, and the suite registers them by name
 * so that JSON can refer to them. The fixture's Read works in two phases, first ReadFields and
 * then ResolveReferences, with each message collected in problems. Tests build a small tree, call
 * Read on its root and check problems before they use the values. Layer names are global state, so
 * they are reset around each test.
 */
#include "WorldFixture.h"

#include "engine/core/Instantiator.h"
#include "engine/core/MethodBinding.h"
#include "engine/core/PolyList.h"
#include "engine/core/TypeRegistry.h"

#include <nlohmann/json.hpp>

using Engine::Component;
using Engine::GameObject;
using Engine::ReadContext;
using Engine::Ref;
using Engine::TypeInfo;
using Engine::TypeRegistry;
using nlohmann::json;

namespace {

enum class Symbol { ADD = 0, MULTIPLY = 1 };

} // namespace

// These strings are what JSON may use for a Symbol, and the bad enum case expects its message to
// list them in this order. The underlying number is accepted too: the first test reads 1 as
// MULTIPLY.
VORNLY_ENUM_NAMES(Symbol, {"ADD", Symbol::ADD}, {"MULTIPLY", Symbol::MULTIPLY});

namespace {

// Used both as a single nested object and as a vector element. An element may leave fields out:
// {"value": 5} is read without a complaint about symbol.
struct GateRecord {
    Symbol symbol = Symbol::ADD;
    int32_t value = 0;
    static void Reflect(Engine::TypeBuilder<GateRecord>& type) {
        type.Field("symbol", &GateRecord::symbol).Field("value", &GateRecord::value);
    }
};

// Base of the polymorphic list elements. The virtual destructor lets a derived step be deleted
// through a Step pointer, and Describe lets a test tell which concrete type was created and what
// was read into it.
class Step {
public:
    virtual ~Step() = default;
    virtual std::string Describe() const = 0;
};

class WaitStep : public Step {
public:
    float seconds = 0.0f;
    // The cast drops the fraction, so 2.0 gives "wait 2"; std::to_string on the float itself would
    // give "wait 2.000000".
    std::string Describe() const override { return "wait " + std::to_string(static_cast<int>(seconds)); }
    static void Reflect(Engine::TypeBuilder<WaitStep>& type) { type.Field("seconds", &WaitStep::seconds); }
};

class ShowStep : public Step {
public:
    Ref<GameObject> target;
    // An unset target gives "show none" instead of a null dereference. The name of the target
    // appears only once references have been resolved.
    std::string Describe() const override {
        return "show " + (target ? target->GetName() : std::string("none"));
    }
    static void Reflect(Engine::TypeBuilder<ShowStep>& type) { type.Field("target", &ShowStep::target); }
};

// Every kind of field designers write.
class Everything : public Component {
public:
    bool flag = false;
    // The error test relies on this starting at 0 to show that a rejected value was not stored.
    int32_t count = 0;
    float speed = 0.0f;
    std::string label;
    Symbol symbol = Symbol::ADD;
    Engine::Vector2 size{0.0f};
    Engine::Vector3 offset{0.0f};
    Engine::Color tint{1.0f};
    Engine::Quaternion turn{1.0f, 0.0f, 0.0f, 0.0f};
    Engine::Layer layer;
    Engine::LayerMask mask;
    Engine::Curve curve;
    Engine::Gradient gradient;
    std::vector<int32_t> list;
    std::map<std::string, float> weights;
    std::optional<int32_t> maybe;
    GateRecord gate;
    std::vector<GateRecord> gates;
    // JSON gives these references as paths. They can be used only after ResolveReferences has
    // looked the paths up in the tree.
    Ref<GameObject> child;
    Ref<Engine::Transform> pivot;
    // A reference to a component accepts either a bare path such as "Other", or an object with
    // "path" and "component". The object on the path must carry an Everything, otherwise a problem
    // is reported.
    Ref<Everything> sibling;
    std::vector<Ref<GameObject>> targets;
    Engine::MethodBinding onClick;
    Engine::PolyList<Step> steps;
    // The two counters are not registered in Reflect, so they are not JSON fields. They record
    // calls on this one instance, which lets a test see which object a binding really reached.
    int clicks = 0;
    int lastArgument = 0;

    void Click() { ++clicks; }
    void ClickWith(int argument) {
        ++clicks;
        lastArgument = argument;
    }

    // Each string is the JSON key of the field and also the segment that appears in error
    // pointers, such as /count. A method has to be registered here before onClick can name it; an
    // unregistered name is reported at /onClick/method.
    static void Reflect(Engine::TypeBuilder<Everything>& type) {
        type.Field("flag", &Everything::flag)
            .Field("count", &Everything::count)
            .Field("speed", &Everything::speed)
            .Field("label", &Everything::label)
            .Field("symbol", &Everything::symbol)
            .Field("size", &Everything::size)
            .Field("offset", &Everything::offset)
            .Field("tint", &Everything::tint)
            .Field("turn", &Everything::turn)
            .Field("layer", &Everything::layer)
            .Field("mask", &Everything::mask)
            .Field("curve", &Everything::curve)
            .Field("gradient", &Everything::gradient)
            .Field("list", &Everything::list)
            .Field("weights", &Everything::weights)
            .Field("maybe", &Everything::maybe)
            .Field("gate", &Everything::gate)
            .Field("gates", &Everything::gates)
            .Field("child", &Everything::child)
            .Field("pivot", &Everything::pivot)
            .Field("sibling", &Everything::sibling)
            .Field("targets", &Everything::targets)
            .Field("onClick", &Everything::onClick)
            .Field("steps", &Everything::steps)
            .Method("Click", &Everything::Click)
            .Method("ClickWith", &Everything::ClickWith);
    }
};

class ReflectionTest : public TestSupport::WorldFixture {
protected:
    // gtest runs this once per suite, and ReflectionErrorTest inherits it as a suite of its own.
    // When both suites run in one process the same names are registered twice with the same types,
    // so registration has to accept that.
    static void SetUpTestSuite() {
        TypeRegistry::RegisterComponent<Everything>("Everything");
        // The second template argument names the base, which is what ties "WaitStep" to lists of
        // Step. The string is the value expected under "type" in a steps entry.
        TypeRegistry::Register<WaitStep, Step>("WaitStep");
        TypeRegistry::Register<ShowStep, Step>("ShowStep");
    }
    void SetUp() override {
        Engine::Layers::Reset();
        // Tests depend on these indices: ENEMY must read as layer 9, and a mask of both names must
        // have bits 8 and 9 set.
        Engine::Layers::SetLayerName(8, "PLAYER");
        Engine::Layers::SetLayerName(9, "ENEMY");
    }
    void TearDown() override { Engine::Layers::Reset(); }

    // A small tree: Root(Everything) / Blade / Pivot, plus Root / Other(Everything).
    GameObject& BuildTree() {
        GameObject& root = GameObject::Create("Root");
        GameObject& blade = GameObject::Create("Blade");
        GameObject& pivot = GameObject::Create("Pivot");
        GameObject& other = GameObject::Create("Other");
        blade.GetTransform().SetParent(&root.GetTransform());
        pivot.GetTransform().SetParent(&blade.GetTransform());
        other.GetTransform().SetParent(&root.GetTransform());
        root.AddComponent<Everything>();
        // This second Everything is what sibling and onClick refer to. Blade gets none on purpose,
        // so that "Blade" as a sibling produces the wrong component error.
        other.AddComponent<Everything>();
        return root;
    }

    // Reads fields into the root's component and resolves paths against the tree.
    Everything& Read(GameObject& root, const json& data) {
        // The root must already carry an Everything, as BuildTree arranges, because the pointer is
        // dereferenced unchecked.
        Everything& target = *root.GetComponent<Everything>();
        ReadContext context("test.json", [this](std::string_view file, std::string_view pointer,
                                                std::string_view message) {
            // Joins the parts into one line, for example "test.json: /count: expected a 32-bit
            // integer...". The error test checks both the file prefix and the leading slash of the
            // pointer.
            problems.push_back(std::string(file) + ": " + std::string(pointer) + ": " + std::string(message));
        });
        // Values are read first; the paths met on the way are looked up by the next call on the
        // same context. Swapping the two calls would leave nothing to resolve.
        TypeInfo::Of<Everything>().ReadFields(&target, data, context);
        // Paths are relative to the root, so "Blade/Pivot" finds the grandchild. Returning null
        // for an unknown path is what leads to the "expected the path of an object" message.
        context.ResolveReferences([&](std::string_view path) -> GameObject* {
            Engine::Transform* found = root.GetTransform().Find(path);
            return found != nullptr ? &found->GetGameObject() : nullptr;
        });
        return target;
    }

    // Grows with each Read in a test. gtest builds a new fixture object per test, so it starts
    // empty.
    std::vector<std::string> problems;
};

// The JSON sets every field that Reflect registers, and mixes the accepted spellings, such as an
// enum by name in one place and by number in another.
TEST_F(ReflectionTest, EveryFieldKindReadsTheValuesGiven) {
    GameObject& root = BuildTree();
    const json data = json::parse(R"({
        "flag": true, "count": -7, "speed": 2.5, "label": "gate", "symbol": "MULTIPLY",
        "size": [1, 2], "offset": [1, 2, 3], "tint": "#FF000080", "turn": [0, 90, 0],
        "layer": "ENEMY", "mask": ["PLAYER", "ENEMY"],
        "curve": {"keys": [[0, 10], [30, 12]]},
        "gradient": [{"time": 0, "color": "#000000FF"}, {"time": 1, "color": "#FFFFFF00"}],
        "list": [3, 0, 2], "weights": {"saw": 0.5, "pit": 2}, "maybe": 4,
        "gate": {"symbol": 1, "value": 20}, "gates": [{"value": 5}, {"symbol": "MULTIPLY", "value": 2}],
        "child": "Blade", "pivot": "Blade/Pivot", "sibling": {"path": "Other", "component": "Everything"},
        "targets": ["Blade", "Other"],
        "onClick": {"target": "Other", "component": "Everything", "method": "ClickWith", "argument": 3},
        "steps": [{"type": "WaitStep", "seconds": 2}, {"type": "ShowStep", "target": "Blade"}]
    })");
    Everything& e = Read(root, data);
    // Stops the test here on a failed read, since the checks below dereference references that
    // would then be null. The message calls front() only on failure, when the list is not empty.
    ASSERT_TRUE(problems.empty()) << problems.front();
    EXPECT_TRUE(e.flag);
    EXPECT_EQ(e.count, -7);
    EXPECT_FLOAT_EQ(e.speed, 2.5f);
    EXPECT_EQ(e.label, "gate");
    EXPECT_EQ(e.symbol, Symbol::MULTIPLY);
    EXPECT_EQ(e.size, Engine::Vector2(1, 2));
    EXPECT_EQ(e.offset, Engine::Vector3(1, 2, 3));
    EXPECT_NEAR(e.tint.x, 1.0f, 1e-6f);
    // The last two hex digits are alpha: 80 is 128, so the value is 128/255, about 0.502.
    EXPECT_NEAR(e.tint.w, 128.0f / 255.0f, 1e-6f);
    // The three numbers of turn are angles in degrees. A turn of 90 about the y axis carries the
    // forward vector onto positive x.
    EXPECT_NEAR((e.turn * Engine::VECTOR3_FORWARD).x, 1.0f, 1e-5f);
    EXPECT_EQ(e.layer.index, 9);
    // PLAYER is 8 and ENEMY is 9, so the bits are 256 + 512 = 768.
    EXPECT_EQ(e.mask.bits, (1u << 8) | (1u << 9));
    // Time 15 lies halfway between the keys (0, 10) and (30, 12), so the value is halfway too: 11.
    EXPECT_FLOAT_EQ(e.curve.Evaluate(15.0f), 11.0f);
    EXPECT_NEAR(e.gradient.Evaluate(0.5f).x, 0.5f, 1e-5f);
    // Alpha runs from FF at time 0 down to 00 at time 1, the opposite way to the colour channels,
    // and is therefore also 0.5 in the middle.
    EXPECT_NEAR(e.gradient.Evaluate(0.5f).w, 0.5f, 1e-5f);
    EXPECT_EQ(e.list, (std::vector<int32_t>{3, 0, 2}));
    EXPECT_FLOAT_EQ(e.weights.at("pit"), 2.0f);
    EXPECT_EQ(e.maybe, 4);
    EXPECT_EQ(e.gate.symbol, Symbol::MULTIPLY);
    EXPECT_EQ(e.gate.value, 20);
    ASSERT_EQ(e.gates.size(), 2u);
    EXPECT_EQ(e.gates[1].symbol, Symbol::MULTIPLY);
    EXPECT_EQ(e.child->GetName(), "Blade");
    EXPECT_EQ(e.pivot->GetGameObject().GetName(), "Pivot");
    GameObject& other = root.GetTransform().Find("Other")->GetGameObject();
    // Compares addresses, so a different Everything, such as the root's own, would fail.
    EXPECT_EQ(e.sibling.Get(), other.GetComponent<Everything>());
    ASSERT_EQ(e.targets.size(), 2u);
    EXPECT_EQ(e.targets[1]->GetName(), "Other");
    ASSERT_EQ(e.steps.Size(), 2u);
    EXPECT_EQ(e.steps[0].Describe(), "wait 2");
    EXPECT_EQ(e.steps[1].Describe(), "show Blade");

    // Invoke takes no argument here; the 3 was stored in the binding when it was read. The call
    // lands on Other's component, not on the one that holds the binding.
    e.onClick.Invoke();
    EXPECT_EQ(other.GetComponent<Everything>()->clicks, 1);
    EXPECT_EQ(other.GetComponent<Everything>()->lastArgument, 3);
}

// Checks the two sides of copying a tree: references to objects inside it must move to the
// matching objects of the copy, while references to objects outside it must stay. The JSON also
// uses the shorter forms, a bare key array for curve and a bare path for sibling.
TEST_F(ReflectionTest, ACopyOwnsItsValuesAndItsReferencesPointIntoTheCopy) {
    GameObject& outside = GameObject::Create("Outside");
    GameObject& root = BuildTree();
    root.SetActive(false); // a dormant original, as a template's prototype is
    Everything& original = Read(root, json::parse(R"({
        "curve": [[0, 1], [1, 2]], "child": "Blade", "sibling": "Other", "targets": ["Other"],
        "onClick": {"target": "Other", "component": "Everything", "method": "Click"},
        "steps": [{"type": "ShowStep", "target": "Blade"}]
    })"));
    ASSERT_TRUE(problems.empty()) << problems.front();
    // Read looks paths up below the root, so a reference to an object beside the tree is set
    // directly.
    original.pivot = &outside.GetTransform(); // outside the tree: stays as it is

    GameObject& copy = Engine::Instantiator::Instantiate(root, {5, 0, 0}, Engine::QUATERNION_IDENTITY);
    Everything& copied = *copy.GetComponent<Everything>();
    GameObject& copiedOther = copy.GetTransform().Find("Other")->GetGameObject();
    EXPECT_FALSE(copy.IsActiveSelf()) << "the copy keeps the original's own flag";
    copy.SetActive(true);

    // The expected object is found by walking the copy's own tree. Comparing names would not do,
    // because both trees contain a "Blade".
    EXPECT_EQ(copied.child.Get(), &copy.GetTransform().Find("Blade")->GetGameObject());
    EXPECT_EQ(copied.sibling.Get(), copiedOther.GetComponent<Everything>());
    EXPECT_EQ(copied.targets[0].Get(), &copiedOther);
    EXPECT_EQ(copied.pivot.Get(), &outside.GetTransform());
    EXPECT_EQ(copied.steps[0].Describe(), "show Blade");
    // Equal descriptions could come from one shared step, so the addresses are compared to prove
    // that the copy has its own.
    EXPECT_NE(&static_cast<const ShowStep&>(copied.steps[0]),
              &static_cast<const ShowStep&>(original.steps[0]));
    copied.onClick.Invoke();
    // The target inside the binding was moved as well: the copy's Other counts one click and the
    // original's Other stays at 0.
    EXPECT_EQ(copiedOther.GetComponent<Everything>()->clicks, 1);
    EXPECT_EQ(root.GetTransform().Find("Other")->GetGameObject().GetComponent<Everything>()->clicks, 0);

    // Deep copies: rewriting the copy's curve leaves the original alone.
    copied.curve.SetKeys({Engine::Keyframe(0.0f, 9.0f)});
    // The original curve still has its key (1, 2). Had the two shared keys, the single key of
    // value 9 would show here.
    EXPECT_FLOAT_EQ(original.curve.Evaluate(1.0f), 2.0f);
    EXPECT_NEAR(copy.GetTransform().GetPosition().x, 5.0f, 1e-6f);
}

// One malformed input. The data should contain exactly one defect, since the test requires exactly
// one message.
struct BadCase {
    const char* name;
    const char* data;
    const char* expected; // a piece of the one message
};

// The case's name in gtest's messages (instead of the bytes of the struct).
void PrintTo(const BadCase& value, std::ostream* out) {
    *out << value.name;
}

class ReflectionErrorTest : public ReflectionTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(ReflectionErrorTest, EachMalformedValueIsReportedWithItsPointer) {
    GameObject& root = BuildTree();
    Everything& e = Read(root, json::parse(GetParam().data));
    // Exactly one message is required, so a follow-up error caused by the first one also fails the
    // case.
    ASSERT_EQ(problems.size(), 1u) << GetParam().name << ": " << testing::PrintToString(problems);
    EXPECT_NE(problems[0].find(GetParam().expected), std::string::npos) << problems[0];
    // rfind with position 0 can match only at the start, which makes this a prefix test.
    EXPECT_EQ(problems[0].rfind("test.json: /", 0), 0u) << problems[0];
    // This has force in the two cases that supply a bad count; the others do not mention the
    // field.
    EXPECT_EQ(e.count, 0) << "a bad value leaves the field as it was";
}

// Pointers use zero-based indices, so the bad second mask entry is /mask/1. 3000000000 is above
// the 32-bit maximum of 2147483647, and 1e300 fits a double but not a float. The missing path and
// wrong component cases depend on the tree, so they need the lookup done by ResolveReferences.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReflectionErrorTest,
    ::testing::Values(
        BadCase{"unknown field", R"({"speeed": 1})", "unknown field \"speeed\""},
        BadCase{"wrong kind", R"({"count": "ten"})",
                "/count: expected a 32-bit integer, found a string \"ten\""},
        BadCase{"out of range", R"({"count": 3000000000})", "/count: expected a 32-bit integer"},
        BadCase{"bad enum", R"({"symbol": "DIVIDE"})", "/symbol: expected one of ADD, MULTIPLY"},
        BadCase{"bad layer", R"({"layer": "NOPE"})", "/layer: expected the name of a layer"},
        BadCase{"bad mask entry", R"({"mask": ["PLAYER", 3.5]})", "/mask/1: expected a layer name"},
        BadCase{"short vector", R"({"offset": [1, 2]})", "/offset: expected an array of 3 numbers"},
        BadCase{"bad colour", R"({"tint": "#GG0000"})", "/tint: expected a colour"},
        BadCase{"bad curve key", R"({"curve": [[0, 1], ["a", 2]]})", "/curve/1: expected a number"},
        BadCase{"nested record", R"({"gates": [{"value": 1}, {"value": true}]})",
                "/gates/1/value: expected a 32-bit"},
        BadCase{"missing path", R"({"child": "Blade/Nope"})", "/child: expected the path of an object"},
        BadCase{"wrong component", R"({"sibling": "Blade"})",
                "/sibling: expected the referenced component on"},
        BadCase{"unknown method", R"({"onClick": {"component": "Everything", "method": "Nope"}})",
                "/onClick/method: expected a method of 'Everything'"},
        BadCase{"argument kind",
                R"({"onClick": {"component": "Everything", "method": "Click", "argument": 2}})",
                "/onClick/argument: expected no argument"},
        BadCase{"unknown step", R"({"steps": [{"type": "FlyStep"}]})",
                "/steps/0/type: expected the name of a"},
        BadCase{"huge float", R"({"speed": 1e300})", "/speed: expected a number within the range"}),
    [](const ::testing::TestParamInfo<BadCase>& info) {
        // gtest allows only letters, digits and underscores in the names of parameterised tests,
        // so "bad enum" becomes "bad_enum". Case names must still differ after this replacement.
        std::string name = info.param.name;
        for (char& ch : name) {
            // The cast matters because std::isalnum is undefined for a negative char value.
            ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        }
        return name;
    });

} // namespace
