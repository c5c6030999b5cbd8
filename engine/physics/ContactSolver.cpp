#include "engine/physics/ContactSolver.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#if defined(__SSE__)
#include <xmmintrin.h>
#elif defined(__ARM_NEON)
#include <arm_neon.h>
#endif

namespace Engine {

// GCC and Clang vector extension: four floats in one register (SSE on x86, NEON on ARM).
typedef float Lane __attribute__((vector_size(16)));
typedef int32_t LaneMask __attribute__((vector_size(16)));

namespace {

constexpr int LANES = ContactSolver::LANES;

[[gnu::always_inline]] inline Lane Splat(float value) {
    return Lane{value, value, value, value};
}

[[gnu::always_inline]] inline Lane Select(LaneMask mask, Lane yes, Lane no) {
    return reinterpret_cast<Lane>((mask & reinterpret_cast<LaneMask>(yes)) |
                                  (~mask & reinterpret_cast<LaneMask>(no)));
}

[[gnu::always_inline]] inline Lane Max(Lane a, Lane b) {
    return Select(a > b, a, b);
}

[[gnu::always_inline]] inline bool Any(LaneMask mask) {
#if defined(__SSE__)
    return _mm_movemask_ps(reinterpret_cast<__m128>(mask)) != 0;
#else
    return (mask[0] | mask[1] | mask[2] | mask[3]) != 0;
#endif
}

[[gnu::always_inline]] inline Lane Sqrt(Lane x) {
#if defined(__SSE__)
    return reinterpret_cast<Lane>(_mm_sqrt_ps(reinterpret_cast<__m128>(x)));
#elif defined(__ARM_NEON) && defined(__aarch64__)
    return vsqrtq_f32(x);
#else
    for (int k = 0; k < LANES; ++k) {
        x[k] = std::sqrt(x[k]);
    }
    return x;
#endif
}

struct Softness {
    float biasRate = 0.0f;
    float massScale = 1.0f;
    float impulseScale = 0.0f;
};

// A contact as a damped spring of the given frequency (Box2D v3's soft step, "b2MakeSoft").
Softness MakeSoft(float hertz, float zeta, float h) {
    if (hertz <= 0.0f) {
        return {};
    }
    const float omega = 2.0f * 3.14159265358979f * hertz;
    const float a1 = 2.0f * zeta + h * omega;
    const float a2 = h * omega * a1;
    const float a3 = 1.0f / (1.0f + a2);
    return {omega / a1, a2 * a3, a3};
}

float SafeInverse(float value) {
    return value > 0.0f ? 1.0f / value : 0.0f;
}

} // namespace

struct ContactSolver::Batch {
    // Every field is written when the batch is opened: no zeroing on construction.
    Batch() {}

