#include "engine/text/TextCoverage.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/core/LogCapture.h"
#include "engine/text/FontLibrary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

TEST(TextCoverage, ReportsEachStringWithACharacterNoFontHasAtItsPointer) {
    const fs::path root =
        fs::path(std::getenv("VORNLY_TEST_TMP") != nullptr ? std::getenv("VORNLY_TEST_TMP") : "/tmp") /
        "text-coverage";
    fs::remove_all(root);
    fs::create_directories(root / "templates/ui");
    // U+10FFFD and U+E0001 are in no shipped face; the rest is Latin, CJK, an icon and a newline.
    std::ofstream(root / "templates/ui/title.json") << R"({
        "$comment": "Title — shown on the start panel",
        "components": [{"type": "TextMesh", "text": "关卡完成 \uf005\nLevel 12"},
                       {"type": "TextMesh", "text": "bad \udbff\udffd and \udbff\udffd, \udb40\udc01"}],
        "keys are not text \udbff\udffd": 1})";
    Engine::AssetDatabase assets({root});
    Engine::LogCapture log; // no default font asset in this root: the built-in faces
    Engine::FontLibrary fonts(assets);
    Engine::Diagnostics problems;
    Engine::TextCoverage::Check(assets, fonts, problems);
    ASSERT_EQ(problems.Count(), 1) << problems.ToString();
    EXPECT_EQ(problems.Entries()[0].pointer, "/components/1/text");
    EXPECT_NE(problems.Entries()[0].file.find("templates/ui/title.json"), std::string::npos);
    EXPECT_EQ(problems.Entries()[0].message, "U+10FFFD, U+E0001 are in no font's faces");
}

} // namespace
