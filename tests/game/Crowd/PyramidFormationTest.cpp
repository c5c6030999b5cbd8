#include "CrowdControlFixture.h"

#include "engine/core/LogCapture.h"
#include "engine/core/Random.h"
#include "game/Crowd/PyramidFormation.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Tavrel::Testing {
namespace {

using Engine::Vector3;

class PyramidFormationTest : public CrowdControlFixture {
protected:
    // `count` members scattered in a disc of radius 2 around the anchor at the origin; member
    // `nearest` stands right on the anchor.
    Crowd& Scattered(int count, int nearest = -1) {
        std::vector<Vector3> positions;
        for (int i = 0; i < count; ++i) {
            const Engine::Vector2 p = Engine::Random::InsideUnitCircle() * 2.0f;
            positions.push_back(i == nearest ? Vector3(0.0f)
                                             : Vector3(p.x + (p.x < 0 ? -0.2f : 0.2f), 0.0f, p.y));
        }
        Crowd& crowd = MakeCrowd("Player", {0, 0, 0}, positions);
        Frame();
        return crowd;
    }
};

TEST(PyramidRowPlanTest, RowsWidenEveryCountRowRowsAndTheRemainderJoinsItsWidth) {
    struct Case {
        int count;
        int start;
        int countRow;
        std::vector<int> rows;
    };
    const Case cases[] = {
        {13, 1, 2, {1, 1, 1, 2, 2, 3, 3}},
        {12, 1, 2, {1, 1, 2, 2, 3, 3}},
        {1, 1, 2, {1}},
        {2, 1, 2, {1, 1}},
        {0, 1, 2, {}},
        {8, 1, 2, {1, 1, 2, 2, 2}}, // the remainder of 2 goes before the first row of 2
        {10, 1, 1, {1, 2, 3, 4}},
        {9, 1, 1, {1, 2, 3, 3}}, // remainder 3
        {7, 2, 2, {2, 2, 3}},    // an exact fit leaves no remainder
        {5, 2, 2, {2, 2}},       // remainder 1 has no row of its width: dropped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.count << " members from " << c.start << " by " << c.countRow);
        EXPECT_EQ(PyramidFormation::RowPlan(c.count, c.start, c.countRow), c.rows);
    }
}

TEST_F(PyramidFormationTest, TheFinalePyramidStacksRowsWithTheMostCentralOnTop) {
    Engine::Random::InitState(7);
    constexpr int COUNT = 12;
    constexpr float UP = 0.9f;
    Crowd& crowd = Scattered(COUNT, 5);
    Human* central = crowd.Humans()[5].Get();
    const Vector3 spawner(0.0f, 0.0f, 0.0f);
    crowd.StartRoutine(PyramidFormation::PullLongPiramid(crowd.Humans(), spawner, 0.4f, UP, 1, 2));

    // The target points: row, two spaces, slot, in creation order after the members.
    std::vector<std::string> names;
    for (int i = 0; i < crowd.GetTransform().GetChildCount(); ++i) {
        names.push_back(crowd.GetTransform().GetChild(i).GetGameObject().GetName());
    }
    ASSERT_GE(names.size(), static_cast<size_t>(COUNT + 4));
    EXPECT_EQ(std::vector<std::string>(names.begin() + COUNT, names.begin() + COUNT + 4),
              (std::vector<std::string>{"0  0", "1  0", "2  0", "2  1"}));
    EXPECT_NE(crowd.GetTransform().Find("RootPiramid"), nullptr);

    Frames(6 * 5 + 2); // five steps a row
    // Widest row at the spawner's height, each row above it offsetUp higher.
    std::vector<float> heights;
    for (const auto& ref : crowd.Humans()) {
        heights.push_back(ref->GetTransform().GetPosition().y);
        EXPECT_EQ(ref->GetTransform().GetParent(), &crowd.GetTransform());
    }
    std::sort(heights.begin(), heights.end());
    const std::vector<int> rows = {1, 1, 2, 2, 3, 3};
    size_t at = 0;
    for (size_t row = rows.size(); row-- > 0;) {
        for (int slot = 0; slot < rows[row]; ++slot, ++at) {
            EXPECT_NEAR(heights[at], spawner.y + static_cast<float>(rows.size() - 1 - row) * UP, 1e-4f);
        }
    }
    EXPECT_NEAR(central->GetTransform().GetPosition().y, 5.0f * UP, 1e-4f);
    EXPECT_NEAR(central->GetTransform().GetPosition().x, 0.0f, 1e-4f);
}

TEST_F(PyramidFormationTest, OneMemberIsPulledToTheSpawnersHeight) {
    Crowd& crowd = MakeCrowd("Player", {0, 0, 0}, {{1.0f, 2.0f, 0.5f}});
    Frame();
    crowd.StartRoutine(
        PyramidFormation::PullLongPiramid(crowd.Humans(), {0.0f, 0.5f, 0.0f}, 0.4f, 0.9f, 1, 2));
    Frames(8);
    EXPECT_NEAR(crowd.Humans()[0]->GetTransform().GetPosition().y, 0.5f, 1e-4f);
    EXPECT_NEAR(crowd.Humans()[0]->GetTransform().GetPosition().x, 0.0f, 1e-4f);
}

TEST_F(PyramidFormationTest, AMemberThatLeavesTheCrowdMidwayIsLeftWhereItStands) {
    // A stair step keeps a member: it leaves the crowd alive while the pyramid is still being
    // built. The routine must neither pull it on nor take it back under the crowd at the end.
    Engine::Random::InitState(7);
    Crowd& crowd = Scattered(12, 5);
    crowd.StartRoutine(PyramidFormation::PullLongPiramid(crowd.Humans(), Vector3(0.0f), 0.4f, 0.9f, 1, 2));
    Frames(7);                                 // the first row is done (under the root), the second under way
    Human* finished = crowd.Humans()[5].Get(); // the most central: the top row's
    Human* waiting = nullptr;                  // a member whose row has not started
    for (const auto& ref : crowd.Humans()) {
        if (ref.Get() != finished && ref->GetTransform().GetParent() == &crowd.GetTransform()) {
            waiting = ref.Get();
        }
    }
    ASSERT_NE(waiting, nullptr);
    Engine::Transform* outside = crowd.GetTransform().GetParent();
    for (Human* leaving : {finished, waiting}) {
        crowd.UnparentFromCrow(*leaving);
    }
    const Vector3 finishedAt = finished->GetTransform().GetPosition();
    const Vector3 waitingAt = waiting->GetTransform().GetPosition();
    Frames(6 * 5 + 2);
    for (Human* left : {finished, waiting}) {
        EXPECT_EQ(left->GetTransform().GetParent(), outside);
    }
    EXPECT_EQ(finished->GetTransform().GetPosition(), finishedAt);
    EXPECT_EQ(waiting->GetTransform().GetPosition(), waitingAt);
    for (const auto& ref : crowd.Humans()) {
        EXPECT_EQ(ref->GetTransform().GetParent(), &crowd.GetTransform());
    }
}

TEST_F(PyramidFormationTest, TheDiagonalPyramidIsShiftedByItsResidue) {
    // Six members: D = 3, c = 1 (x += -0.5 × (1 − 1.5)); five: D = 3, c = 0.5.
    struct Case {
        int count;
        std::vector<Vector3> expected;
    };
    const Case cases[] = {
        {6, {{0.25f, 0, 0}, {-0.25f, 0, 0}, {0.0f, 1, 0}, {-0.75f, 0, 0}, {-0.5f, 1, 0}, {-0.25f, 2, 0}}},
        {5, {{0.5f, 0, 0}, {0.0f, 0, 0}, {0.25f, 1, 0}, {-0.5f, 0, 0}, {-0.25f, 1, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        Crowd& crowd =
            MakeCrowd("Player", {0, 0, 0}, std::vector<Vector3>(static_cast<size_t>(c.count), Vector3(3.0f)));
        Frame();
        PyramidFormation::MakePyramid(crowd.Humans(), {0, 0, 0}, -0.5f, 1.0f);
        for (size_t i = 0; i < c.expected.size(); ++i) {
            const Vector3 p = crowd.Humans()[i]->GetTransform().GetPosition();
            EXPECT_NEAR(p.x, c.expected[i].x, 1e-5f) << "member " << i;
            EXPECT_NEAR(p.y, c.expected[i].y, 1e-5f) << "member " << i;
        }
        Engine::Object::DestroyImmediate(&crowd.GetGameObject());
    }
}

TEST_F(PyramidFormationTest, TheLongPyramidPutsItsShortTopRowOnTheApexAsAColumn) {
    // Rows of 1, 2, 3 from the bottom and a short fourth of 2: flipped to 3, 2, 1 (heights 0, 1,
    // 2), the short row stands above the apex at heights 3 and 4.
    Crowd& crowd = MakeCrowd("Player", {0, 0, 0}, std::vector<Vector3>(8, Vector3(5.0f)));
    Frame();
    PyramidFormation::MakeLongPyramid(crowd.Humans(), {0, 0, 0}, 0.4f, 1.0f, 1, 1);
    const auto at = [&](int i) {
        return crowd.Humans()[static_cast<size_t>(i)]->GetTransform().GetPosition();
    };
    EXPECT_NEAR(at(0).y, 2.0f, 1e-5f); // the single row on top
    EXPECT_NEAR(at(0).x, 0.0f, 1e-5f);
    EXPECT_NEAR(at(1).y, 1.0f, 1e-5f);
    EXPECT_NEAR(at(1).x, -0.2f, 1e-5f);
    EXPECT_NEAR(at(3).y, 0.0f, 1e-5f); // the row of three at the bottom, centred
    EXPECT_NEAR(at(3).x, -0.4f, 1e-5f);
    EXPECT_NEAR(at(5).x, 0.4f, 1e-5f);
    EXPECT_NEAR(at(6).y, 3.0f, 1e-5f);
    EXPECT_NEAR(at(7).y, 4.0f, 1e-5f);
    EXPECT_NEAR(at(7).x, 0.0f, 1e-5f);
}

TEST_F(PyramidFormationTest, TheVerticalLineIsTwoWideAndCentred) {
    Crowd& crowd = MakeCrowd("Player", {0, 0, 0}, std::vector<Vector3>(5, Vector3(5.0f)));
    Frame();
    const Vector3 last =
        PyramidFormation::MakeVerticalLine(crowd.Humans(), {1.0f, 0.0f, 2.0f}, 1.0f, 0.5f, 2);
    EXPECT_EQ(crowd.Humans()[0]->GetTransform().GetPosition(), Vector3(0.75f, 0.0f, 2.0f));
    EXPECT_EQ(crowd.Humans()[3]->GetTransform().GetPosition(), Vector3(1.25f, 1.0f, 2.0f));
    EXPECT_EQ(last, Vector3(0.75f, 2.0f, 2.0f));
}

// No members (or no width): a warning and nothing placed, instead of reading the last of none or
// dividing by zero.
TEST_F(PyramidFormationTest, AVerticalLineOfNoMembersOrNoWidthIsLoggedAndPlacesNothingOrOnePerRow) {
    Engine::LogCapture log;
    const Vector3 spawner(1.0f, 0.0f, 2.0f);
    EXPECT_EQ(PyramidFormation::MakeVerticalLine({}, spawner, 1.0f, 0.5f, 2), spawner);
    EXPECT_EQ(log.Count("a vertical line of no members"), 1) << log.Text();

    Crowd& crowd = MakeCrowd("Player", {0, 0, 0}, std::vector<Vector3>(3, Vector3(5.0f)));
    Frame();
    const Vector3 last = PyramidFormation::MakeVerticalLine(crowd.Humans(), spawner, 1.0f, 0.5f, 0);
    EXPECT_EQ(log.Count("a vertical line of 0 per row; using 1"), 1) << log.Text();
    EXPECT_EQ(last, Vector3(1.0f, 2.0f, 2.0f));
}

} // namespace
} // namespace Tavrel::Testing
