/*
 * Feeds small inline JSON documents to the animator controller loader and checks two results
 * together: the controller that comes back and the problems gathered in a Diagnostics. Broken
 * documents come from one table, where each row damages a single part of an otherwise valid
 * controller; other documents check lengths and entries, and input with no usable layer. Component
 * fields and event methods are looked up by name while the JSON is read, so the fixture registers
 * the types first. The last test samples a track directly, without the loader.
 */
#include "AnimFixture.h"

#include <string>

namespace {

using Engine::AnimatorControllerLoader;

class AnimatorControllerLoaderTest : public ::testing::Test {
protected:
    // Without this, the row with keys out of order on "AnimProbe.level" would fail at the property
    // instead of at the key.
    AnimatorControllerLoaderTest() { TestSupport::RegisterAnimTestTypes(); }
};

// A controller with one broken part; the rest of the file must still load.
struct BrokenCase {
    const char* what;
    std::string clip;       // the clip "c" (its tracks/events)
    std::string states;     // the states of the layer, beside "Ok"
    std::string transition; // one transition of the layer, or ""
    // JSON pointer where the one problem must be reported. Indexes start at 0 and "Ok" takes state
    // 0, so a row's extra state is /layers/0/states/1.
    const char* pointer;
};

// Pastes the fragments in unescaped, so each must be valid JSON by itself. The comma goes in only
// with an extra state: a trailing one would make the parse throw before the loader ran.
std::string Document(const BrokenCase& c) {
    return R"({"clips": {"c": )" + c.clip + R"(}, "layers": [{"states": [{"name": "Ok", "clip": "c"})" +
           (c.states.empty() ? "" : ", " + c.states) + R"(], "transitions": [)" + c.transition + "]}]}";
}

// "Ok" plays clip "c", so a damaged clip must not draw a second complaint about the state that
// uses it.
TEST_F(AnimatorControllerLoaderTest, ReportsEachBrokenPartAtItsPointerAndKeepsTheRest) {
    // A sound clip for the rows that break a state or a transition, so that the clip adds no
    // problem of its own.
    const std::string clip = R"({"tracks": [{"property": "localPosition", "keys": [[0, [1, 2, 3]]]}]})";
    const BrokenCase cases[] = {
        {"unknown property", R"({"tracks": [{"property": "bogus", "keys": [[0, 1]]}]})", "", "",
         "/clips/c/tracks/0/property"},
        {"unknown component", R"({"tracks": [{"property": "Nobody.level", "keys": [[0, 1]]}]})", "", "",
         "/clips/c/tracks/0/property"},
        {"field not float or colour", R"({"tracks": [{"property": "AnimProbe.hits", "keys": [[0, 1]]}]})", "",
         "", "/clips/c/tracks/0/property"},
        {"keys out of order", R"({"tracks": [{"property": "AnimProbe.level", "keys": [[1, 0], [0.5, 1]]}]})",
         "", "", "/clips/c/tracks/0/keys/1/0"},
        {"key of the wrong kind", R"({"tracks": [{"property": "localScale", "keys": [[0, 1]]}]})", "", "",
         "/clips/c/tracks/0/keys/0/1"},
        {"event calling nothing registered", R"({"events": [{"time": 0.1, "method": "Nope"}]})", "", "",
         "/clips/c/events/0/method"},
        {"event argument that fits no method",
         R"({"events": [{"time": 0.1, "method": "HitEvent", "argument": 2}]})", "", "",
         "/clips/c/events/0/method"},
        {"unknown clip", clip, R"({"name": "S", "clip": "none"})", "", "/layers/0/states/1/clip"},
        {"duplicate state", clip, R"({"name": "Ok"})", "", "/layers/0/states/1/name"},
        {"negative speed", clip, R"({"name": "S", "speed": -1})", "", "/layers/0/states/1/speed"},
        {"runaway speed", clip, R"({"name": "S", "speed": 5000})", "", "/layers/0/states/1/speed"},
        {"transition to nowhere", clip, "", R"({"from": "Ok", "to": "Gone", "trigger": "T"})",
         "/layers/0/transitions/0/to"},
        {"transition without a condition", clip, "", R"({"from": "Ok", "to": "Ok"})",
         "/layers/0/transitions/0"},
        {"exit time from any state", clip, "", R"({"from": "*", "to": "Ok", "exitTime": 1})",
         "/layers/0/transitions/0/exitTime"},
        {"misspelt member", clip, "", R"({"from": "Ok", "to": "Ok", "trigger": "T", "durration": 1})",
         "/layers/0/transitions/0/durration"},
    };
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::Diagnostics problems;
        const auto controller =
            AnimatorControllerLoader::Read(nlohmann::json::parse(Document(c)), "anim/broken.json", problems);
        // An ASSERT, because the next lines read the first entry and need one to exist. It also
        // ends the test, so later rows do not run after a wrong count.
        ASSERT_EQ(problems.Count(), 1);
        EXPECT_EQ(problems.Entries().front().file, "anim/broken.json");
        EXPECT_EQ(problems.Entries().front().pointer, c.pointer);
        ASSERT_EQ(controller->layers.size(), 1u);
        // Only the intact state is checked; whether the broken one beside it is kept stays open.
        EXPECT_EQ(controller->layers[0].states[0].name, "Ok");
    }
}

