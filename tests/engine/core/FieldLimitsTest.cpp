/*
 * Reads small JSON documents into a record whose fields carry limits, and checks what replaces a
 * value that breaks one and what is reported about it. The record declares its limits through a
 * type builder, and a helper fills a fresh record while collecting error and warning lines in
 * separate lists. The tests then compare both the lines and the resulting fields. Expected
 * warnings are written out in full, so a change to their wording, number formatting or pointer
 * form fails here.
 */
#include "engine/core/Curve.h"
#include "engine/core/ReadContext.h"
#include "engine/core/TypeInfo.h"

#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

using Engine::ReadContext;
using Engine::TypeInfo;
using nlohmann::json;

namespace {

// One field of each kind that takes a limit, with defaults inside their limits.
struct Limited {
    // The defaults double as evidence: a field that reads 0.5 after a refused "big", or 2 after a
    // divisor of 0, shows that the default was kept or put back.
    float radius = 0.5f;
    int32_t count = 5;
    int32_t cadence = 3;
    float divisor = 2.0f;
    Engine::Vector3 size{1.0f};
    // Keys at time 0 with value 4 and at time 1 with value 8. An empty curve in the data brings
    // these back, which the test recognises by two keys and a value of 8 at time 1.
    Engine::Curve curve{std::vector<Engine::KeyframeDef>{{0.0f, 4.0f}, {1.0f, 8.0f}}};
    std::vector<int32_t> values{1, 2};
    std::vector<std::string> names{"a"};
    std::string label = "gate";

