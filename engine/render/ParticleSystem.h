#pragma once
// ParticleSystem: a CPU-simulated particle effect (kill bursts, confetti, coins). Its settings are
// the fields of ParticleSystemDef, set flat in templates; the component adds the live state.
//
// Rules callers can rely on:
// - The clock runs while the system plays: emission by `rateOverTime` spread evenly over time
//   and `bursts` at their times in each cycle of `duration`. A looping system starts a new cycle
//   at the end of each; a once system stops playing at the end of its cycle and its particles
//   live out their lifetimes. A particle born inside a frame has already aged by the rest of it.
// - It simulates in its own Update with the frame's game time (`useUnscaledTime`: real time), so
//   a LateUpdate reads and writes this frame's particles before they are drawn.
// - Every random draw goes through Engine::Random, so a seed replays an effect exactly.
// - `playOnAwake`: the system starts whenever its object becomes active (pools re-use effects).
//   Deactivating or disabling the system stops it and removes its particles.
// - Stop ends emission (live particles go on); Play after Stop starts from the beginning of a
//   cycle; Play while playing does nothing; Clear removes the particles and keeps playing.
// - IsAlive is false once the system has stopped and its last particle has died: an effect that
//   reports not alive is done and may be destroyed.
// - Copies (Instantiate) take the settings only and start empty.
// - Live particles keep their birth order; the particle array never grows past `maxParticles`
//   and does not allocate once the system has run.
// Enabled systems on active objects are listed for the renderer, which skips the systems drawn
// elsewhere (an interface graphic beside them draws them in its canvas). Main thread only.
#include "engine/core/Component.h"
#include "engine/render/Particle.h"
#include "engine/render/ParticleSystemDef.h"

#include <span>
#include <vector>

namespace Engine {

class ParticleSystem : public Component, public ParticleSystemDef {
public:
    ParticleSystem() = default;
    ParticleSystem(const ParticleSystem& other);
    ParticleSystem& operator=(const ParticleSystem&) = delete;
    ~ParticleSystem() override;

    /// The settings; assigning a def replaces them all (live particles are kept).
    ParticleSystemDef& Def() { return *this; }
    const ParticleSystemDef& Def() const { return *this; }

    void Play();
    /// Ends emission; the live particles live out their lifetimes.
    void Stop();
    /// Removes every live particle (the clock and emission go on).
    void Clear();
    /// Emits `count` particles now (whether playing or not), as a burst would.
    void Emit(int count);

    /// Playing: the clock runs and the system emits.
    bool IsPlaying() const { return _playing; }
    /// Playing or still showing particles.
    bool IsAlive() const { return _playing || !_particles.empty(); }
    int ParticleCount() const { return static_cast<int>(_particles.size()); }
    /// Seconds into the current cycle.
    float CycleTime() const { return _time; }

    /// Copies up to `out.size()` live particles, oldest first, into `out`; returns how many.
    int GetParticles(std::span<Particle> out) const;
    /// Writes `particles` over the live particles from index `offset` (clamped to the count);
    /// entries past the last live particle are added (up to maxParticles). Live particles outside
    /// the written range are kept. Particles written with remainingLifetime <= 0 are removed now.
    void SetParticles(std::span<const Particle> particles, int offset = 0);
    /// The live particles, read-only, for drawing (valid until the system next changes).
    std::span<const Particle> Particles() const { return _particles; }

    /// Set by a graphic that draws this system itself (in an interface canvas): the 3D particle
    /// renderer leaves it out. Not a setting: copies start drawn by the renderer.
    void SetDrawnElsewhere(bool elsewhere) { _drawnElsewhere = elsewhere; }
    bool IsDrawnElsewhere() const { return _drawnElsewhere; }

    /// Advances the system by `seconds` (Update does it with the frame's time).
    void Simulate(float seconds);

    /// A particle's colour and size now, with the over-lifetime settings applied.
    Color CurrentColor(const Particle& particle) const;
    float CurrentSize(const Particle& particle) const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    /// Enabled systems on active objects, in no particular order (the renderer reads it).
    static const std::vector<ParticleSystem*>& Enabled();

    static void Reflect(TypeBuilder<ParticleSystem>& type);

private:
    /// Emits what the cycle span [from, to) of this frame asks for; `ageAtFrom` is how long the
    /// frame has left after `from`. `closing` includes bursts at exactly `to`.
    void EmitSpan(float from, float to, float ageAtFrom, bool closing);
    void Spawn(float age);
    void RemoveDead();

    std::vector<Particle> _particles;
    float _time = 0.0f;
    float _emitCarry = 0.0f; // fraction of a particle owed by the rate
    bool _playing = false;
    bool _drawnElsewhere = false;
    int _listIndex = -1;
};

} // namespace Engine
