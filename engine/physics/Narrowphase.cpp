/*
 * Finds how two world-space shapes touch, and where a ray first enters a shape. Collide picks a
 * routine by the pair of types and reduces round shapes to spheres: a capsule becomes a sphere at
 * the segment point closest to the other shape, so most pairs end in SphereSphere or SphereBox,
 * while two boxes get a separating-axis test. Every pair yields one contact, with the normal from
 * the first shape toward the second and a separation that is negative on overlap. Raycast works on
 * each shape directly and shares the segment and box-frame helpers. Nothing is kept between calls.
 */
#include "engine/physics/Narrowphase.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine {
namespace {

// Mostly compared with squared lengths, where it amounts to a distance of about 3.2e-5 units.
constexpr float EPSILON = 1e-9f;
// A fallback normal for coincident centres: up, so that a body dropped exactly onto another is
// pushed upward rather than sideways.
constexpr Vector3 FALLBACK_NORMAL{0.0f, 1.0f, 0.0f};
// Golden-section steps on the capsule segment: the bracket shrinks to 0.618^24 ≈ 1e-5 of it.
constexpr int SEGMENT_SEARCH_STEPS = 24;

// The point lies midway between the two surfaces. With radii 1 and 1 and centres 1.5 apart,
// separation is -0.5 and the point is 1 - 0.25 = 0.75 from ca.
Narrowphase::Contact SphereSphere(const Vector3& ca, float ra, const Vector3& cb, float rb) {
    Narrowphase::Contact contact;
    const Vector3 delta = cb - ca;
    const float distanceSq = glm::dot(delta, delta);
    // Stays 0 for coincident centres, which gives the full overlap -(ra + rb) without dividing by
    // zero.
    float distance = 0.0f;
    if (distanceSq > EPSILON) {
        distance = std::sqrt(distanceSq);
        contact.normal = delta / distance;
    } else {
        contact.normal = FALLBACK_NORMAL;
    }
    contact.separation = distance - ra - rb;
    contact.point = ca + contact.normal * (ra + 0.5f * contact.separation);
    return contact;
}

// Plain dot products undo the box's rotation only because its axes are perpendicular and of unit
// length; FromBox relies on the same.
Vector3 ToBox(const WorldShape& box, const Vector3& point) {
    const Vector3 d = point - box.center;
    return {glm::dot(d, box.axes[0]), glm::dot(d, box.axes[1]), glm::dot(d, box.axes[2])};
}

Vector3 FromBox(const WorldShape& box, const Vector3& local) {
    return box.center + box.axes[0] * local.x + box.axes[1] * local.y + box.axes[2] * local.z;
}

// Sphere against box, normal from the sphere toward the box.
Narrowphase::Contact SphereBox(const Vector3& center, float radius, const WorldShape& box) {
    Narrowphase::Contact contact;
    const Vector3 local = ToBox(box, center);
    const Vector3& h = box.halfExtents;
    // The clamped point is the box point closest to the centre. A centre inside is left unchanged,
    // so diff is zero and the face search below takes over.
    const Vector3 clamped = glm::clamp(local, -h, h);
    const Vector3 diff = local - clamped;
    const float distanceSq = glm::dot(diff, diff);
    if (distanceSq > EPSILON) {
        const float distance = std::sqrt(distanceSq);
        const Vector3 outward = diff / distance; // box → sphere, box frame
        const Vector3 worldOutward =
            box.axes[0] * outward.x + box.axes[1] * outward.y + box.axes[2] * outward.z;
        contact.normal = -worldOutward;
        contact.separation = distance - radius;
        contact.point = FromBox(box, clamped) + worldOutward * (0.5f * contact.separation);
        return contact;
    }
    // Centre inside: leave through the nearest face.
    int axis = 0;
    float depth = h.x - std::fabs(local.x);
    for (int i = 1; i < 3; ++i) {
        // Strict comparison: on equal depths the lower axis wins, so a centre at the middle of a
        // cube leaves along x.
        const float faceDepth = h[i] - std::fabs(local[i]);
        if (faceDepth < depth) {
            depth = faceDepth;
            axis = i;
        }
    }
    // Zero counts as positive, so the sign is never 0 and the normal never vanishes.
    const float sign = local[axis] >= 0.0f ? 1.0f : -1.0f;
    const Vector3 worldOutward = box.axes[axis] * sign;
    contact.normal = -worldOutward;
    // The sphere must travel to the face and then a radius further: half extent 1, local 0.8 and
    // radius 0.5 give -0.2 - 0.5 = -0.7. At the face itself this meets the outside formula, as
    // both give -radius.
    contact.separation = -depth - radius;
    Vector3 onFace = local;
    onFace[axis] = h[axis] * sign;
    contact.point = FromBox(box, onFace) + worldOutward * (0.5f * contact.separation);
    return contact;
}

// Zero everywhere inside the box, so it cannot tell how deep a point is; CapsuleBox makes up for
// that with its end checks.
float SqDistanceToBox(const WorldShape& box, const Vector3& point) {
    const Vector3 local = ToBox(box, point);
    const Vector3 diff = local - glm::clamp(local, -box.halfExtents, box.halfExtents);
    return glm::dot(diff, diff);
}

// Capsule against box, normal from the capsule toward the box. The distance from a point moving
// along the segment to a box is convex, so a golden-section search finds its minimum; when the
// segment enters the box the deepest of the ends and that minimum decides.
Narrowphase::Contact CapsuleBox(const WorldShape& capsule, const WorldShape& box) {
    const Vector3 a = capsule.center - capsule.halfSegment;
    const Vector3 b = capsule.center + capsule.halfSegment;
    float lo = 0.0f;
    float hi = 1.0f;
    constexpr float GOLDEN = 0.6180339887f;
    // The probes sit at 0.382 and 0.618 of the bracket. Since 0.618 squared is 0.382, the probe
    // that survives a step lands where the smaller bracket needs one, and each step costs a single
    // new distance.
    float x1 = hi - GOLDEN * (hi - lo);
    float x2 = lo + GOLDEN * (hi - lo);
    float f1 = SqDistanceToBox(box, a + (b - a) * x1);
    float f2 = SqDistanceToBox(box, a + (b - a) * x2);
    for (int step = 0; step < SEGMENT_SEARCH_STEPS; ++step) {
        // The distance is convex, so the minimum cannot lie beyond the worse probe. Ties drop the
        // right part, which moves the search toward a where the distance is flat.
        if (f1 <= f2) {
            hi = x2;
            x2 = x1;
            f2 = f1;
            x1 = hi - GOLDEN * (hi - lo);
            f1 = SqDistanceToBox(box, a + (b - a) * x1);
        } else {
            lo = x1;
            x1 = x2;
            f1 = f2;
            x2 = lo + GOLDEN * (hi - lo);
            f2 = SqDistanceToBox(box, a + (b - a) * x2);
        }
    }
    const float best = 0.5f * (lo + hi);
    Narrowphase::Contact contact = SphereBox(a + (b - a) * best, capsule.radius, box);
    // SphereBox goes below -radius only when the centre is inside the box. The searched distance
    // is zero all along that stretch, so the point found need not be the deepest.
    if (contact.separation < -capsule.radius) {
        for (const Vector3& end : {a, b}) {
            const Narrowphase::Contact atEnd = SphereBox(end, capsule.radius, box);
            if (atEnd.separation < contact.separation) {
                contact = atEnd;
            }
        }
    }
    return contact;
}

// Half the length of the box's shadow on a unit axis. The absolute values pick the corner reaching
// furthest: half extents of 1 turned 45 degrees in a plane reach 0.707 + 0.707 = 1.414 along an
// axis of that plane.
float ProjectedRadius(const WorldShape& box, const Vector3& axis) {
    return box.halfExtents.x * std::fabs(glm::dot(box.axes[0], axis)) +
           box.halfExtents.y * std::fabs(glm::dot(box.axes[1], axis)) +
           box.halfExtents.z * std::fabs(glm::dot(box.axes[2], axis));
}

Vector3 ClampIntoBox(const WorldShape& box, const Vector3& point) {
    return FromBox(box, glm::clamp(ToBox(box, point), -box.halfExtents, box.halfExtents));
}

// Separating-axis test over the 15 axes of two boxes; the axis of largest separation wins.
Narrowphase::Contact BoxBox(const WorldShape& a, const WorldShape& b) {
    const Vector3 delta = b.center - a.center;
    float bestSeparation = -std::numeric_limits<float>::max();
    Vector3 bestAxis = FALLBACK_NORMAL;
    auto consider = [&](Vector3 axis) {
        const float lengthSq = glm::dot(axis, axis);
        if (lengthSq < 1e-8f) {
            return; // parallel edges: covered by the face axes
        }
        // Separations are compared between axes, so they must all be measured in units of length;
        // cross products of edges are shorter than 1 unless the edges are perpendicular.
        axis /= std::sqrt(lengthSq);
        float d = glm::dot(delta, axis);
        // Keeps the winning axis pointing from a toward b, as the contact normal requires.
        if (d < 0.0f) {
            axis = -axis;
            d = -d;
        }
        // Positive is a gap, negative an overlap, so the largest value is the shallowest way out.
        // Unit cubes offset by (0.9, 0.2, 0) give -0.1 on x, -0.8 on y and -1 on z: x wins.
        const float separation = d - ProjectedRadius(a, axis) - ProjectedRadius(b, axis);
        if (separation > bestSeparation) {
            bestSeparation = separation;
            bestAxis = axis;
        }
    };
    // Face axes go first, and as only a strictly larger separation replaces the best, they win
    // exact ties against the edge axes below.
    for (int i = 0; i < 3; ++i) {
        consider(a.axes[i]);
        consider(b.axes[i]);
    }
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            consider(glm::cross(a.axes[i], b.axes[j]));
        }
    }
    Narrowphase::Contact contact;
    contact.normal = bestAxis;
    contact.separation = bestSeparation;
    // Averages each centre clamped into the other box. For the cubes offset by (0.9, 0.2, 0),
    // (0.5, 0.2, 0) and (0.4, 0, 0) give (0.45, 0.1, 0), inside the overlap.
    contact.point = 0.5f * (ClampIntoBox(a, b.center) + ClampIntoBox(b, a.center));
    return contact;
}

