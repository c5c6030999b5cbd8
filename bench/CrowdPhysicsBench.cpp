// Crowd physics: our PhysicsWorld against Bullet 3.24 on the game's design case, in one run.
//
// N spheres (radius 0.25, mass 1) stand on a ground box as children of an anchor that runs
// forward at 12 units/s; every step each sphere is pushed by a force of 15 toward the anchor, as
// a crowd member pushes itself toward its crowd. Both worlds use 0.02 s steps, 500 steps, gravity
// and the same damping. In Bullet (single precision, btDiscreteDynamicsWorld, btDbvtBroadphase,
// the default sequential-impulse solver, angular factor 0, deactivation off) every body is shifted
// by the anchor's motion each step, which is what our transform sync does for children of a moving
// parent. Timed per step in both: moving the anchor, the forces and the step itself.
//
// Output: one JSON object per N with both mean step times, their ratio, contacts per sphere at the
// end (neighbours and ground within 0.01 of touching, to show the blob is dense in both; with the
// neighbours alone and the share of spheres resting on others, since one world may heap up where
// the other stays flat), and the mean and largest penetration, all measured by one routine over
// both worlds' final sphere centres; and our heap allocations per step once warm. Each N runs
// several times (--repeats, 5 by default) and the step times are the medians of those runs. A last
// object gives our step's growth from N = 500 to N = 5000, the ratio of those medians.
//
// Run by hand from a Release build: crowd_physics [--ours] [--repeats R] [N...] (--ours skips
// Bullet, for profiling our side alone). Results are recorded in docs/PERFORMANCE.md.
#include "AllocationCounter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/VectorMath.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

namespace {

using Engine::Vector3;

constexpr float RADIUS = 0.25f;
constexpr float MASS = 1.0f;
constexpr float DRAG = 3.5f;
constexpr float PUSH = 15.0f;
constexpr float ANCHOR_SPEED = 12.0f;
constexpr float DT = 0.02f;
constexpr int STEPS = 500;
constexpr int WARM_STEPS = 100;    // allocations are counted after these
constexpr int BLOCK_STEPS = 10;    // steps of one world before the other takes its turn
constexpr int DEFAULT_REPEATS = 5; // runs per N; the step times are their medians
constexpr float SPACING = 0.6f;    // start lattice
constexpr float TOUCH_GAP = 0.01f;
// Our friction coefficient (the collider default); Bullet multiplies the two bodies' values.
constexpr float FRICTION = 0.5f;
const Vector3 GROUND_HALF_EXTENTS{100.0f, 0.5f, 300.0f};
const Vector3 GROUND_CENTRE{0.0f, -0.5f, 250.0f};

using Clock = std::chrono::steady_clock;

Vector3 StartOffset(int index, int count) {
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    const float half = 0.5f * static_cast<float>(side - 1) * SPACING;
    return {static_cast<float>(index % side) * SPACING - half, RADIUS + 0.01f,
            static_cast<float>(index / side) * SPACING - half};
}

struct Geometry {
    double contactsPerSphere = 0.0;   // touching neighbours and ground, per sphere
    double neighboursPerSphere = 0.0; // touching neighbours alone
    double stackedFraction = 0.0;     // spheres resting on others rather than on the ground
    double meanPenetration = 0.0;
    double maxPenetration = 0.0;
};

// The one routine that judges both worlds, from the final sphere centres: a contact is a pair of
// spheres, or a sphere and the ground (top at y = 0), whose surfaces are within TOUCH_GAP; its
// penetration is the overlap (0 when apart). Reported: contacts per sphere, the mean penetration
// over the contacts and the largest.
Geometry Measure(const std::vector<Vector3>& centres) {
    Geometry geometry;
    double penetrationSum = 0.0;
    long contacts = 0;
    long neighbourPairs = 0;
    long stacked = 0;
    const size_t count = centres.size();
    auto touch = [&](double overlap) {
        const double penetration = std::max(0.0, overlap);
        penetrationSum += penetration;
        geometry.maxPenetration = std::max(geometry.maxPenetration, penetration);
        ++contacts;
    };
    for (size_t i = 0; i < count; ++i) {
        for (size_t j = i + 1; j < count; ++j) {
            const Vector3 d = centres[j] - centres[i];
            if (std::fabs(d.x) > 2.0f * RADIUS + TOUCH_GAP || std::fabs(d.z) > 2.0f * RADIUS + TOUCH_GAP) {
                continue;
            }
            const double distance = std::sqrt(static_cast<double>(glm::dot(d, d)));
            if (distance < 2.0 * RADIUS + TOUCH_GAP) {
                touch(2.0 * RADIUS - distance);
                ++neighbourPairs;
            }
        }
        const double height = static_cast<double>(centres[i].y) - RADIUS;
        if (height < TOUCH_GAP) {
            touch(-height);
        } else {
            ++stacked;
        }
    }
    if (count > 0) {
        const double spheres = static_cast<double>(count);
        geometry.neighboursPerSphere = 2.0 * static_cast<double>(neighbourPairs) / spheres;
        geometry.contactsPerSphere =
            (2.0 * static_cast<double>(neighbourPairs) + static_cast<double>(count - size_t(stacked))) /
            spheres;
        geometry.stackedFraction = static_cast<double>(stacked) / spheres;
    }
    geometry.meanPenetration = contacts > 0 ? penetrationSum / static_cast<double>(contacts) : 0.0;
    return geometry;
}

// Our world: members are children of the anchor; the transform sync carries them.
class OursScenario {
public:
    explicit OursScenario(int count) {
        auto& ground = Engine::GameObject::Create("Ground");
        ground.GetTransform().SetPosition(GROUND_CENTRE);
        ground.AddComponent<Engine::BoxCollider>(GROUND_HALF_EXTENTS * 2.0f);
        _anchor = &Engine::GameObject::Create("Anchor").GetTransform();
        Engine::RigidbodyDef def;
        def.mass = MASS;
        def.drag = DRAG;
        def.constraints = Engine::RigidbodyConstraints::FreezeRotation;
        _bodies.reserve(size_t(count));
        for (int i = 0; i < count; ++i) {
            auto& member = Engine::GameObject::Create("Member");
            member.GetTransform().SetParent(_anchor, false);
            member.GetTransform().SetLocalPosition(StartOffset(i, count));
            _bodies.push_back(&member.AddComponent<Engine::Rigidbody>(def));
            auto& sphere = member.AddComponent<Engine::SphereCollider>(RADIUS);
            sphere.SetFriction(FRICTION);
        }
    }

