/*
 * Checks the contact solver from outside: each test builds balls, boxes and ground with the
 * fixture's builders, runs frames of one 0.02 s step, then judges the positions and velocities
 * left behind. Three demands are covered: a resting pile stays at rest, a fast ball never ends a
 * step beyond a thin box, and a crowd driven to one point packs tightly with little overlap. The
 * limits are tolerances, so they leave room for small solver error.
 */
#include "PhysicsFixture.h"

#include <algorithm>
#include <cmath>
#include <string>

using Engine::Rigidbody;
using Engine::Vector3;

namespace {

class ContactSolverTest : public TestSupport::PhysicsFixture {};

// Sums ½mv² over linear motion only. Nothing is missed for spin, because Ball freezes rotation.
float KineticEnergy(const std::vector<Rigidbody*>& bodies) {
    float energy = 0.0f;
    for (const Rigidbody* body : bodies) {
        const Vector3 v = body->GetVelocity();
        energy += 0.5f * body->GetMass() * glm::dot(v, v);
    }
    return energy;
}

TEST_F(ContactSolverTest, PileOfFiftySpheresNeitherCreepsNorGainsEnergy) {
    Ground();
    // A square pyramid of touching balls: 5 × 5, 4 × 4 and 3 × 3, each layer in the pockets below.
    std::vector<Rigidbody*> pile;
    const float radius = 0.25f;
    // A ball in a pocket lies √2·r sideways from each of the four balls below and must be 2r from
    // their centres, so it sits √(4r² − 2r²) = √2·r higher, about 0.354 here.
    const float rise = std::sqrt(2.0f) * radius;
    for (int layer = 0; layer < 3; ++layer) {
        const int side = 5 - layer;
        for (int i = 0; i < side * side; ++i) {
            // Centres each layer on the origin: side 5 gives x from -1 to 1, side 4 gives -0.75 to
            // 0.75, which puts its balls over the pockets.
            const float x =
                (static_cast<float>(i % side) - 0.5f * static_cast<float>(side - 1)) * 2.0f * radius;
            const float z =
                (static_cast<float>(i / side) - 0.5f * static_cast<float>(side - 1)) * 2.0f * radius;
            pile.push_back(&Ball("Ball", {x, radius + rise * static_cast<float>(layer), z}, radius));
        }
    }
    ASSERT_EQ(pile.size(), 50u);
    Steps(50); // settle for a second
    std::vector<Vector3> settled;
    for (const Rigidbody* body : pile) {
        settled.push_back(body->GetPosition());
    }
    const float settledEnergy = KineticEnergy(pile);
    float mostEnergy = 0.0f;
    // 1500 steps are 30 seconds, long enough for a slow drift to add up.
    for (int step = 0; step < 1500; ++step) {
        Steps(1);
        mostEnergy = std::max(mostEnergy, KineticEnergy(pile));
    }
    float creep = 0.0f;
    for (size_t i = 0; i < pile.size(); ++i) {
        creep = std::max(creep, glm::length(pile[i]->GetPosition() - settled[i]));
    }
    EXPECT_LT(creep, 0.005f);
    // The 1e-6 floor keeps the limit above zero when the pile has settled to no motion at all.
    EXPECT_LT(mostEnergy, std::max(settledEnergy, 1e-6f) * 1.01f);
    EXPECT_LT(KineticEnergy(pile), 1e-6f);
    // Still a pyramid: the top layer stands where it was built.
    EXPECT_NEAR(pile.back()->GetPosition().y, radius + 2.0f * rise, 0.02f);
}

struct ShotCase {
    const char* name;
    float gap; // distance from the ball's surface to the tile when the step starts
    float thickness;
};

// The case's name in gtest's messages (instead of the bytes of the struct).
void PrintTo(const ShotCase& value, std::ostream* out) {
    *out << value.name;
}

class TunnellingTest : public ContactSolverTest, public testing::WithParamInterface<ShotCase> {};

TEST_P(TunnellingTest, FastBallsStopAtThinRoadTilesAndWalls) {
    const float radius = 0.2f;
    const ShotCase shot = GetParam();
    // Down onto a road tile whose top is y = 0.
    Ground(shot.thickness);
    // At 40 units/s a ball covers 0.8 per step, so the extra 0.8 is used up by the first step and
    // the second one starts at about the case's gap.
    Rigidbody& falling = Ball("Falling", {0.0f, radius + shot.gap + 0.8f, 0.0f}, radius);
    falling.SetVelocity({0.0f, -40.0f, 0.0f});
    // Sideways into a wall (x from 3 to 3 + thickness), no gravity.
    Box("Wall", {3.0f + 0.5f * shot.thickness, 1.0f, 0.0f}, {shot.thickness, 2.0f, 4.0f});
    Rigidbody& thrown = Ball("Thrown", {3.0f - radius - shot.gap - 0.8f, 1.0f, 0.0f}, radius, 0.0f, false);
    thrown.SetVelocity({40.0f, 0.0f, 0.0f});
    for (int step = 0; step < 25; ++step) {
        Steps(1);
        // Checked after every step, since a ball that slipped through would show only as a
        // position past the surface.
        ASSERT_GT(falling.GetPosition().y, radius - 0.05f) << "step " << step;
        ASSERT_LT(thrown.GetPosition().x, 3.0f - radius + 0.05f) << "step " << step;
    }
    EXPECT_NEAR(falling.GetPosition().y, radius, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Physics, TunnellingTest,
                         testing::Values(ShotCase{"Touching", 0.0f, 0.1f}, ShotCase{"NearGap", 0.13f, 0.1f},
                                         ShotCase{"MidGapThinnerTile", 0.41f, 0.05f},
                                         ShotCase{"FullStepGap", 0.79f, 0.1f},
                                         ShotCase{"PaperThinTile", 0.33f, 0.02f}),
                         [](const testing::TestParamInfo<ShotCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(ContactSolverTest, MembersPushedTogetherFormADenseBlobWithoutDeepOverlaps) {
    Ground(1.0f).SetSize({30.0f, 1.0f, 30.0f});
    std::vector<Rigidbody*> crowd;
    for (int i = 0; i < 100; ++i) {
        crowd.push_back(
            &Ball("Member",
                  {static_cast<float>(i % 10) * 0.6f - 2.7f, 0.25f, static_cast<float>(i / 10) * 0.6f - 2.7f},
                  0.25f, 3.5f));
    }
    for (int step = 0; step < 200; ++step) {
        for (Rigidbody* member : crowd) {
            // The anchor is the origin at ground level. Centres rest near y = 0.25, so the vector
            // keeps some length and normalize has no zero to divide by.
            const Vector3 toAnchor = -member->GetPosition();
            member->AddForce(glm::normalize(toAnchor) * 15.0f);
        }
        Steps(1);
    }
    float deepest = 0.0f;
    int touching = 0;
    for (size_t i = 0; i < crowd.size(); ++i) {
        for (size_t j = i + 1; j < crowd.size(); ++j) {
            const float gap = glm::length(crowd[i]->GetPosition() - crowd[j]->GetPosition()) - 0.5f;
            deepest = std::max(deepest, -gap);
            touching += gap < 0.01f ? 1 : 0;
        }
    }
    EXPECT_LT(deepest, 0.03f);
    // Each touching pair counts for two members, so an average above 3 neighbours needs more than
    // 150 pairs among the 100.
    EXPECT_GT(2.0f * static_cast<float>(touching) / static_cast<float>(crowd.size()), 3.0f);
}

} // namespace
