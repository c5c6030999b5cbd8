/*
 * Exercises font loading against a throwaway data root, from asset files through to the faces a
 * font ends up with. Each test writes what it needs under the root, then builds an AssetDatabase
 * on it and a FontLibrary on that database. Log output is captured where a failed load is
 * expected, because failures show up as log lines and fallback fonts rather than as errors to the
 * caller.
 */
#include "engine/text/FontLibrary.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/core/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// A data root of its own with font assets written by the test.
class FontLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The running test's name is part of the path, so tests with different names do not wipe
        // each other's files.
        root =
            fs::path(std::getenv("VORNLY_TEST_TMP") != nullptr ? std::getenv("VORNLY_TEST_TMP") : "/tmp") /
            (std::string("font-library-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "text");
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // database reads it.
    void Write(const std::string& path, const std::string& text) { std::ofstream(root / path) << text; }

    fs::path root;
};

TEST_F(FontLibraryTest, MissingFaceIsLoggedAndTheNextFallbackDraws) {
    Write("text/Broken.json", R"({"type": "FontAsset", "faces": ["font:nowhere/Gone",
                                  "font:truetype/dejavu/DejaVuSans", "bad id", "font:truetype/wqy/wqy-microhei#7"]})");
    Engine::AssetDatabase assets({root});
    Engine::LogCapture log;
    Engine::FontLibrary fonts(assets);
    const Engine::Font& font = fonts.GetFont("data:text/Broken");
    ASSERT_EQ(font.FaceCount(), 1);
    EXPECT_EQ(font.Face(0).FamilyName(), "DejaVu Sans");
    EXPECT_TRUE(font.Covers(U'A'));
    EXPECT_FALSE(font.Covers(U'关'));
    int mentions = 0;
    for (const Engine::LogCapture::Line& line : log.Lines()) {
        mentions += line.text.find("font:nowhere/Gone") != std::string::npos ? 1 : 0;
        mentions += line.text.find("'bad id'") != std::string::npos ? 1 : 0;
        mentions += line.text.find("wqy-microhei#7") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(mentions, 3);
    EXPECT_EQ(&fonts.GetFont("data:text/Broken"), &font); // made once
}

TEST_F(FontLibraryTest, UnloadableFontsGetTheDefaultAndTheDefaultFallsBackToBuiltIns) {
    Engine::AssetDatabase assets({root}); // no data:text/Default in this root
    Engine::LogCapture log;
    Engine::FontLibrary fonts(assets);
    const Engine::Font& fallback = fonts.DefaultFont();
    EXPECT_EQ(fallback.FaceCount(), 3);
    EXPECT_TRUE(fallback.Covers(U'皮'));
    EXPECT_EQ(fonts.GetFont("data:text/Missing").FaceCount(), 3);
    EXPECT_EQ(fonts.GetFont("not an id").FaceCount(), 3);
    EXPECT_EQ(&fonts.GetFont(""), &fallback);
    EXPECT_FALSE(log.Lines().empty());
}

TEST_F(FontLibraryTest, FacesResolveInTheAssetRootsFirst) {
    fs::create_directories(root / "fonts");
    // copy_file throws if the target exists, so this relies on SetUp having emptied the root.
    fs::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", root / "fonts/Title.ttf");
    Write("text/Title.json", R"({"type": "FontAsset", "faces": ["font:Title"]})");
    Engine::AssetDatabase assets({root});
    Engine::FontLibraryDef def;
    // With no system folders, font:Title can only come from the root's fonts folder.
    def.systemFontFolders.clear();
    Engine::FontLibrary fonts(assets, def);
    const std::shared_ptr<Engine::FontFace> face = fonts.GetFace("font:Title");
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face, fonts.GetFace("font:Title"));
    EXPECT_EQ(fonts.GetFont("data:text/Title").FaceCount(), 1);
    EXPECT_EQ(fonts.GetFace("font:truetype/dejavu/DejaVuSans"), nullptr); // no system folders
}

} // namespace