    void Step() {
        _anchor->SetPosition(_anchor->GetPosition() + Vector3(0.0f, 0.0f, ANCHOR_SPEED * DT));
        const Vector3 target = _anchor->GetPosition();
        for (Engine::Rigidbody* body : _bodies) {
            body->AddForce(Engine::VectorMath::Normalize(target - body->GetPosition()) * PUSH);
        }
        _physics.Step(DT);
    }

    std::vector<Vector3> Centres() const {
        std::vector<Vector3> centres;
        const Vector3 anchor = _anchor->GetPosition();
        for (const Engine::Rigidbody* body : _bodies) {
            centres.push_back(body->GetPosition() - anchor);
        }
        return centres;
    }

private:
    Engine::PhysicsWorld _physics; // the defaults the game runs with
    Engine::Transform* _anchor = nullptr;
    std::vector<Engine::Rigidbody*> _bodies;
};

// Bullet: every body is shifted by the anchor's motion each step.
class BulletScenario {
public:
    explicit BulletScenario(int count)
        : _dispatcher(&_configuration), _world(&_dispatcher, &_broadphase, &_solver, &_configuration),
          _groundShape(btVector3(GROUND_HALF_EXTENTS.x, GROUND_HALF_EXTENTS.y, GROUND_HALF_EXTENTS.z)),
          _sphere(RADIUS) {
        _world.setGravity(btVector3(0.0f, -9.81f, 0.0f));
        // Bullet's friction of a pair is the product of the two bodies' values.
        const float friction = std::sqrt(FRICTION);
        btRigidBody::btRigidBodyConstructionInfo groundInfo(0.0f, nullptr, &_groundShape);
        groundInfo.m_startWorldTransform.setIdentity();
        groundInfo.m_startWorldTransform.setOrigin(
            btVector3(GROUND_CENTRE.x, GROUND_CENTRE.y, GROUND_CENTRE.z));
        groundInfo.m_friction = friction;
        _ground = std::make_unique<btRigidBody>(groundInfo);
        _world.addRigidBody(_ground.get());

        // Bullet damps each step by v ← v · (1 − d)^dt; ours by v ← v / (1 + drag · dt). Equal when
        // (1 − d)^dt = 1 / (1 + drag · dt), i.e. d = 1 − (1 + drag · dt)^(−1/dt).
        const float damping = 1.0f - std::pow(1.0f + DRAG * DT, -1.0f / DT);
        btVector3 inertia(0.0f, 0.0f, 0.0f);
        _sphere.calculateLocalInertia(MASS, inertia);
        _bodies.reserve(size_t(count));
        for (int i = 0; i < count; ++i) {
            btRigidBody::btRigidBodyConstructionInfo info(MASS, nullptr, &_sphere, inertia);
            const Vector3 offset = StartOffset(i, count);
            info.m_startWorldTransform.setIdentity();
            info.m_startWorldTransform.setOrigin(btVector3(offset.x, offset.y, offset.z));
            info.m_linearDamping = damping;
            info.m_angularDamping = 0.0f;
            info.m_friction = friction;
            auto body = std::make_unique<btRigidBody>(info);
            body->setAngularFactor(0.0f);
            body->setActivationState(DISABLE_DEACTIVATION);
            _world.addRigidBody(body.get());
            _bodies.push_back(std::move(body));
        }
    }