    // Body of each side; static sides (and padding) use the sink, a body that stays at rest, so
    // that body 0 is not one memory location every ground contact reads and writes in turn.
    int32_t bodyA[LANES];
    int32_t bodyB[LANES];
    // Index of the batch's per-axis inverse masses, or -1 when every side of every lane is free on
    // all axes (the usual case): then one inverse mass per side says it all, and the tangential
    // mass is the normal one.
    int32_t anisotropic;
    Lane nx, ny, nz;
    Lane separation;
    Lane normalMass;
    Lane friction;
    Lane inverseMassA, inverseMassB; // the x axis' when anisotropic
    LaneMask rigid;                  // all ones where a side is static or kinematic
    Lane normalImpulse;
    Lane frictionX, frictionY, frictionZ;
};

struct ContactSolver::AxisMasses {
    Lane ax, ay, az, bx, by, bz;
};

namespace {

using AxisMasses = ContactSolver::AxisMasses;

[[gnu::always_inline]] inline AxisMasses MassesOf(const ContactSolver::Batch& c,
                                                  const std::vector<AxisMasses>& axes) {
    if (c.anisotropic < 0) {
        return {c.inverseMassA, c.inverseMassA, c.inverseMassA,
                c.inverseMassB, c.inverseMassB, c.inverseMassB};
    }
    return axes[size_t(c.anisotropic)];
}

struct Gathered {
    Lane ax, ay, az, bx, by, bz;
};

// The impulse (px, py, pz) on the pair: body A takes it against the normal, body B along it.
[[gnu::always_inline]] inline void ApplyImpulse(Gathered& v, const AxisMasses& w, Lane px, Lane py, Lane pz) {
    v.ax -= w.ax * px;
    v.ay -= w.ay * py;
    v.az -= w.az * pz;
    v.bx += w.bx * px;
    v.by += w.by * py;
    v.bz += w.bz * pz;
}

[[gnu::always_inline]] inline Lane Load(const Vector4& value) {
    Lane lane;
    std::memcpy(&lane, &value, sizeof(lane));
    return lane;
}

[[gnu::always_inline]] inline void Store(Vector4& value, Lane lane) {
    std::memcpy(&value, &lane, sizeof(lane));
}

// Four bodies' (x, y, z, w) rows into one lane per axis.
[[gnu::always_inline]] inline void Transpose(Lane r0, Lane r1, Lane r2, Lane r3, Lane& x, Lane& y, Lane& z) {
    const Lane t0 = __builtin_shufflevector(r0, r1, 0, 4, 1, 5);
    const Lane t1 = __builtin_shufflevector(r2, r3, 0, 4, 1, 5);
    const Lane t2 = __builtin_shufflevector(r0, r1, 2, 6, 3, 7);
    const Lane t3 = __builtin_shufflevector(r2, r3, 2, 6, 3, 7);
    x = __builtin_shufflevector(t0, t1, 0, 1, 4, 5);
    y = __builtin_shufflevector(t0, t1, 2, 3, 6, 7);
    z = __builtin_shufflevector(t2, t3, 0, 1, 4, 5);
}

[[gnu::always_inline]] inline void Untranspose(Lane x, Lane y, Lane z, Lane rows[4]) {
    const Lane w = Lane{0.0f, 0.0f, 0.0f, 0.0f};
    const Lane u0 = __builtin_shufflevector(x, y, 0, 4, 1, 5);
    const Lane u1 = __builtin_shufflevector(z, w, 0, 4, 1, 5);
    const Lane u2 = __builtin_shufflevector(x, y, 2, 6, 3, 7);
    const Lane u3 = __builtin_shufflevector(z, w, 2, 6, 3, 7);
    rows[0] = __builtin_shufflevector(u0, u1, 0, 1, 4, 5);
    rows[1] = __builtin_shufflevector(u0, u1, 2, 3, 6, 7);
    rows[2] = __builtin_shufflevector(u2, u3, 0, 1, 4, 5);
    rows[3] = __builtin_shufflevector(u2, u3, 2, 3, 6, 7);
}

[[gnu::always_inline]] inline Gathered Gather(const std::vector<Vector4>& values,
                                              const ContactSolver::Batch& batch) {
    Gathered g;
    const Vector4* data = values.data();
    Transpose(Load(data[batch.bodyA[0]]), Load(data[batch.bodyA[1]]), Load(data[batch.bodyA[2]]),
              Load(data[batch.bodyA[3]]), g.ax, g.ay, g.az);
    Transpose(Load(data[batch.bodyB[0]]), Load(data[batch.bodyB[1]]), Load(data[batch.bodyB[2]]),
              Load(data[batch.bodyB[3]]), g.bx, g.by, g.bz);
    return g;
}

[[gnu::always_inline]] inline void Scatter(std::vector<Vector4>& values, const ContactSolver::Batch& batch,
                                           const Gathered& g) {
    Vector4* data = values.data();
    Lane rows[4];
    Untranspose(g.ax, g.ay, g.az, rows);
    for (int k = 0; k < LANES; ++k) {
        Store(data[batch.bodyA[k]], rows[k]);
    }
    Untranspose(g.bx, g.by, g.bz, rows);
    for (int k = 0; k < LANES; ++k) {
        Store(data[batch.bodyB[k]], rows[k]);
    }
}

void WarmStart(std::vector<Vector4>& velocity, std::vector<ContactSolver::Batch>& batches,
               const std::vector<AxisMasses>& axes, const std::vector<int32_t>& order) {
    for (const int32_t index : order) {
        ContactSolver::Batch& c = batches[size_t(index)];
        const AxisMasses w = MassesOf(c, axes);
        Gathered v = Gather(velocity, c);
        const Lane px = c.nx * c.normalImpulse + c.frictionX;
        const Lane py = c.ny * c.normalImpulse + c.frictionY;
        const Lane pz = c.nz * c.normalImpulse + c.frictionZ;
        ApplyImpulse(v, w, px, py, pz);
        Scatter(velocity, c, v);
    }
}

void SolveBatches(std::vector<Vector4>& velocity, const std::vector<Vector4>& displacement,
                  std::vector<ContactSolver::Batch>& batches, const std::vector<AxisMasses>& axes,
                  const std::vector<int32_t>& order, float inverseH, const Softness& soft,
                  const Softness& staticSoft, float maxPushout, bool useBias) {
    const Lane inverseHLane = Splat(inverseH);
    const Lane softBias = Splat(soft.biasRate);
    const Lane softMass = Splat(soft.massScale);
    const Lane softImpulse = Splat(soft.impulseScale);
    const Lane staticBias = Splat(staticSoft.biasRate);
    const Lane staticMass = Splat(staticSoft.massScale);
    const Lane staticImpulse = Splat(staticSoft.impulseScale);
    const Lane zero = Splat(0.0f);
    const Lane one = Splat(1.0f);
    const Lane pushout = Splat(-maxPushout);
    const Lane tiny = Splat(1e-30f);
    for (const int32_t index : order) {
        ContactSolver::Batch& c = batches[size_t(index)];
        const AxisMasses w = MassesOf(c, axes);
        Gathered v = Gather(velocity, c);
        const Gathered d = Gather(displacement, c);

        const Lane s = c.separation + c.nx * (d.bx - d.ax) + c.ny * (d.by - d.ay) + c.nz * (d.bz - d.az);
        const LaneMask speculative = s > zero;
        Lane bias;
        Lane massScale = one;
        Lane impulseScale = zero;
        if (useBias) {
            const Lane biasRate = Select(c.rigid, staticBias, softBias);
            bias = Select(speculative, s * inverseHLane, Max(biasRate * s, pushout));
            massScale = Select(speculative, one, Select(c.rigid, staticMass, softMass));
            impulseScale = Select(speculative, zero, Select(c.rigid, staticImpulse, softImpulse));
        } else {
            bias = Select(speculative, s * inverseHLane, zero); // speculative: close the gap, no further
        }
        const Lane rx = v.bx - v.ax;
        const Lane ry = v.by - v.ay;
        const Lane rz = v.bz - v.az;
        const Lane vn = c.nx * rx + c.ny * ry + c.nz * rz;
        const Lane accumulated = Max(
            c.normalImpulse - c.normalMass * massScale * (vn + bias) - impulseScale * c.normalImpulse, zero);
        const Lane normalChange = accumulated - c.normalImpulse;
        c.normalImpulse = accumulated;

        if (!useBias) {
            const Lane qx = c.nx * normalChange, qy = c.ny * normalChange, qz = c.nz * normalChange;
            ApplyImpulse(v, w, qx, qy, qz);
            Scatter(velocity, c, v);
            continue;
        }
        // Coulomb friction on the whole tangential slip at once (point bodies: one 2D impulse).
        // The slip is taken before this contact's normal impulse, which does not change it for
        // bodies free on every axis, so the normal and friction parts do not wait on each other.
        // Tangential effective mass per axis (axes frozen on both sides have none).
        Lane tangentX = c.normalMass;
        Lane tangentY = c.normalMass;
        Lane tangentZ = c.normalMass;
        if (c.anisotropic >= 0) {
            const Lane wx = w.ax + w.bx;
            const Lane wy = w.ay + w.by;
            const Lane wz = w.az + w.bz;
            tangentX = Select(wx > zero, one / wx, zero);
            tangentY = Select(wy > zero, one / wy, zero);
            tangentZ = Select(wz > zero, one / wz, zero);
        }
        Lane cx = -(rx - c.nx * vn) * tangentX;
        Lane cy = -(ry - c.ny * vn) * tangentY;
        Lane cz = -(rz - c.nz * vn) * tangentZ;
        const Lane cn = c.nx * cx + c.ny * cy + c.nz * cz;
        Lane tx = c.frictionX + cx - c.nx * cn;
        Lane ty = c.frictionY + cy - c.ny * cn;
        Lane tz = c.frictionZ + cz - c.nz * cn;
        const Lane lengthSq = tx * tx + ty * ty + tz * tz;
        const Lane maxFriction = c.friction * accumulated;
        const LaneMask slipping = lengthSq > maxFriction * maxFriction;
        if (Any(slipping)) {
            // Sliding: cut the friction back to the cone (resting crowds mostly stick).
            const Lane scale = Select(slipping, maxFriction / Sqrt(Max(lengthSq, tiny)), one);
            tx *= scale;
            ty *= scale;
            tz *= scale;
        }
        const Lane px = c.nx * normalChange + (tx - c.frictionX);
        const Lane py = c.ny * normalChange + (ty - c.frictionY);
        const Lane pz = c.nz * normalChange + (tz - c.frictionZ);
        c.frictionX = tx;
        c.frictionY = ty;
        c.frictionZ = tz;
        ApplyImpulse(v, w, px, py, pz);
        Scatter(velocity, c, v);
    }
}

} // namespace

ContactSolver::ContactSolver() = default;
ContactSolver::~ContactSolver() = default;

void ContactSolver::Begin(const std::vector<Body>& bodies) {
    _bodies = &bodies;
    _previous.swap(_current);
    _previousImpulses.swap(_impulses);
    _previousSink = _sink;
    _sink = static_cast<int32_t>(bodies.size());
    _current.clear();
    _bodyColours.assign(bodies.size(), 0);
    _axisMasses.clear();
    _count = 0;
    for (int colour = 0; colour < COLOURS; ++colour) {
        _colourBatches[colour].clear();
        _openBatch[colour] = -1;
        _openLanes[colour] = 0;
    }
}

int32_t ContactSolver::Add(const Contact& c) {
    const std::vector<Body>& bodies = *_bodies;
    const int32_t sink = static_cast<int32_t>(bodies.size());
    const Body& a = bodies[size_t(c.bodyA)];
    const Body& b = bodies[size_t(c.bodyB)];
    // Static and kinematic bodies are only read, so they never force a new colour.
    const uint64_t used =
        (a.dynamic ? _bodyColours[size_t(c.bodyA)] : 0) | (b.dynamic ? _bodyColours[size_t(c.bodyB)] : 0);
    const uint64_t free = ~used & ~(uint64_t{1} << (COLOURS - 1));
    // Past the colours, contacts that share bodies go to the last one, one per batch.
    const int colour = free != 0 ? std::countr_zero(free) : COLOURS - 1;
    const uint64_t bit = uint64_t{1} << colour;
    if (a.dynamic) {
        _bodyColours[size_t(c.bodyA)] |= bit;
    }
    if (b.dynamic) {
        _bodyColours[size_t(c.bodyB)] |= bit;
    }
    if (_openBatch[colour] < 0) {
        _openBatch[colour] = static_cast<int32_t>(_current.size());
        _openLanes[colour] = 0;
        _colourBatches[colour].push_back(_openBatch[colour]);
        Batch& fresh = _current.emplace_back();
        // Padding lanes: the sink on both sides, apart, nothing to push.
        for (int k = 0; k < LANES; ++k) {
            fresh.bodyA[k] = fresh.bodyB[k] = sink;
        }
        fresh.nx = fresh.nz = Splat(0.0f);
        fresh.ny = fresh.separation = Splat(1.0f);
        fresh.normalMass = fresh.friction = Splat(0.0f);
        fresh.inverseMassA = fresh.inverseMassB = Splat(0.0f);
        fresh.rigid = LaneMask{0, 0, 0, 0};
        fresh.anisotropic = -1;
        fresh.normalImpulse = fresh.frictionX = fresh.frictionY = fresh.frictionZ = Splat(0.0f);
    }
    const int32_t batchIndex = _openBatch[colour];
    const int k = _openLanes[colour]++;
    if (_openLanes[colour] == (colour == COLOURS - 1 ? 1 : LANES)) {
        _openBatch[colour] = -1;
    }
    ++_count;

    Batch& batch = _current[size_t(batchIndex)];
    batch.bodyA[k] = c.bodyA != 0 ? c.bodyA : sink;
    batch.bodyB[k] = c.bodyB != 0 ? c.bodyB : sink;
    batch.nx[k] = c.normal.x;
    batch.ny[k] = c.normal.y;
    batch.nz[k] = c.normal.z;
    batch.separation[k] = c.separation;
    const Vector3 w = a.inverseMass + b.inverseMass;
    batch.friction[k] = c.friction;
    // Free on every axis (the usual case): one mass for all directions.
    batch.normalMass[k] =
        w.x == w.y && w.x == w.z ? SafeInverse(w.x) : SafeInverse(glm::dot(c.normal, w * c.normal));
    batch.inverseMassA[k] = a.inverseMass.x;
    batch.inverseMassB[k] = b.inverseMass.x;
    const bool freeA = a.inverseMass.x == a.inverseMass.y && a.inverseMass.x == a.inverseMass.z;
    const bool freeB = b.inverseMass.x == b.inverseMass.y && b.inverseMass.x == b.inverseMass.z;
    if ((!freeA || !freeB) && batch.anisotropic < 0) {
        // The first frozen axis in this batch: the lanes so far are free on every axis.
        batch.anisotropic = static_cast<int32_t>(_axisMasses.size());
        _axisMasses.push_back({batch.inverseMassA, batch.inverseMassA, batch.inverseMassA, batch.inverseMassB,
                               batch.inverseMassB, batch.inverseMassB});
    }
    if (batch.anisotropic >= 0) {
        AxisMasses& axes = _axisMasses[size_t(batch.anisotropic)];
        axes.ax[k] = a.inverseMass.x;
        axes.ay[k] = a.inverseMass.y;
        axes.az[k] = a.inverseMass.z;
        axes.bx[k] = b.inverseMass.x;
        axes.by[k] = b.inverseMass.y;
        axes.bz[k] = b.inverseMass.z;
    }
    batch.rigid[k] = (!a.dynamic || !b.dynamic) ? -1 : 0;
    // The friction impulse kept from the last step lies in the old tangent plane.
    const Vector3 friction = c.frictionImpulse - c.normal * glm::dot(c.frictionImpulse, c.normal);
    batch.normalImpulse[k] = c.normalImpulse;
    batch.frictionX[k] = friction.x;
    batch.frictionY[k] = friction.y;
    batch.frictionZ[k] = friction.z;
    return batchIndex * LANES + k;
}

ContactSolver::Contact ContactSolver::Read(int32_t handle, bool previousStep) const {
    const std::vector<Batch>& batches = previousStep ? _previous : _current;
    Contact c;
    if (handle < 0 || size_t(handle) / LANES >= batches.size()) {
        return c;
    }
    const Batch& batch = batches[size_t(handle) / LANES];
    const int k = handle % LANES;
    const int32_t sink = previousStep ? _previousSink : _sink;
    c.bodyA = batch.bodyA[k] == sink ? 0 : batch.bodyA[k];
    c.bodyB = batch.bodyB[k] == sink ? 0 : batch.bodyB[k];
    c.normal = Vector3(batch.nx[k], batch.ny[k], batch.nz[k]);
    c.separation = batch.separation[k];
    c.friction = batch.friction[k];
    c.normalImpulse = batch.normalImpulse[k];
    c.frictionImpulse = Vector3(batch.frictionX[k], batch.frictionY[k], batch.frictionZ[k]);
    return c;
}

void ContactSolver::Solve(const Settings& settings, std::vector<Body>& bodies) {
    const int substeps = std::max(settings.substeps, 1);
    const float h = settings.dt / static_cast<float>(substeps);
    const float inverseH = 1.0f / h;
    // A spring stiffer than a quarter of the sub-step rate would ring.
    const float hertz = std::min(settings.contactHertz, 0.25f * inverseH);
    const Softness soft = MakeSoft(hertz, settings.dampingRatio, h);
    const Softness staticSoft = MakeSoft(2.0f * hertz, settings.dampingRatio, h);

    const size_t count = bodies.size();
    _velocity.resize(count + 1);
    _displacement.assign(count + 1, Vector4(0.0f));
    for (size_t i = 0; i < count; ++i) {
        _velocity[i] = Vector4(bodies[i].velocity, 0.0f);
    }
    _velocity[count] = Vector4(0.0f);

    // Colours in order; the batches of one colour touch disjoint bodies, so their order within
    // the colour does not matter.
    _beforeContacts.resize(count);
    for (int step = 0; step < substeps; ++step) {
        if (step == 0) {
            for (size_t i = 0; i < count; ++i) {
                const Body& body = bodies[i];
                if (body.dynamic) {
                    const Vector3 v = (Vector3(_velocity[i]) + body.acceleration * h) * body.damping;
                    _velocity[i] = Vector4(v, 0.0f);
                    _beforeContacts[i] = v;
                }
            }
            for (const std::vector<int32_t>& order : _colourBatches) {
                WarmStart(_velocity, _current, _axisMasses, order);
            }
        } else {
            // Warm start from the bodies: the impulses the contacts hold now are what they gave
            // each body during the last sub-step, so that change is given again, without a pass
            // over the contacts.
            for (size_t i = 0; i < count; ++i) {
                const Body& body = bodies[i];
                if (body.dynamic) {
                    const Vector3 v(_velocity[i]);
                    const Vector3 given = v - _beforeContacts[i];
                    const Vector3 before = (v + body.acceleration * h) * body.damping;
                    _beforeContacts[i] = before;
                    _velocity[i] = Vector4(before + given, 0.0f);
                }
            }
        }
        for (const std::vector<int32_t>& order : _colourBatches) {
            SolveBatches(_velocity, _displacement, _current, _axisMasses, order, inverseH, soft, staticSoft,
                         settings.maxPushoutSpeed, true);
        }
        for (size_t i = 0; i < count; ++i) {
            _displacement[i] += _velocity[i] * h;
        }
        for (const std::vector<int32_t>& order : _colourBatches) {
            SolveBatches(_velocity, _displacement, _current, _axisMasses, order, inverseH, soft, staticSoft,
                         settings.maxPushoutSpeed, false);
        }
    }

    for (size_t i = 0; i < count; ++i) {
        bodies[i].velocity = Vector3(_velocity[i]);
        bodies[i].displacement = Vector3(_displacement[i]);
    }
    // Separations at the end of the step, from the bodies' displacements, and the impulses in
    // compact form for the next step's warm start.
    _impulses.resize(_current.size() * LANES);
    _separations.resize(_current.size() * LANES);
    for (size_t b = 0; b < _current.size(); ++b) {
        Batch& c = _current[b];
        const Gathered d = Gather(_displacement, c);
        c.separation += c.nx * (d.bx - d.ax) + c.ny * (d.by - d.ay) + c.nz * (d.bz - d.az);
        std::memcpy(&_separations[b * LANES], &c.separation, sizeof(Lane));
        Lane rows[4];
        Untranspose(c.frictionX, c.frictionY, c.frictionZ, rows);
        for (int k = 0; k < LANES; ++k) {
            _impulses[b * LANES + size_t(k)] =
                Vector4(c.normalImpulse[k], rows[k][0], rows[k][1], rows[k][2]);
        }
    }
}

} // namespace Engine
