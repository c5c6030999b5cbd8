/*
 * Pins down the text form of an asset id, kind:path, as Parse reads it and ToString prints it.
 * Good ids must survive the round trip unchanged, bad ones must give no id and an error naming the
 * cause, and parsed ids must compare, order and hash by value.
 */
#include "engine/assets/AssetId.h"

#include <gtest/gtest.h>

#include <string>
#include <unordered_set>

namespace Engine {
namespace {

struct GoodId {
    std::string text;
    AssetKind kind;
    std::string path;
};

TEST(AssetIdTest, ParsesEveryKindAndPrintsItBack) {
    const GoodId cases[] = {
        {"template:tiles/road", AssetKind::Template, "tiles/road"},
        {"scene:MainScene", AssetKind::Scene, "MainScene"},
        {"mesh:figures/default/run_03", AssetKind::Mesh, "figures/default/run_03"},
        {"material:crowd", AssetKind::Material, "crowd"},
        {"texture:ui/icons/coin", AssetKind::Texture, "ui/icons/coin"},
        {"sprite:ui/button.pressed", AssetKind::Sprite, "ui/button.pressed"},
        {"font:Main", AssetKind::Font, "Main"},
        {"anim:figure", AssetKind::Anim, "figure"},
        {"audio:sfx/pop", AssetKind::Audio, "sfx/pop"},
        {"data:tuning", AssetKind::Data, "tuning"},
        {"data:store/skins", AssetKind::Data, "store/skins"},
        {"data:templates", AssetKind::Data, "templates"}, // a file named like a folder is fine
        {"template:a/...b/c..", AssetKind::Template, "a/...b/c.."},
    };
    for (const GoodId& good : cases) {
        std::string error;
        const std::optional<AssetId> id = AssetId::Parse(good.text, error);
        // Stops the test here on failure, because the lines below dereference the optional.
        ASSERT_TRUE(id.has_value()) << good.text << ": " << error;
        EXPECT_EQ(id->Kind(), good.kind) << good.text;
        EXPECT_EQ(id->Path(), good.path) << good.text;
        EXPECT_EQ(id->ToString(), good.text);
        EXPECT_TRUE(error.empty());
    }
}

struct BadId {
    std::string text;
    std::string reason; // part of the error
};

TEST(AssetIdTest, RefusesMalformedIdsSayingWhy) {
    // An id splits at its first colon, so template:C:/x has the path C:/x and fails on the second
    // colon. The embedded zero needs an explicit length, 9 + 5 + 1 + 4 = 19, or the string would
    // end after "tiles". The entry data:templates/road is refused because it would name the same
    // file as template:road.
    const BadId cases[] = {
        {"", "expected kind:path"},
        {"tiles/road", "expected kind:path"},
        {"template:", "empty path"},
        {"prefab:tiles/road", "unknown kind 'prefab'"},
        {"Template:tiles/road", "unknown kind 'Template'"},
        {":tiles/road", "unknown kind ''"},
        {"template:tiles\\road", "backslash"},
        {std::string("template:tiles\0road", 19), "control character 0x00"},
        {"template:tiles\nroad", "control character 0x0A"},
        {"template:/etc/passwd", "absolute path"},
        {"template:/", "absolute path"},
        {"template:C:/x", "contains ':'"},
        {"template:tiles/", "ends with '/'"},
        {"template:a//b", "empty segment"},
        {"template:../secret", "'..' segment"},
        {"template:tiles/../../secret", "'..' segment"},
        {"template:./road", "'.' segment"},
        {"template:tiles/.", "'.' segment"},
        {"data:templates/road", "cannot start with 'templates/'"},
        {"template:" + std::string(AssetId::MAX_PATH_LENGTH + 1, 'a'), "longer than the limit of 1024"},
    };
    for (const BadId& bad : cases) {
        std::string error;
        EXPECT_FALSE(AssetId::Parse(bad.text, error).has_value()) << bad.text;
        // Matching a fragment leaves the rest of the wording free to change.
        EXPECT_NE(error.find(bad.reason), std::string::npos) << bad.text << " gave: " << error;
    }
}

TEST(AssetIdTest, IsAValueTypeUsableAsAKey) {
    const AssetId road = *AssetId::Parse("template:tiles/road");
    EXPECT_EQ(road, *AssetId::Parse("template:tiles/road"));
    EXPECT_NE(road, *AssetId::Parse("scene:tiles/road")); // same path, other kind
    // Within one kind, order follows the path.
    EXPECT_LT(*AssetId::Parse("template:a/b"), *AssetId::Parse("template:a/c"));
    // Equal ids must also hash alike, or the set could keep both copies.
    const std::unordered_set<AssetId> set = {road, *AssetId::Parse("template:tiles/road")};
    EXPECT_EQ(set.size(), 1u);

    // Built without Parse, this is the value the Id helpers of the neighbouring tests fall back on
    // when parsing fails.
    const AssetId empty;
    EXPECT_TRUE(empty.Empty());
    EXPECT_EQ(empty.ToString(), "");
}

} // namespace
} // namespace Engine