TEST_F(AnimatorControllerLoaderTest, ReadsLengthsEntriesAndDefaults) {
    Engine::Diagnostics problems;
    const auto controller = AnimatorControllerLoader::Read(nlohmann::json::parse(R"({
        "$comment": "a note",
        "clips": {"short": {"tracks": [{"property": "localPosition", "keys": [[0, [0, 0, 0]], [0.75, [1, 0, 0]]]}],
                            "events": [{"time": 0.5, "method": "Note", "argument": "x"}]},
                  "long": {"length": 3, "loop": true}, "empty": {}},
        "layers": [{"entry": "B", "states": [{"name": "A", "clip": "short"}, {"name": "B", "clip": "long", "speed": 2},
                                             {"name": "C"}],
                    "transitions": [{"from": "*", "to": "C", "trigger": "Go", "duration": 0.2, "offset": 0.5}]}]})"),
                                                           "anim/good.json", problems);
    // Also shows that "$comment" is accepted as a member, unlike the misspelt "durration" in the
    // table above.
    EXPECT_TRUE(problems.Empty());
    const Engine::AnimatorLayer& layer = controller->layers[0];
    // The entry is stored as an index into the states: "B" is the second, so 1.
    EXPECT_EQ(layer.entry, 1);
    // No length is written, so the last key at 0.75 gives it; the event at 0.5 comes earlier.
    EXPECT_FLOAT_EQ(controller->LengthOf(layer.states[0]), 0.75f);
    // The written length holds, and the state's speed of 2 does not shorten it to 1.5.
    EXPECT_FLOAT_EQ(controller->LengthOf(layer.states[1]), 3.0f);
    EXPECT_FLOAT_EQ(controller->LengthOf(layer.states[2]), Engine::AnimationClip::EMPTY_CLIP_LENGTH);
    EXPECT_EQ(layer.transitions[0].from, Engine::AnimatorTransition::ANY_STATE);
    EXPECT_FLOAT_EQ(layer.transitions[0].offset, 0.5f);
}

TEST_F(AnimatorControllerLoaderTest, AFileWithoutLayersIsAProblem) {
    // Three ways to have no usable layer: the top level is no object, the member is absent, or the
    // only layer has no states.
    for (const char* text : {"[]", "{}", R"({"layers": [{"states": []}]})"}) {
        SCOPED_TRACE(text);
        Engine::Diagnostics problems;
        const auto controller =
            AnimatorControllerLoader::Read(nlohmann::json::parse(text), "anim/x.json", problems);
        EXPECT_FALSE(problems.Empty());
        // The controller is dereferenced even here: a failed read yields an empty controller, not
        // null.
        EXPECT_TRUE(controller->layers.empty());
    }
}

} // namespace

namespace {

// A track built in code without keys samples as zero instead of reading the first of none.
TEST(AnimationTrackTest, ATrackWithoutKeysSamplesAsZero) {
    const Engine::AnimationTrack track;
    EXPECT_EQ(track.Sample(0.5f), Engine::Vector4(0.0f));
}

} // namespace