// Swapping the shapes reverses the normal only; the separation and the midway point are the same
// from either side.
Narrowphase::Contact Flipped(Narrowphase::Contact contact) {
    contact.normal = -contact.normal;
    return contact;
}

// Solves t² + 2bt + c = 0, which assumes a unit direction. From 5 units away straight at a radius
// of 1: c = 24, b = -5, discriminant 1, t = 4. On a miss t is left as it was.
bool RaySphere(const Vector3& center, float radius, const Vector3& origin, const Vector3& direction,
               float& t) {
    const Vector3 m = origin - center;
    const float c = glm::dot(m, m) - radius * radius;
    if (c <= 0.0f) {
        return false; // starts inside
    }
    const float b = glm::dot(m, direction);
    // The origin is outside here, so a ray heading away from the centre cannot hit. With b at most
    // 0 and c positive, the smaller root below is never negative.
    if (b > 0.0f) {
        return false;
    }
    const float discriminant = b * b - c;
    if (discriminant < 0.0f) {
        return false;
    }
    t = -b - std::sqrt(discriminant);
    return true;
}

} // namespace

// Returns the fraction along the segment, 0 at a and 1 at b, not the point. A segment of almost no
// length gives 0, which avoids the division.
float Narrowphase::ClosestOnSegment(const Vector3& p, const Vector3& a, const Vector3& b) {
    const Vector3 ab = b - a;
    const float lengthSq = glm::dot(ab, ab);
    if (lengthSq < EPSILON) {
        return 0.0f;
    }
    return std::clamp(glm::dot(p - a, ab) / lengthSq, 0.0f, 1.0f);
}

