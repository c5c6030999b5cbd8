/*
 * Checks how asset ids turn into files across an ordered list of root directories, and how the
 * files under those roots are listed back as ids. Each test builds a small tree of files and links
 * in a scratch directory, resolves or lists through the same AssetRoots, and compares paths
 * relative to that directory. Refusals show up twice, as a missing result and as an entry in the
 * shared Diagnostics, so tests that count entries clear it between steps. Much of the code is
 * about symbolic links: those that stay inside a root are followed, those that lead out are
 * refused.
 */
#include "engine/assets/AssetRoots.h"

#include "TempTree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Engine {
namespace {

namespace fs = std::filesystem;

// A bad id is recorded as a test failure and replaced by a default one, so the test goes on
// instead of reading an empty optional.
AssetId RootId(std::string_view text) {
    std::optional<AssetId> id = AssetId::Parse(text);
    EXPECT_TRUE(id.has_value()) << text;
    return id.value_or(AssetId());
}

// Makes results independent of the scratch directory's random name. The path is computed
// lexically, without following links, so a linked file shows under the link's own name.
std::string Relative(const TestSupport::TempTree& tree, const std::optional<fs::path>& file) {
    return file ? file->lexically_relative(tree.Path()).generic_string() : "(none)";
}

// Two roots side by side: the designers' data first, the generated art second.
class AssetRootsTest : public ::testing::Test {
protected:
    // The order of the Add calls is the search order: "data" is asked before "art". The
    // directories are made first, because Add refuses a missing one.
    void SetUp() override {
        tree.MakeDir("data");
        tree.MakeDir("art");
        ASSERT_TRUE(roots.Add(tree / "data"));
        ASSERT_TRUE(roots.Add(tree / "art"));
    }

    std::string ResolveRelative(std::string_view id) {
        return Relative(tree, roots.Resolve(RootId(id), diagnostics));
    }