    ~BulletScenario() {
        for (auto& body : _bodies) {
            _world.removeRigidBody(body.get());
        }
        _world.removeRigidBody(_ground.get());
    }

    void Step() {
        const btVector3 move(0.0f, 0.0f, ANCHOR_SPEED * DT);
        _anchor += move;
        for (auto& body : _bodies) {
            btTransform transform = body->getWorldTransform();
            transform.setOrigin(transform.getOrigin() + move);
            body->setWorldTransform(transform);
            body->setInterpolationWorldTransform(transform);
            const btVector3 toAnchor = _anchor - transform.getOrigin();
            const float length = toAnchor.length();
            if (length > 1e-5f) {
                body->applyCentralForce(toAnchor * (PUSH / length));
            }
        }
        _world.stepSimulation(DT, 1, DT);
    }

    std::vector<Vector3> Centres() const {
        std::vector<Vector3> centres;
        for (const auto& body : _bodies) {
            const btVector3 p = body->getWorldTransform().getOrigin() - _anchor;
            centres.emplace_back(p.x(), p.y(), p.z());
        }
        return centres;
    }

private:
    btDefaultCollisionConfiguration _configuration;
    btCollisionDispatcher _dispatcher;
    btDbvtBroadphase _broadphase;
    btSequentialImpulseConstraintSolver _solver;
    btDiscreteDynamicsWorld _world;
    btBoxShape _groundShape;
    btSphereShape _sphere;
    std::unique_ptr<btRigidBody> _ground;
    std::vector<std::unique_ptr<btRigidBody>> _bodies;
    btVector3 _anchor{0.0f, 0.0f, 0.0f};
};

template <typename Fn>
double Seconds(Fn&& fn) {
    const auto start = Clock::now();
    fn();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// One run of both worlds at one N: the mean step times and the final geometry.
struct Sample {
    double oursMs = 0.0;
    double bulletMs = 0.0;
    Geometry oursGeometry;
    Geometry bulletGeometry;
    double oursAllocationsPerStep = 0.0;
};

Sample RunOnce(int count, bool oursOnly) {
    // Both worlds run side by side in blocks of steps, so that a busy machine slows both alike
    // while each keeps its data in the caches for most of its steps.
    Engine::World world;
    OursScenario ours(count);
    std::unique_ptr<BulletScenario> bullet = oursOnly ? nullptr : std::make_unique<BulletScenario>(count);
    double oursSeconds = 0.0;
    double bulletSeconds = 0.0;
    uint64_t oursAllocations = 0;
    for (int block = 0; block < STEPS; block += BLOCK_STEPS) {
        for (int step = block; step < block + BLOCK_STEPS; ++step) {
            const uint64_t before = AllocationCounter::Count();
            oursSeconds += Seconds([&] { ours.Step(); });
            if (step >= WARM_STEPS) {
                oursAllocations += AllocationCounter::Count() - before;
            }
        }
        for (int step = block; bullet && step < block + BLOCK_STEPS; ++step) {
            bulletSeconds += Seconds([&] { bullet->Step(); });
        }
    }
    Sample sample;
    sample.oursMs = 1000.0 * oursSeconds / STEPS;
    sample.bulletMs = 1000.0 * bulletSeconds / STEPS;
    sample.oursGeometry = Measure(ours.Centres());
    sample.bulletGeometry = bullet ? Measure(bullet->Centres()) : Geometry{};
    sample.oursAllocationsPerStep =
        static_cast<double>(oursAllocations) / static_cast<double>(STEPS - WARM_STEPS);
    return sample;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : 0.5 * (values[middle - 1] + values[middle]);
}

} // namespace

int main(int argc, char** argv) {
    std::vector<int> counts;
    bool oursOnly = false;
    int repeats = DEFAULT_REPEATS;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument(argv[i]);
        if (argument == "--ours") {
            oursOnly = true;
        } else if (argument == "--repeats" && i + 1 < argc) {
            repeats = std::max(1, std::atoi(argv[++i]));
        } else {
            counts.push_back(std::atoi(argv[i]));
        }
    }
    if (counts.empty()) {
        counts = {250, 500, 1000, 2000, 5000};
    }
    double oursAt500 = 0.0;
    double oursAt5000 = 0.0;
    for (const int count : counts) {
        // The step times are the medians of the repeated runs; the geometry and the allocations
        // (the same in every run: the worlds are deterministic) are the last run's.
        std::vector<double> oursRuns;
        std::vector<double> bulletRuns;
        Sample sample;
        for (int run = 0; run < repeats; ++run) {
            sample = RunOnce(count, oursOnly);
            oursRuns.push_back(sample.oursMs);
            bulletRuns.push_back(sample.bulletMs);
        }
        const double oursMs = Median(oursRuns);
        const double bulletMs = Median(bulletRuns);
        std::printf(
            "{\"n\": %d, \"runs\": %d, \"ours_step_ms\": %.4f, \"bullet_step_ms\": %.4f, \"speedup\": %.2f, "
            "\"ours_contacts_per_sphere\": %.2f, \"bullet_contacts_per_sphere\": %.2f, "
            "\"ours_neighbours_per_sphere\": %.2f, \"bullet_neighbours_per_sphere\": %.2f, "
            "\"ours_stacked_fraction\": %.3f, \"bullet_stacked_fraction\": %.3f, "
            "\"ours_mean_penetration\": %.5f, \"bullet_mean_penetration\": %.5f, "
            "\"ours_max_penetration\": %.5f, \"bullet_max_penetration\": %.5f, "
            "\"ours_allocations_per_step\": %.2f}\n",
            count, repeats, oursMs, bulletMs, oursOnly ? 0.0 : bulletMs / oursMs,
            sample.oursGeometry.contactsPerSphere, sample.bulletGeometry.contactsPerSphere,
            sample.oursGeometry.neighboursPerSphere, sample.bulletGeometry.neighboursPerSphere,
            sample.oursGeometry.stackedFraction, sample.bulletGeometry.stackedFraction,
            sample.oursGeometry.meanPenetration, sample.bulletGeometry.meanPenetration,
            sample.oursGeometry.maxPenetration, sample.bulletGeometry.maxPenetration,
            sample.oursAllocationsPerStep);
        std::fflush(stdout);
        if (count == 500) {
            oursAt500 = oursMs;
        }
        if (count == 5000) {
            oursAt5000 = oursMs;
        }
    }
    if (oursAt500 > 0.0 && oursAt5000 > 0.0) {
        std::printf("{\"growth_500_to_5000\": %.2f, \"runs\": %d}\n", oursAt5000 / oursAt500, repeats);
    }
    return 0;
}