void Narrowphase::ClosestBetweenSegments(const Vector3& p1, const Vector3& q1, const Vector3& p2,
                                         const Vector3& q2, float& s, float& t) {
    // Real-Time Collision Detection, 5.1.9.
    const Vector3 d1 = q1 - p1;
    const Vector3 d2 = q2 - p2;
    const Vector3 r = p1 - p2;
    const float a = glm::dot(d1, d1);
    const float e = glm::dot(d2, d2);
    const float f = glm::dot(d2, r);
    if (a <= EPSILON && e <= EPSILON) {
        s = t = 0.0f;
        return;
    }
    // The first segment is a point here, so p1 is projected onto the second; the e test further
    // down is the mirror case.
    if (a <= EPSILON) {
        s = 0.0f;
        t = std::clamp(f / e, 0.0f, 1.0f);
        return;
    }
    const float c = glm::dot(d1, r);
    if (e <= EPSILON) {
        t = 0.0f;
        s = std::clamp(-c / a, 0.0f, 1.0f);
        return;
    }
    const float b = glm::dot(d1, d2);
    // This is a · e times the squared sine of the angle between the segments, near zero when they
    // are parallel. Any s may then serve as a start, so 0 is taken and the steps below correct it.
    const float denominator = a * e - b * b;
    s = denominator > EPSILON ? std::clamp((b * f - c * e) / denominator, 0.0f, 1.0f) : 0.0f;
    // The best t for this s on the endless second line. If it falls off an end, t is pinned there
    // and s is solved again for that end. Parallel segments from (0,0,0) to (2,0,0) and (1,1,0) to
    // (3,1,0) start with s = 0 and t = -0.5, and finish with t = 0 and s = 0.5.
    t = (b * s + f) / e;
    if (t < 0.0f) {
        t = 0.0f;
        s = std::clamp(-c / a, 0.0f, 1.0f);
    } else if (t > 1.0f) {
        t = 1.0f;
        s = std::clamp((b - c) / a, 0.0f, 1.0f);
    }
}

