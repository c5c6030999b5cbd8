#pragma once
// BenchSession: what the whole-frame benchmarks of the game's own scenes share: a headless game
// session on the game's data, its physics step timed into `physicsMs` (the caller resets and reads
// it per run), and a fresh preference store in a temporary directory of the benchmark's name,
// closed and removed again when the session goes.
#include "GameSession.h"
#include "engine/core/Prefs.h"

#include <chrono>
#include <filesystem>
#include <string>

using BenchClock = std::chrono::steady_clock;

inline double Milliseconds(BenchClock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

class BenchSession {
public:
    explicit BenchSession(const std::string& name)
        : game({VORNLY_DATA_DIR, VORNLY_GENERATED_ART_DIR}),
          _save(std::filesystem::temp_directory_path() / ("vornly-" + name)) {
        game.loop.SetPhysicsHook([this](float step) {
            const BenchClock::time_point start = BenchClock::now();
            game.physics.Step(step);
            physicsMs += Milliseconds(BenchClock::now() - start);
        });
        std::filesystem::remove_all(_save);
        Engine::Prefs::Open(_save);
    }
    ~BenchSession() {
        Engine::Prefs::Close();
        std::filesystem::remove_all(_save);
    }
    BenchSession(const BenchSession&) = delete;
    BenchSession& operator=(const BenchSession&) = delete;

    GameSession game;
    double physicsMs = 0.0;

private:
    std::filesystem::path _save;
};
