/*
 * Moves a capsule by jumping to the wanted position and then pushing it out of the obstacles it
 * penetrates there. Move gathers candidates from the world's query grid, tests them with
 * Narrowphase and resolves the deepest contact in each pass, up to a fixed number of passes. The
 * transform is written once at the end, and the flags and velocity describe the resolved motion.
 * Without a registered collider the motion is applied unhindered.
 */
#include "engine/physics/CharacterController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Narrowphase.h"
#include "engine/physics/PhysicsWorld.h"

#include <cmath>

namespace Engine {
namespace {

// Push-outs per Move: one per obstacle met, enough for a corner of two walls and a floor.
constexpr int MAX_RESOLVE_PASSES = 4;
// A push-out this close to straight up means the controller stands on something.
constexpr float GROUND_NORMAL_Y = 0.7f;

} // namespace

CharacterController::CharacterController() : Collider(ShapeType::Capsule, Vector3(0.0f)) {
    // Marks this collider as a controller in the base class, which is how code holding a plain
    // Collider can tell.
    _controller = true;
}

void CharacterController::SetRadius(float radius) {
    if (!std::isfinite(radius) || radius < 0.0f) {
        Log::Error("CharacterController '{}': radius {} must be finite and >= 0", GetName(), radius);
        return;
    }
    _radius = radius;
    ShapeChanged();
}

void CharacterController::SetHeight(float height) {
    if (!std::isfinite(height) || height < 0.0f) {
        Log::Error("CharacterController '{}': height {} must be finite and >= 0", GetName(), height);
        return;
    }
    _height = height;
    ShapeChanged();
}

WorldShape CharacterController::PlaceShape(const Vector3& position, const Quaternion& rotation,
                                           const Vector3& scale) const {
    return CapsuleCollider::Place(GetCenter(), _radius, _height, CapsuleCollider::Axis::Y, position, rotation,
                                  scale);
}

uint8_t CharacterController::Move(const Vector3& motion) {
    if (!std::isfinite(motion.x) || !std::isfinite(motion.y) || !std::isfinite(motion.z)) {
        Log::Error("CharacterController '{}': refusing a non-finite motion", GetName());
        // The position, flags and velocity stay as the previous Move left them.
        return _flags;
    }
    Transform& transform = GetTransform();
    const Vector3 start = transform.GetPosition();
    Vector3 position = start + motion;
    _flags = NONE;
    if (PhysicsWorld* world = _world; world != nullptr && IsRegistered()) {
        const Quaternion rotation = transform.GetRotation();
        const Vector3 scale = transform.GetLossyScale();
        const uint32_t mask = world->Layers().CollisionMask(GetGameObject().GetLayer());
        for (int pass = 0; pass < MAX_RESOLVE_PASSES; ++pass) {
            // The shape is placed again in each pass, because the last push may have moved it out
            // of one obstacle and into another.
            const WorldShape shape = PlaceShape(position, rotation, scale);
            // Starting at zero means that a mere touch (separation 0) neither pushes nor sets a
            // flag.
            float deepest = 0.0f;
            Vector3 push(0.0f);
            for (const int32_t slot :
                 world->_queries.Candidates(shape.Bounds(), mask, QueryTriggerInteraction::Ignore)) {
                // The controller is itself a registered collider, so its own shape would otherwise
                // come up as an obstacle.
                if (world->_colliders[size_t(slot)] == this) {
                    continue;
                }
                const Narrowphase::Contact contact =
                    Narrowphase::Collide(shape, world->_shapes[size_t(slot)]);
                if (contact.separation < deepest) {
                    deepest = contact.separation;
                    // The contact normal is taken as pointing from the capsule towards the
                    // obstacle, so its negation leads out.
                    push = -contact.normal;
                }
            }
            if (deepest >= 0.0f) {
                break;
            }
            // A separation of -0.1 with an upward push raises the capsule by 0.1. Motion along the
            // surface is kept, which gives the sliding.
            position += push * -deepest;
            // Flags add up over the passes, so a floor and a wall give BELOW and SIDES together.
            // The limit of 0.7 puts slopes up to about 45 degrees under BELOW.
            _flags |= push.y > GROUND_NORMAL_Y ? BELOW : push.y < -GROUND_NORMAL_Y ? ABOVE : SIDES;
        }
    }
    transform.SetPosition(position);
    const float dt = Time::DeltaTime();
    // Measured after the push-outs, so walking straight into a wall gives about zero; a zero delta
    // time would otherwise divide by zero.
    _velocity = dt > 0.0f ? (position - start) / dt : Vector3(0.0f);
    return _flags;
}

} // namespace Engine