// Each mixed pair is written out in one order only; the other order swaps the arguments and flips
// the normal. The swapped call lands in a written-out case, so the recursion is one level deep.
Narrowphase::Contact Narrowphase::Collide(const WorldShape& a, const WorldShape& b) {
    switch (a.type) {
    case ShapeType::Sphere:
        switch (b.type) {
        case ShapeType::Sphere:
            return SphereSphere(a.center, a.radius, b.center, b.radius);
        case ShapeType::Capsule: {
            const Vector3 start = b.center - b.halfSegment;
            const Vector3 end = b.center + b.halfSegment;
            const Vector3 q = start + (end - start) * ClosestOnSegment(a.center, start, end);
            return SphereSphere(a.center, a.radius, q, b.radius);
        }
        case ShapeType::Box:
            return SphereBox(a.center, a.radius, b);
        }
        break;
    case ShapeType::Capsule:
        switch (b.type) {
        case ShapeType::Sphere:
            return Flipped(Collide(b, a));
        case ShapeType::Capsule: {
            const Vector3 p1 = a.center - a.halfSegment;
            const Vector3 q1 = a.center + a.halfSegment;
            const Vector3 p2 = b.center - b.halfSegment;
            const Vector3 q2 = b.center + b.halfSegment;
            float s = 0.0f;
            float t = 0.0f;
            ClosestBetweenSegments(p1, q1, p2, q2, s, t);
            return SphereSphere(p1 + (q1 - p1) * s, a.radius, p2 + (q2 - p2) * t, b.radius);
        }
        case ShapeType::Box:
            return CapsuleBox(a, b);
        }
        break;
    case ShapeType::Box:
        switch (b.type) {
        case ShapeType::Sphere:
        case ShapeType::Capsule:
            return Flipped(Collide(b, a));
        case ShapeType::Box:
            return BoxBox(a, b);
        }
        break;
    }
    return {};
}

