/*
 * Pins the exact text Diagnostics produces. One test collects three problems and compares the
 * joined result line by line; the other passes single JSON values to the static Describe, whose
 * text becomes the "found" half of a problem.
 */
#include "engine/assets/Diagnostics.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace Engine {
namespace {

TEST(DiagnosticsTest, ProblemsReadAsFilePointerMessage) {
    Diagnostics diagnostics;
    const nlohmann::json::json_pointer speed = nlohmann::json::json_pointer() / "components" / 2 / "_speed";
    diagnostics.Error("data/templates/road.json", speed.to_string(), "a number",
                      Diagnostics::Describe("fast"));
    // Without a found text the message stands as written, with no "expected" wording, and an empty
    // pointer drops its part of the line.
    diagnostics.Error("data/tuning.json", "", "is 9 bytes, larger than the limit of 8");
    // JSON Pointer writes "/" inside a key as "~1" and "~" as "~0", so the key a/b~c prints as
    // /a~1b~0c.
    diagnostics.Error("data/x.json", (nlohmann::json::json_pointer() / "a/b~c").to_string(), "no such field");

    EXPECT_EQ(diagnostics.Count(), 3);
    EXPECT_EQ(diagnostics.ToString(),
              "data/templates/road.json: /components/2/_speed: expected a number, found a "
              "string \"fast\"\n"
              "data/tuning.json: is 9 bytes, larger than the limit of 8\n"
              "data/x.json: /a~1b~0c: no such field");
}

TEST(DiagnosticsTest, DescribesJsonValuesShortAndPrintable) {
    EXPECT_EQ(Diagnostics::Describe(nullptr), "null");
    EXPECT_EQ(Diagnostics::Describe(true), "true");
    EXPECT_EQ(Diagnostics::Describe(3), "the number 3");
    EXPECT_EQ(Diagnostics::Describe(0.5), "the number 0.5");
    EXPECT_EQ(Diagnostics::Describe(nlohmann::json::object()), "an object");
    EXPECT_EQ(Diagnostics::Describe(nlohmann::json::array()), "an array");
    EXPECT_EQ(Diagnostics::Describe(std::string(100, 'x')), "a string \"" + std::string(39, 'x') + "...");
    // Made in code (never by the parser): bytes that are no UTF-8 must not throw.
    EXPECT_EQ(Diagnostics::Describe(std::string("a\xFF")), "a string \"a\xEF\xBF\xBD\"");
}

} // namespace
} // namespace Engine
