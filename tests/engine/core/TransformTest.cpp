/*
 * Checks the transform hierarchy: how a parent's pose carries down to its children, how
 * re-parenting and sibling order change the tree, and how scenes hold whole trees. Most pose tests
 * place a few nodes, change a parent, and compare world and local values with figures worked out
 * by hand. Positions go from local to world by scaling, then rotating, then adding the parent's
 * position, and the other way round in reverse.
 */
#include "WorldFixture.h"

#include "engine/core/LogCapture.h"
#include "engine/core/Rotation.h"
#include "engine/core/Transform.h"

#include <glm/gtc/epsilon.hpp>

using Engine::GameObject;
using Engine::Quaternion;
using Engine::Rotation;
using Engine::Transform;
using Engine::Vector3;

namespace {

::testing::AssertionResult Near(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    if (glm::all(glm::epsilonEqual(actual, expected, tolerance))) {
        return ::testing::AssertionSuccess();
    }
    // Both vectors go into the message because EXPECT_TRUE by itself would only report that the
    // check was false.
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs (" << expected.x << ", "
           << expected.y << ", " << expected.z << ")";
}

class TransformTest : public TestSupport::WorldFixture {
protected:
    // A new object joins the active scene as a root, so the scene that is active at the time of
    // the call matters.
    Transform& Make(const char* name) { return GameObject::Create(name).GetTransform(); }
};

TEST_F(TransformTest, ChildrenFollowTheParentsPositionRotationAndScale) {
    Transform& parent = Make("Parent");
    Transform& child = Make("Child");
    child.SetParent(&parent, false);
    child.SetLocalPosition({0, 0, 1});
    parent.SetPosition({10, 0, 0});
    parent.SetRotation(Rotation::Euler(0, 90, 0)); // +Z turns to +X
    parent.SetLocalScale({2, 2, 2});
    // The local (0, 0, 1) is scaled to (0, 0, 2), turned to (2, 0, 0), then moved by (10, 0, 0).
    EXPECT_TRUE(Near(child.GetPosition(), {12, 0, 0}));
    EXPECT_TRUE(Near(child.GetForward(), {1, 0, 0}));
    EXPECT_TRUE(Near(child.GetLossyScale(), {2, 2, 2}));
    EXPECT_TRUE(Near(parent.InverseTransformPoint(child.GetPosition()), {0, 0, 1}));

    child.SetPosition({10, 0, -4});
    // Relative to the parent the point is (0, 0, -4). Undoing the turn gives (4, 0, 0), and
    // dividing by the scale of 2 gives (2, 0, 0).
    EXPECT_TRUE(Near(child.GetLocalPosition(), {2, 0, 0})) << "world -Z is the parent's +X";
}

TEST_F(TransformTest, SetParentKeepsTheWorldPoseOrTheLocalValuesAsAsked) {
    Transform& anchor = Make("Anchor");
    anchor.SetPosition({5, 0, 5});
    anchor.SetRotation(Rotation::Euler(0, 180, 0));

    Transform& kept = Make("Kept");
    kept.SetPosition({1, 2, 3});
    kept.SetParent(&anchor, true);
    EXPECT_TRUE(Near(kept.GetPosition(), {1, 2, 3}));
    // The offset from the anchor is (-4, 2, -2), and undoing the half turn about Y flips x and z,
    // giving (4, 2, 2).
    EXPECT_TRUE(Near(kept.GetLocalPosition(), {4, 2, 2}));

    Transform& local = Make("Local");
    local.SetPosition({1, 2, 3});
    local.SetParent(&anchor, false);
    EXPECT_TRUE(Near(local.GetLocalPosition(), {1, 2, 3}));
    // The local values stay, so the world position moves: (1, 2, 3) turns to (-1, 2, -3), and
    // adding (5, 0, 5) gives (4, 2, 2).
    EXPECT_TRUE(Near(local.GetPosition(), {4, 2, 2}));

    kept.SetParent(nullptr, true);
    EXPECT_TRUE(Near(kept.GetPosition(), {1, 2, 3}));
    EXPECT_EQ(kept.GetParent(), nullptr);
    // Anchor and Kept are roots again; Local is still a child and is not counted.
    EXPECT_EQ(world.GetActiveScene().GetRootCount(), 2);
}

TEST_F(TransformTest, CyclesAreRefusedAndTheTreeIsLeftAlone) {
    Transform& a = Make("A");
    Transform& b = Make("B");
    b.SetParent(&a);
    Engine::LogCapture log;
    // A node may go neither under its own descendant nor under itself. Each refusal logs one error
    // and changes nothing, since a cycle would leave walks up or down the tree without an end.
    a.SetParent(&b);
    a.SetParent(&a);
    EXPECT_EQ(log.CountAt(Engine::LogLevel::Error), 2);
    EXPECT_EQ(a.GetParent(), nullptr);
    EXPECT_EQ(b.GetParent(), &a);
}

TEST_F(TransformTest, FindWalksPathsAndSiblingIndicesReorderChildren) {
    Transform& root = Make("Root");
    Transform& blade = Make("Blade");
    Transform& pivot = Make("Pivot");
    Transform& other = Make("Other");
    blade.SetParent(&root);
    pivot.SetParent(&blade);
    other.SetParent(&root);
    pivot.GetGameObject().SetActive(false);
    EXPECT_EQ(root.Find("Blade/Pivot"), &pivot) << "inactive children are found too";
    EXPECT_EQ(root.Find("Blade/Missing"), nullptr);
    // An empty path names the node it is asked on.
    EXPECT_EQ(root.Find(""), &root);

    other.SetAsFirstSibling();
    EXPECT_EQ(&root.GetChild(0), &other);
    // The order was Blade, Other; moving Other to the front pushes Blade from 0 to 1.
    EXPECT_EQ(blade.GetSiblingIndex(), 1);
    other.SetAsLastSibling();
    EXPECT_EQ(other.GetSiblingIndex(), 1);
}

TEST_F(TransformTest, HasChangedMarksMovesOfTheNodeAndOfAnyAncestor) {
    Transform& anchor = Make("Anchor");
    Transform& member = Make("Member");
    member.SetParent(&anchor);
    // Both flags are cleared after the parenting, so only the move below can set them again.
    member.SetHasChanged(false);
    anchor.SetHasChanged(false);
    // The member's local values do not change here, only its world pose.
    anchor.Translate({0, 0, 1});
    EXPECT_TRUE(member.HasChanged());
    member.SetHasChanged(false);
    (void)member.GetPosition();
    EXPECT_FALSE(member.HasChanged()) << "reading does not mark";
}

TEST_F(TransformTest, LookAtAndRotateTurnTheForwardAxis) {
    Transform& t = Make("T");
    t.SetPosition({0, 0, 0});
    t.LookAt({0, 0, -5});
    EXPECT_TRUE(Near(t.GetForward(), {0, 0, -1}));
    // The direction to the target has no length, so there is nothing to aim at and the old
    // rotation is kept.
    t.LookAt({0, 0, 0}); // target at its own position: ignored
    EXPECT_TRUE(Near(t.GetForward(), {0, 0, -1}));
    t.Rotate({0, 90, 0}, Engine::Space::World);
    EXPECT_TRUE(Near(t.GetForward(), {-1, 0, 0}));
    // Facing -Z is a turn of 180 about Y, and 90 more makes 270, read in the range from 0 up to
    // 360.
    EXPECT_TRUE(Near(t.GetEulerAngles(), {0, 270, 0}));
}

TEST_F(TransformTest, DontDestroyOnLoadKeepsTheWholeTreeWhenItsSceneIsUnloaded) {
    Engine::Scene& level = world.CreateScene("Level", 1);
    // Makes the level active so that the objects created below belong to it.
    world.SetActiveScene(level);
    Transform& keeper = Make("Keeper");
    Transform& child = Make("KeeperChild");
    child.SetParent(&keeper);
    Transform& temporary = Make("Temporary");
    Engine::Object::DontDestroyOnLoad(&child.GetGameObject()); // the root goes, with its tree
    const Engine::Ref<GameObject> temporaryRef(temporary.GetGameObject());

    // Hands the active role back to the first scene, so the level is no longer the active one when
    // it is unloaded.
    world.SetActiveScene(world.GetScene(0));
    world.UnloadScene(level);
    EXPECT_FALSE(temporaryRef);
    // Stops the test here if either node was lost, because the lines below use references to them.
    ASSERT_EQ(world.GetObjectCount(), 2);
    EXPECT_EQ(&keeper.GetGameObject().GetScene(), &world.GetDontDestroyOnLoadScene());
    EXPECT_EQ(&child.GetGameObject().GetScene(), &world.GetDontDestroyOnLoadScene());

    Transform& newcomer = Make("Newcomer");
    // The newcomer was created in the first scene and changes scene only through this call.
    newcomer.SetParent(&keeper);
    EXPECT_EQ(&newcomer.GetGameObject().GetScene(), &world.GetDontDestroyOnLoadScene())
        << "children join their parent's scene";
}

} // namespace