// The direction must be of unit length for t to be a distance. The outputs are written only on a
// hit, and a ray starting inside a shape does not hit it.
bool Narrowphase::Raycast(const WorldShape& shape, const Vector3& origin, const Vector3& direction,
                          float maxDistance, float& distance, Vector3& normal) {
    float t = 0.0f;
    switch (shape.type) {
    case ShapeType::Sphere:
        if (!RaySphere(shape.center, shape.radius, origin, direction, t) || t > maxDistance) {
            return false;
        }
        distance = t;
        normal = glm::normalize(origin + direction * t - shape.center);
        return true;
    case ShapeType::Capsule: {
        const Vector3 a = shape.center - shape.halfSegment;
        const Vector3 b = shape.center + shape.halfSegment;
        const Vector3 nearest = a + (b - a) * ClosestOnSegment(origin, a, b);
        // Must come before the tests below: from inside the cylinder part, a ray could otherwise
        // report a cap sphere's surface hidden within the capsule.
        if (glm::dot(origin - nearest, origin - nearest) <= shape.radius * shape.radius) {
            return false; // starts inside
        }
        float best = std::numeric_limits<float>::max();
        bool hit = false;
        // Side of the cylinder (Real-Time Collision Detection, 5.3.7).
        const Vector3 d = b - a;
        const Vector3 m = origin - a;
        const float dd = glm::dot(d, d);
        const float nd = glm::dot(direction, d);
        const float md = glm::dot(m, d);
        // Near zero when the ray runs along the axis. It can then enter only through a cap, so the
        // side test is skipped, as it is for a segment of no length.
        const float aq = dd - nd * nd;
        if (dd > EPSILON && std::fabs(aq) > EPSILON) {
            const float k = glm::dot(m, m) - shape.radius * shape.radius;
            const float c = dd * k - md * md;
            const float bq = dd * glm::dot(m, direction) - nd * md;
            const float discriminant = bq * bq - aq * c;
            if (discriminant >= 0.0f) {
                const float tc = (-bq - std::sqrt(discriminant)) / aq;
                // Position of the hit along the axis, scaled by dd: 0 at a, dd at b. Beyond that
                // range the endless cylinder was hit where the capsule has none, and the caps
                // decide.
                const float along = md + tc * nd;
                if (tc >= 0.0f && along >= 0.0f && along <= dd) {
                    best = tc;
                    hit = true;
                }
            }
        }
        for (const Vector3& cap : {a, b}) {
            // Taking the nearest hit also discards the hidden inner halves of the cap spheres,
            // since a ray reaches the side before them.
            if (RaySphere(cap, shape.radius, origin, direction, t) && t >= 0.0f && t < best) {
                best = t;
                hit = true;
            }
        }
        if (!hit || best > maxDistance) {
            return false;
        }
        distance = best;
        const Vector3 point = origin + direction * best;
        // The nearest axis point gives the right normal for side and caps alike, so there is no
        // need to remember which part was hit.
        const Vector3 axisPoint = a + (b - a) * ClosestOnSegment(point, a, b);
        normal = glm::normalize(point - axisPoint);
        return true;
    }
    case ShapeType::Box: {
        const Vector3 o = ToBox(shape, origin);
        const Vector3 dir{glm::dot(direction, shape.axes[0]), glm::dot(direction, shape.axes[1]),
                          glm::dot(direction, shape.axes[2])};
        const Vector3& h = shape.halfExtents;
        // Strict, so an origin exactly on a face passes, and a ray going inward from there hits at
        // distance 0.
        if (std::fabs(o.x) < h.x && std::fabs(o.y) < h.y && std::fabs(o.z) < h.z) {
            return false; // starts inside
        }
        float enter = -std::numeric_limits<float>::max();
        // Starting from maxDistance lets the final enter > leave test reject hits that are too far
        // as well as misses.
        float leave = maxDistance;
        int enterAxis = -1;
        float enterSign = 1.0f;
        for (int i = 0; i < 3; ++i) {
            // Avoids dividing by almost zero: such a ray stays between this pair of faces for its
            // whole length or never gets there.
            if (std::fabs(dir[i]) < EPSILON) {
                if (o[i] < -h[i] || o[i] > h[i]) {
                    return false; // parallel to this slab and outside it
                }
                continue;
            }
            float t1 = (-h[i] - o[i]) / dir[i];
            float t2 = (h[i] - o[i]) / dir[i];
            float sign = -1.0f; // entering through the negative face
            // A ray going down the axis meets the positive face first. With half extent 1, origin
            // 3 and direction -1, t1 = 4 and t2 = 2 are swapped, and the normal points to the
            // positive side.
            if (t1 > t2) {
                std::swap(t1, t2);
                sign = 1.0f;
            }
            // The ray is inside the box only once it has entered all three slabs, so the latest
            // entry gives both the distance and the face.
            if (t1 > enter) {
                enter = t1;
                enterAxis = i;
                enterSign = sign;
            }
            leave = std::min(leave, t2);
        }
        // No axis means a direction of nearly zero, a negative entry a box behind the origin, and
        // an entry after the exit a miss or a hit out of reach.
        if (enterAxis < 0 || enter < 0.0f || enter > leave) {
            return false;
        }
        distance = enter;
        normal = shape.axes[enterAxis] * enterSign;
        return true;
    }
    }
    return false;
}

} // namespace Engine
