/*
 * Runs the animator and template libraries together over a small asset tree on disk, with one good
 * and one broken controller and a template using each. A template load reaches its controller
 * through an "anim:" id, so the tests can see controllers being shared and how a controller's
 * problem surfaces at the template that names it.
 */
#include "AnimFixture.h"

#include "engine/anim/AnimatorLibrary.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/TempTree.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/Instantiator.h"

#include <memory>

namespace {

// The result is dereferenced unchecked, so the text must be a well-formed id.
Engine::AssetId Id(std::string_view text) {
    return *Engine::AssetId::Parse(text);
}

class AnimatorLibraryTest : public TestSupport::AnimFixture {
protected:
    AnimatorLibraryTest() : tree("anim") {
        tree.Write("anim/swing.json",
                   "{\"clips\": {" + TestSupport::PoseClip("pose", 4) +
                       R"(}, "layers": [{"states": [{"name": "Swing", "clip": "pose"}]}]})");
        tree.Write("anim/broken.json", R"({"layers": [{"states": [{"name": "S", "clip": "missing"}]}]})");
        tree.Write("templates/hammer.json",
                   R"({"components": [{"type": "Animator", "controller": "anim:swing"}]})");
        tree.Write("templates/bad.json",
                   R"({"components": [{"type": "Animator", "controller": "anim:broken"}]})");
        assets = std::make_unique<Engine::AssetDatabase>(std::vector<std::filesystem::path>{tree.Path()});
        animators = std::make_unique<Engine::AnimatorLibrary>(*assets);
        templates = std::make_unique<Engine::TemplateLibrary>(*assets);
    }
    ~AnimatorLibraryTest() override {
        // Both libraries were built on the database, so they go before it.
        templates.reset();
        animators.reset();
        assets.reset();
    }

    TestSupport::TempTree tree;
    std::unique_ptr<Engine::AssetDatabase> assets;
    std::unique_ptr<Engine::AnimatorLibrary> animators;
    std::unique_ptr<Engine::TemplateLibrary> templates;
    Engine::Diagnostics problems;
};

TEST_F(AnimatorLibraryTest, TemplatesShareOneControllerPerIdAndCopiesPlayIt) {
    Engine::GameObject* prototype = templates->Load(Id("template:hammer"), problems);
    ASSERT_NE(prototype, nullptr);
    EXPECT_TRUE(problems.Empty());
    const auto& controller = prototype->GetComponent<Engine::Animator>()->GetController();
    // Comparing shared pointers checks for the very same controller object, not merely equal
    // content.
    EXPECT_EQ(controller, animators->GetController(Id("anim:swing"), problems));

    Engine::GameObject& copy = Engine::Instantiator::Instantiate(*prototype);
    // The copy needs one update to enter its state and apply the pose.
    RunFrames(1);
    EXPECT_EQ(copy.GetComponent<Engine::Animator>()->GetCurrentStateName(), "Swing");
    EXPECT_FLOAT_EQ(copy.GetTransform().GetLocalPosition().x, 4.0f);
}

TEST_F(AnimatorLibraryTest, ABrokenControllerIsReportedWithItsFileAtTheFieldAndByTheCheck) {
    EXPECT_EQ(templates->Load(Id("template:bad"), problems), nullptr);
    ASSERT_FALSE(problems.Empty());
    // The template's problem carries the controller's file and pointer inside its message, so the
    // cause can be found from there.
    EXPECT_NE(problems.Entries().front().message.find("broken.json: /layers/0/states/0/clip"),
              std::string::npos)
        << problems.Entries().front().ToString();

    Engine::Diagnostics checked;
    // The count covers both controller files, the good one included.
    EXPECT_EQ(animators->CheckAll(checked), 2);
    ASSERT_FALSE(checked.Empty());
    EXPECT_EQ(checked.Entries().front().pointer, "/layers/0/states/0/clip");
    // An id with no file gives null.
    EXPECT_EQ(animators->GetController(Id("anim:none"), checked), nullptr);
}

} // namespace
