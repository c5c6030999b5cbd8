#pragma once
// Narrowphase: exact geometry between two placed shapes, and rays against one shape.
//
// Every pair of sphere, capsule and box gives one contact: the normal from the first shape to the
// second, the separation along it (negative when they overlap) and a point between the surfaces.
// One point is all the solver needs: bodies here respond to contacts with their linear motion only
// (see PhysicsWorld). Box–box separations of apart boxes are a lower bound (separating axis),
// which keeps speculative contacts conservative. Pure functions, any thread.
#include "engine/core/MathTypes.h"
#include "engine/physics/WorldShape.h"

namespace Engine {

class Narrowphase {
public:
    struct Contact {
        /// Unit normal pointing from the first shape toward the second.
        Vector3 normal{0.0f, 1.0f, 0.0f};
        /// Distance between the surfaces along the normal; negative is penetration depth.
        float separation = 0.0f;
        /// World point half-way between the two surfaces.
        Vector3 point{0.0f};
    };

    static Contact Collide(const WorldShape& a, const WorldShape& b);

    /// Distance along a unit `direction` to where the ray enters the shape, if within maxDistance.
    /// A ray that starts inside the shape does not hit it. `normal` is the surface normal there.
    static bool Raycast(const WorldShape& shape, const Vector3& origin, const Vector3& direction,
                        float maxDistance, float& distance, Vector3& normal);

    /// Parameter in [0, 1] of the point of segment a→b closest to p.
    static float ClosestOnSegment(const Vector3& p, const Vector3& a, const Vector3& b);
    /// Parameters s, t in [0, 1] of the closest points of segments p1→q1 and p2→q2.
    static void ClosestBetweenSegments(const Vector3& p1, const Vector3& q1, const Vector3& p2,
                                       const Vector3& q2, float& s, float& t);
};

} // namespace Engine
