/*
 * Runs a particle system on the CPU: Update passes the frame time to Simulate, which moves and
 * ages the live particles, drops the dead ones and then emits for the same stretch of time.
 * EmitSpan finds what is due in a part of a cycle, and Spawn creates each particle already
 * advanced by the time since its birth, so emission does not clump at frame boundaries. _time is
 * the place in the cycle and _emitCarry the fraction of a particle still owed. Enabled systems
 * stand in a shared list, where _listIndex is -1 for those not on it.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/ArtLibrary.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace Engine {

namespace {

constexpr float GRAVITY = 9.81f;
// A cycle shorter than this is read as this long, so a bad duration in data cannot spin a frame.
constexpr float SHORTEST_CYCLE = 0.01f;
// Preallocation bound; a larger maxParticles still works, growing the array once.
constexpr int32_t RESERVE_LIMIT = 100000;

std::vector<ParticleSystem*>& EnabledList() {
    static std::vector<ParticleSystem*> list;
    return list;
}

} // namespace

// Copies only the component base and the settings; live particles, the clock and the list index
// are not carried over.
ParticleSystem::ParticleSystem(const ParticleSystem& other) : Component(other), ParticleSystemDef(other) {}

ParticleSystem::~ParticleSystem() {
    if (_listIndex >= 0) {
        OnDisable();
    }
}

// Does nothing while playing. After Stop it begins a new cycle at 0 instead of resuming, and drops
// the fraction owed from the earlier run.
void ParticleSystem::Play() {
    if (_playing) {
        return;
    }
    _playing = true;
    _time = 0.0f;
    _emitCarry = 0.0f;
}

// Ends emission only: live particles go on moving in Simulate until their lifetime runs out.
void ParticleSystem::Stop() {
    _playing = false;
}

void ParticleSystem::Clear() {
    _particles.clear();
}

// Works whether or not the system is playing; Spawn drops whatever exceeds maxParticles.
void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) {
        Spawn(0.0f);
    }
}

int ParticleSystem::GetParticles(std::span<Particle> out) const {
    const size_t count = std::min(out.size(), _particles.size());
    std::copy_n(_particles.begin(), count, out.begin());
    return static_cast<int>(count);
}

void ParticleSystem::SetParticles(std::span<const Particle> particles, int offset) {
    // An offset past the end is pulled back to it, so no gap can arise. With 5 live, maxParticles
    // 6, offset 4 and 3 given, the first replaces index 4, the second is appended and the third is
    // dropped.
    const size_t start = std::min(static_cast<size_t>(std::max(offset, 0)), _particles.size());
    const size_t limit = static_cast<size_t>(std::max(maxParticles, 0));
    for (size_t i = 0; i < particles.size(); ++i) {
        const size_t at = start + i;
        if (at < _particles.size()) {
            _particles[at] = particles[i];
        } else if (at < limit) {
            _particles.push_back(particles[i]);
        }
    }
    RemoveDead();
}

void ParticleSystem::Simulate(float seconds) {
    // Written as a negation so that NaN is turned away too.
    if (!(seconds > 0.0f) || !std::isfinite(seconds)) {
        return;
    }
    const Transform& transform = GetTransform();
    const Vector3 worldGravity(0.0f, -GRAVITY * gravityModifier, 0.0f);
    const Vector3 gravity = simulationSpace == ParticleSimulationSpace::Local
                                ? transform.InverseTransformDirection(worldGravity)
                                : worldGravity;
    // Stays above 0 and at most 1, so even a long step slows a particle without reversing it: drag
    // 2 over 0.5 s keeps half the velocity.
    const float keep = drag > 0.0f ? 1.0f / (1.0f + drag * seconds) : 1.0f;
    for (Particle& particle : _particles) {
        particle.remainingLifetime -= seconds;
        particle.velocity = (particle.velocity + gravity * seconds) * keep;
        particle.position += particle.velocity * seconds;
        particle.rotation += particle.rotationSpeed * seconds;
    }
    // Done before emission so that the dead free their places under maxParticles. New particles
    // come after the loop above and are not advanced twice.
    RemoveDead();

    // Emission over the frame, cycle by cycle: `left` is the part of the frame not yet emitted.
    const float cycle = std::max(duration, SHORTEST_CYCLE);
    float left = seconds;
    // With a cycle of 1 s, _time 0.9 and a frame of 0.3 s, the first pass emits from 0.9 to 1 and
    // the second from 0 to 0.2. `left` is also the age, at the frame's end, of a particle born
    // where the span starts: 0.3, then 0.2.
    while (_playing && left > 0.0f) {
        const float cycleLeft = cycle - _time;
        if (left < cycleLeft) {
            EmitSpan(_time, _time + left, left, false);
            _time += left;
            break;
        }
        EmitSpan(_time, cycle, left, true);
        left -= cycleLeft;
        if (looping) {
            _time = 0.0f;
        } else {
            _time = cycle;
            _playing = false;
        }
    }
}

void ParticleSystem::EmitSpan(float from, float to, float ageAtFrom, bool closing) {
    for (const ParticleBurst& burst : bursts) {
        // The end is left out so that a burst on the border of two frames fires once, in the later
        // one. The span that closes a cycle includes it, or a burst at exactly the duration would
        // never fire.
        if (burst.time >= from && (burst.time < to || (closing && burst.time <= to))) {
            const float age = ageAtFrom - (burst.time - from);
            for (int32_t i = 0; i < burst.count; ++i) {
                Spawn(age);
            }
        }
    }
    if (rateOverTime > 0.0f) {
        // Particle j of this span is due when the owed amount reaches a whole j.
        const float owedBefore = _emitCarry;
        _emitCarry += rateOverTime * (to - from);
        // With 0.7 owed, a rate of 10 and a span of 0.1 s, the total is 1.7: one particle is due,
        // (1 - 0.7) / 10 = 0.03 s into the span, and 0.7 is carried on.
        const int due = static_cast<int>(std::floor(_emitCarry));
        for (int j = 1; j <= due; ++j) {
            const float at = (static_cast<float>(j) - owedBefore) / rateOverTime;
            Spawn(ageAtFrom - std::clamp(at, 0.0f, to - from));
        }
        _emitCarry -= static_cast<float>(due);
    }
}

void ParticleSystem::Spawn(float age) {
    if (static_cast<int32_t>(_particles.size()) >= maxParticles) {
        return;
    }
    Vector3 position;
    Vector3 direction;
    shape.Pick(position, direction);
    Particle particle;
    const float speed = startSpeed.Pick();
    particle.startLifetime = startLifetime.Pick();
    particle.startSize = startSize.Pick();
    particle.rotation = startRotation.Pick();
    particle.rotationSpeed = rotationSpeed.Pick();
    particle.startColor = startColor.Pick();
    if (!(particle.startLifetime > 0.0f)) {
        return; // a lifetime of 0 (or a bad one) shows nothing
    }
    particle.remainingLifetime = particle.startLifetime - age;
    if (particle.remainingLifetime <= 0.0f) {
        return; // born and gone within the same frame
    }
    const Transform& transform = GetTransform();
    Vector3 gravity(0.0f, -GRAVITY * gravityModifier, 0.0f);
    if (simulationSpace == ParticleSimulationSpace::World) {
        position = transform.TransformPoint(position);
        direction = transform.TransformDirection(direction);
    } else {
        gravity = transform.InverseTransformDirection(gravity);
    }
    // The same step as in Simulate, taken once over the particle's age: velocity first, then
    // position from the new velocity.
    const float keep = drag > 0.0f ? 1.0f / (1.0f + drag * age) : 1.0f;
    particle.velocity = (direction * speed + gravity * age) * keep;
    particle.position = position + particle.velocity * age;
    particle.rotation += particle.rotationSpeed * age;
    _particles.push_back(particle);
}

void ParticleSystem::RemoveDead() {
    std::erase_if(_particles, [](const Particle& particle) { return particle.remainingLifetime <= 0.0f; });
}

Color ParticleSystem::CurrentColor(const Particle& particle) const {
    if (!colorOverLifetime) {
        return particle.startColor;
    }
    return particle.startColor * colorOverLifetime->Evaluate(particle.AgeFraction());
}

float ParticleSystem::CurrentSize(const Particle& particle) const {
    if (!sizeOverLifetime) {
        return particle.startSize;
    }
    return particle.startSize * sizeOverLifetime->Evaluate(particle.AgeFraction());
}

void ParticleSystem::OnEnable() {
    assert(_listIndex < 0);
    std::vector<ParticleSystem*>& list = EnabledList();
    _listIndex = static_cast<int>(list.size());
    list.push_back(this);
    _particles.reserve(static_cast<size_t>(std::clamp(maxParticles, 0, RESERVE_LIMIT)));
    // OnDisable clears _playing, so this starts a new run at each enable, not just the first.
    if (playOnAwake) {
        Play();
    }
}

// Unlike Stop, this discards the live particles as well. The list part swaps the last system into
// the freed slot; -1 is written last because that system may be this one.
void ParticleSystem::OnDisable() {
    _playing = false;
    _particles.clear();
    if (_listIndex < 0) {
        return;
    }
    std::vector<ParticleSystem*>& list = EnabledList();
    ParticleSystem* last = list.back();
    list[static_cast<size_t>(_listIndex)] = last;
    last->_listIndex = _listIndex;
    list.pop_back();
    _listIndex = -1;
}

void ParticleSystem::Update() {
    Simulate(useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

const std::vector<ParticleSystem*>& ParticleSystem::Enabled() {
    return EnabledList();
}

void ParticleSystem::Reflect(TypeBuilder<ParticleSystem>& type) {
    ParticleSystemDef::ReflectFields(type);
}

} // namespace Engine
