#pragma once
// HazardScan: what the autoplay bot sees of the hazards on the track, as boxes from above for
// LaneChoice. At a level's start it walks the obstacles of every chunk (Chunk::Obsts) and keeps the
// colliders that take or stop members:
//   - a trigger with a KillerHuman on its object or an ancestor: a kill volume;
//   - a trigger under a Pit: the pit's mouth;
//   - a solid collider under a Wall, or any solid collider on layer "OBSTACLE": a wall.
// Plates, sensors and the tiles' own ground are left out. An acting hazard stands still until the
// crowd reaches its tile, too late to read its motion, so the obstacle's record also counts: the
// side its danger stands at on the tile's first half (`_inTypeSite`) and on its second half
// (`_outTypeSite`) is a Declared box (LEFT: the left half of the road, RIGHT: the right half,
// CENTER: its middle third; NULL, the whole width, tells no lane from another and is left out).
// Each frame (Boxes) it reads the kept
// colliders' world bounds; a collider that is disabled, on an inactive object or gone is skipped.
// A moving part is seen as the union of the boxes it covered over the last one to two sweep
// windows, so a spinning bar reads as the disc it sweeps and a slider as its run: steady enough
// that the lane choice does not flicker with the part's phase. Main thread only.
#include "LaneChoice.h"
#include "engine/core/Ref.h"
#include "engine/physics/Aabb.h"

#include <optional>
#include <vector>

namespace Engine {
class Collider;
}

namespace Tavrel {
class Chunk;
class Obstacle;
} // namespace Tavrel

class HazardScan {
public:
    /// Game seconds of one sweep window.
    static constexpr double SWEEP_SECONDS = 0.75;

    /// What `collider`, under `obstacle`, is to a crowd; nullopt when it takes no one.
    static std::optional<LaneHazard::Kind> KindOf(const Engine::Collider& collider,
                                                  const Tavrel::Obstacle& obstacle);

    /// Forgets every collider kept.
    void Clear();
    /// Keeps the hazard colliders of every obstacle of `chunks`.
    void Track(const std::vector<Engine::Ref<Tavrel::Chunk>>& chunks);
    /// Keeps the hazard colliders under `obstacle`.
    void TrackObstacle(const Tavrel::Obstacle& obstacle);

    /// The declared boxes, then the boxes of the live kept colliders at game time `now` (seconds),
    /// grown by their recent motion; valid until the next call.
    const std::vector<LaneHazard>& Boxes(double now);

private:
    struct Tracked {
        Engine::Ref<Engine::Collider> collider;
        LaneHazard::Kind kind = LaneHazard::Kind::Kill;
        bool seen = false;
        Engine::Aabb recent; // union over the current window
        Engine::Aabb older;  // union over the window before
    };

    std::vector<Tracked> _tracked;
    std::vector<LaneHazard> _declared;
    std::vector<LaneHazard> _boxes;
    double _windowStart = 0.0;
};