    // Declared first and so destroyed last, after the roots that point into it.
    TestSupport::TempTree tree{"asset-roots"};
    AssetRoots roots;
    Diagnostics diagnostics;
};

// The rock and tree meshes separate the two orders: rock has both extensions in one root, tree has
// one extension in each root.
TEST_F(AssetRootsTest, FirstRootWithTheFileWinsAndExtensionsGoInTableOrder) {
    tree.Write("data/templates/tiles/road.json", "{}");
    tree.Write("art/templates/tiles/road.json", "{}");
    tree.Write("art/templates/tiles/grass.json", "{}");
    tree.Write("data/tuning.json", "{}");
    tree.Write("art/textures/ui/coin.png", "");
    tree.Write("data/meshes/rock.glb", "");
    tree.Write("data/meshes/rock.gltf", "");
    tree.Write("data/meshes/tree.glb", "");
    tree.Write("art/meshes/tree.gltf", "");
    tree.Write("art/audio/pop.ogg", "");

    EXPECT_EQ(ResolveRelative("template:tiles/road"), "data/templates/tiles/road.json");
    EXPECT_EQ(ResolveRelative("template:tiles/grass"), "art/templates/tiles/grass.json");
    EXPECT_EQ(ResolveRelative("data:tuning"), "data/tuning.json");
    EXPECT_EQ(ResolveRelative("texture:ui/coin"), "art/textures/ui/coin.png");
    // Sprites and textures share the textures folder, so both ids give the same file.
    EXPECT_EQ(ResolveRelative("sprite:ui/coin"), "art/textures/ui/coin.png");
    // Within one root .gltf is tried before .glb.
    EXPECT_EQ(ResolveRelative("mesh:rock"), "data/meshes/rock.gltf");
    EXPECT_EQ(ResolveRelative("mesh:tree"), "data/meshes/tree.glb"); // root order before extension order
    EXPECT_EQ(ResolveRelative("audio:pop"), "art/audio/pop.ogg");
    EXPECT_EQ(ResolveRelative("template:Tiles/Road"), "(none)"); // names match exactly
    // Just the misspelt "Tiles/Road" left an entry; the successful lookups before it added none.
    EXPECT_EQ(diagnostics.Count(), 1) << diagnostics.ToString();

    diagnostics.Clear();
    EXPECT_EQ(ResolveRelative("mesh:missing"), "(none)");
    ASSERT_EQ(diagnostics.Count(), 1);
    const std::string line = diagnostics.Entries()[0].ToString();
    EXPECT_NE(line.find("mesh:missing: not found (looked for meshes/missing.gltf or meshes/missing.glb"),
              std::string::npos)
        << line;
    // The message names the second root as well, so a reader can see where the search went.
    EXPECT_NE(line.find((tree / "art").generic_string()), std::string::npos) << line;
}

struct Escape {
    const char* name;
    const char* link;   // made under the tree
    // Kept as text because a relative target counts from the folder holding the link: from
    // data/templates, "../../outside" is the outside folder at the top of the tree.
    std::string target; // as written into the link
    const char* id;
};

TEST_F(AssetRootsTest, RefusesFilesWhoseRealPathLeavesTheRoot) {
    tree.Write("outside/secret.json", "{}");
    // "data2" begins with "data", so a plain string prefix test on the paths would wrongly take
    // this file as lying inside the root.
    tree.Write("data2/templates/secret.json", "{}");
    tree.Write("data2/templates/folder/secret.json", "{}");
    // The second root has every id too: a refused file must not fall through to it.
    for (const char* file : {"art/templates/a.json", "art/templates/b.json", "art/templates/ext/secret.json",
                             "art/templates/sibling.json", "art/templates/folder/secret.json"}) {
        tree.Write(file, "{}");
    }
    const Escape cases[] = {
        {"absolute link to a file", "data/templates/a.json", (tree / "outside/secret.json").string(),
         "template:a"},
        {"relative link climbing out", "data/templates/b.json", "../../outside/secret.json", "template:b"},
        {"linked directory leaving the root", "data/templates/ext", (tree / "outside").string(),
         "template:ext/secret"},
        {"sibling whose name starts like the root", "data/templates/sibling.json",
         "../../data2/templates/secret.json", "template:sibling"},
    };
    for (const Escape& escape : cases) {
        tree.Link(escape.link, escape.target);
        // Each case expects exactly one entry, so those of the case before must go.
        diagnostics.Clear();
        EXPECT_EQ(ResolveRelative(escape.id), "(none)") << escape.name;
        ASSERT_EQ(diagnostics.Count(), 1) << escape.name;
        const std::string line = diagnostics.Entries()[0].ToString();
        EXPECT_NE(line.find(escape.id), std::string::npos) << escape.name << ": " << line;
        // The message must name "data", the root that was left, and not the root that would have
        // come next.
        EXPECT_NE(line.find("outside the asset root " + (tree / "data").generic_string() + "; refused"),
                  std::string::npos)
            << escape.name << ": " << line;
    }
}

TEST_F(AssetRootsTest, RefusesAKindFolderLinkedToASiblingRoot) {
    // data/templates -> ../data2/templates: every template of data would come from data2.
    tree.Write("data2/templates/road.json", "{}");
    // The link takes the place of the whole kind folder, so nothing may be written under
    // data/templates beforehand: creating a link over an existing path fails.
    tree.Link("data/templates", "../data2/templates");
    EXPECT_EQ(ResolveRelative("template:road"), "(none)");
    EXPECT_NE(diagnostics.ToString().find("outside the asset root"), std::string::npos)
        << diagnostics.ToString();
}

TEST_F(AssetRootsTest, FollowsLinksThatStayInsideAndReportsBrokenOnes) {
    tree.Write("data/shared/road.json", "{}");
    // The target lies outside the templates folder but inside the root, and the root is the
    // boundary that counts.
    tree.Link("data/templates/road.json", "../shared/road.json");
    tree.Link("data/templates/broken.json", "nowhere.json");
    // A directory with a file's name: it exists, yet it must not be returned as the asset.
    tree.MakeDir("data/templates/folder.json");

    // The answer is the link's path, not data/shared/road.json where it leads.
    EXPECT_EQ(ResolveRelative("template:road"), "data/templates/road.json");
    EXPECT_TRUE(diagnostics.Empty()) << diagnostics.ToString();
    EXPECT_EQ(ResolveRelative("template:broken"), "(none)");
    EXPECT_EQ(ResolveRelative("template:folder"), "(none)");
    // Entries come in the order of the two failed lookups: broken first, then folder.
    ASSERT_EQ(diagnostics.Count(), 2);
    EXPECT_NE(diagnostics.Entries()[0].message.find("broken link"), std::string::npos);
    EXPECT_NE(diagnostics.Entries()[1].message.find("not a regular file"), std::string::npos);
}

TEST_F(AssetRootsTest, AddRefusesAMissingDirectory) {
    EXPECT_FALSE(roots.Add(tree / "missing"));
    // The count stays at the two roots from SetUp, so a refused directory leaves no entry behind.
    EXPECT_EQ(roots.Count(), 2);
}

std::vector<std::string> Texts(const std::vector<AssetId>& ids) {
    std::vector<std::string> texts;
    for (const AssetId& id : ids) {
        texts.push_back(id.ToString());
    }
    return texts;
}

// The road tile exists in both roots but must be listed once, and notes.txt is passed over without
// a message.
TEST_F(AssetRootsTest, ListsIdsOfAKindSortedAcrossRootsAndSkipsEscapes) {
    tree.Write("data/templates/tiles/road.json", "{}");
    tree.Write("data/templates/crowd.json", "{}");
    tree.Write("data/templates/notes.txt", "");
    tree.Write("art/templates/tiles/road.json", "{}");
    tree.Write("art/templates/effects/pop.json", "{}");
    tree.Write("outside/secret.json", "{}");
    tree.Link("data/templates/secret.json", tree / "outside/secret.json");
    // One linked folder gives one entry, not one for each file behind it.
    tree.Link("data/templates/ext", tree / "outside");
    tree.Link("data/templates/loop", "."); // a directory link inside the root: walked once
    // The colon separates kind and name in an id, so this file name cannot form one.
    tree.Write("data/templates/bad:name.json", "{}");

    EXPECT_EQ(Texts(roots.ListIds(AssetKind::Template, diagnostics)),
              (std::vector<std::string>{"template:crowd", "template:effects/pop", "template:tiles/road"}));
    EXPECT_EQ(diagnostics.Count(), 3) << diagnostics.ToString(); // secret.json, ext, bad:name.json
    EXPECT_NE(diagnostics.ToString().find("secret.json: leads to"), std::string::npos)
        << diagnostics.ToString();
    EXPECT_NE(diagnostics.ToString().find("has no valid asset id"), std::string::npos)
        << diagnostics.ToString();
}

// Data ids have no folder of their own: they start at the root itself, so files under templates
// and scenes must be left out here.
TEST_F(AssetRootsTest, ListsDataIdsOutsideTheOtherKindsFolders) {
    tree.Write("data/tuning.json", "{}");
    tree.Write("data/store/skins.json", "{}");
    tree.Write("data/templates/road.json", "{}");
    tree.Write("data/scenes/Main.json", "{}");
    tree.Write("art/palette.json", "{}");

    EXPECT_EQ(Texts(roots.ListIds(AssetKind::Data, diagnostics)),
              (std::vector<std::string>{"data:palette", "data:store/skins", "data:tuning"}));
    EXPECT_TRUE(diagnostics.Empty()) << diagnostics.ToString();
}

} // namespace
} // namespace Engine