    // A limit call applies to the field named just before it, so moving one along the chain moves
    // the limit to another field. Limits can stack, as on curve and values. On a field with
    // several parts the range is checked part by part: component by component for size, key by key
    // for the curve's values, element by element for values.
    static void Reflect(Engine::TypeBuilder<Limited>& type) {
        type.Field("radius", &Limited::radius)
            .Range(0.0f, 100.0f)
            .Field("count", &Limited::count)
            .Min(1)
            .Field("cadence", &Limited::cadence)
            .Max(10)
            .Field("divisor", &Limited::divisor)
            .NonZero()
            .Field("size", &Limited::size)
            .Range(0.0f, 10.0f)
            .Field("curve", &Limited::curve)
            .NonEmpty()
            .Min(0.0f)
            .Field("values", &Limited::values)
            .NonEmpty()
            .Range(-5, 5)
            .Field("names", &Limited::names)
            .NonEmpty()
            .Field("label", &Limited::label)
            .NonEmpty();
    }
};

struct Read {
    Limited record;
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
};

// Fields that the data doesn't mention keep their defaults, because the record starts fresh on
// each call. The context reports into the two lists of the local result, so it must not be used
// after this function returns.
Read ReadLimited(const json& data) {
    Read read;
    // Builds a sink that joins the three parts into one line, such as "limited.json: /radius:
    // expected between 0 and 100, ...". It holds the list by reference, so the list has to outlive
    // the sink.
    auto into = [](std::vector<std::string>& list) {
        return [&list](std::string_view file, std::string_view pointer, std::string_view message) {
            list.push_back(std::string(file) + ": " + std::string(pointer) + ": " + std::string(message));
        };
    };
    ReadContext context("limited.json", into(read.errors), into(read.warnings));
    TypeInfo::Of<Limited>().ReadFields(&read.record, data, context);
    // The context's own counters must agree with the lines delivered; a message counted but not
    // passed on, or the reverse, fails in whichever test made the call.
    EXPECT_EQ(context.WarningCount(), static_cast<int>(read.warnings.size()));
    EXPECT_EQ(context.ErrorCount(), static_cast<int>(read.errors.size()));
    return read;
}

// One document with a single faulty value, the one warning it must give, and a predicate on the
// record after reading.
struct LimitCase {
    const char* data;
    const char* warning; // the whole line
    std::function<bool(const Limited&)> used;
};

// Each value outside its field's limit is replaced (the bound, or the default) and named once,
// as a warning at its JSON pointer; nothing of it is an error.
TEST(FieldLimitsTest, AValueOutsideItsLimitIsReplacedAndNamedAsAWarning) {
    // Where a bound exists the value moves to the one it crossed: radius -1 becomes 0 and 1e30
    // becomes 100. A zero divisor and an empty container have no such bound, so they fall back to
    // the default. The count in "(4 items)" is that of the default, here the characters of "gate".
    const std::vector<LimitCase> cases = {
        {R"({"radius": -1})",
         "limited.json: /radius: expected between 0 and 100, found the number -1; using 0",
         [](const Limited& r) { return r.radius == 0.0f; }},
        {R"({"radius": 1e30})",
         "limited.json: /radius: expected between 0 and 100, found the number 1e+30; using 100",
         [](const Limited& r) { return r.radius == 100.0f; }},
        {R"({"count": 0})", "limited.json: /count: expected at least 1, found the number 0; using 1",
         [](const Limited& r) { return r.count == 1; }},
        {R"({"cadence": 2147483647})",
         "limited.json: /cadence: expected at most 10, found the number 2147483647; using 10",
         [](const Limited& r) { return r.cadence == 10; }},
        {R"({"divisor": 0})",
         "limited.json: /divisor: expected a non-zero number, found the number 0; using 2 (the default)",
         [](const Limited& r) { return r.divisor == 2.0f; }},
        {R"({"size": [1, 20, 2]})",
         "limited.json: /size/1: expected between 0 and 10, found the number 20; using 10",
         [](const Limited& r) { return r.size == Engine::Vector3(1.0f, 10.0f, 2.0f); }},
        {R"({"curve": []})",
         "limited.json: /curve: expected a non-empty curve, found an empty curve; using the default (2 "
         "items)",
         [](const Limited& r) { return r.curve.Keys().size() == 2 && r.curve.Evaluate(1.0f) == 8.0f; }},
        {R"({"curve": {"keys": [[0, 1], [1, -3]]}})",
         "limited.json: /curve/keys/1: expected at least 0, found the number -3; using 0",
         [](const Limited& r) { return r.curve.Evaluate(1.0f) == 0.0f && r.curve.Evaluate(0.0f) == 1.0f; }},
        {R"({"values": []})",
         "limited.json: /values: expected a non-empty array, found an empty array; using the default (2 "
         "items)",
         [](const Limited& r) {
             return r.values == std::vector<int32_t>{1, 2};
         }},
        {R"({"values": [3, -9]})",
         "limited.json: /values/1: expected between -5 and 5, found the number -9; using -5",
         [](const Limited& r) {
             // Just the offending element changes: 3 is within the range and stays, while -9 is
             // raised to -5.
             return r.values == std::vector<int32_t>{3, -5};
         }},
        {R"({"names": []})",
         "limited.json: /names: expected a non-empty array, found an empty array; using the default (1 "
         "items)",
         [](const Limited& r) { return r.names == std::vector<std::string>{"a"}; }},
        {R"({"label": ""})",
         "limited.json: /label: expected a non-empty string, found an empty string; using the default (4 "
         "items)",
         [](const Limited& r) { return r.label == "gate"; }},
    };
    for (const LimitCase& test : cases) {
        SCOPED_TRACE(test.data);
        const Read read = ReadLimited(json::parse(test.data));
        EXPECT_TRUE(read.errors.empty());
        // Guards the index below. Being an ASSERT, it ends the whole test, so the cases after a
        // failing one don't run.
        ASSERT_EQ(read.warnings.size(), 1u);
        EXPECT_EQ(read.warnings[0], test.warning);
        EXPECT_TRUE(test.used(read.record));
    }
}

// Values inside the limits (the bounds included) read as written with no line; a value of the
// wrong kind stays an error, leaves the field as it was and is not also reported as out of range.
TEST(FieldLimitsTest, ValuesWithinTheLimitsAndValuesOfTheWrongKindAreNotClamped) {
    // Radius 100, count 1 and the values -5 and 5 sit exactly on their bounds. Cadence has just an
    // upper limit, so -7 passes, and a negative divisor passes because zero alone is refused.
    const Read within = ReadLimited(json::parse(
        R"({"radius": 100, "count": 1, "cadence": -7, "divisor": -0.5, "size": [0, 10, 3],
            "curve": [[0, 0], [2, 9]], "values": [-5, 5], "names": ["x", "y"], "label": "g"})"));
    EXPECT_TRUE(within.errors.empty());
    // The streamed front() is evaluated only when the check fails, so it isn't called on an empty
    // list.
    EXPECT_TRUE(within.warnings.empty()) << within.warnings.front();
    EXPECT_EQ(within.record.radius, 100.0f);
    EXPECT_EQ(within.record.cadence, -7);
    EXPECT_EQ(within.record.divisor, -0.5f);
    EXPECT_EQ(within.record.values, (std::vector<int32_t>{-5, 5}));

    const Read wrong = ReadLimited(json::parse(R"({"radius": "big", "count": 1.5, "values": [1, "x"]})"));
    // One error each for the string given to a float, the fraction given to an integer and the
    // string inside the integer array.
    EXPECT_EQ(wrong.errors.size(), 3u);
    EXPECT_TRUE(wrong.warnings.empty()) << wrong.warnings.front();
    EXPECT_EQ(wrong.record.radius, 0.5f);
    EXPECT_EQ(wrong.record.count, 5);
}

} // namespace
