#pragma once
// HazardsDemo: the script of the hazards-demo scene, a gallery of every hazard on one track with a
// crowd steered by no one at the controls.
//
// Building (Awake, or Build): under `_track` (the track root, which carries the HazardLosses
// ledger) it lays `_roadBefore` plain road tiles (`_road`), then every template of `_gallery` in
// order, each followed by `_roadBetween` road tiles, then `_roadAfter` road tiles, end to end
// along +z from `_galleryStart` by each tile's length; `_floor` (the kill floor under the track)
// is placed at the track's origin. A template that cannot be loaded, or whose root is no tile, is
// skipped with one warning naming it: the gallery closes up behind it.
//
// Playing: `_tapDelay` seconds after it first runs it emits "TAP_TO_PLAY" and puts a finger down;
// from then on the finger's x follows `_fingerX` (pixels over seconds since the tap; it stays
// down and still after the last key), fed to Engine::Input every frame the way the platform layer
// feeds it. With `_steerLanes` the finger instead drags the crowd toward the clear lane of the
// gallery tile ahead (away from the side its `_inTypeSite`, later its `_outTypeSite`, names: the
// right lane for "LEFT" and "CENTER", the left one for "RIGHT", the middle for "NULL"). A crowd as wide as
// the road cannot dodge a half-road hazard, so each tile takes some: with `_refillTo` above 0 the crowd is
// topped up to that many members each time its anchor passes the end of a gallery tile, so every hazard meets
// a full crowd.
//
// Watching: every hazard under the track is listed by its registered class once the gallery is
// built. A hazard with an action (ObstacleAction) counts as acting once its action started; the
// others by what they do: a Hammer once an animator under it plays "Hammer_Play", a Pit once the
// ledger counted a player member under its tag taken within its tile, a Ramp once a player member
// jumps within its length, a FloorKill once the ledger counted a "floor" loss over its collider,
// a LavaFX once it has moved with the camera. A
// Wall (and any other obstacle without behaviour) is listed as passive. Pressure plates are
// counted with how many were pressed.
//
// Reporting: `_reportDelay` seconds after the crowd passed the gallery's end (its anchor beyond
// the last tile) or after its end was announced, it prints one JSON line on standard output —
// gallery (tile names), skipped (ids), player_start, player_count, refilled (members added by
// the top-ups), losses (player members by kind, from the ledger), other_losses, events (bus event → times
// emitted), hazards (class → placed, acting or passive), plates, frame — or, if the run ends first, when it
// is destroyed. Main thread only.
#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeBuilder.h"
#include "game/Foundation/BusEventTally.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Engine {
class Animator;
class GameObject;
class Transform;
} // namespace Engine

namespace Tavrel {

class Crowd;
class HazardLosses;
class Human;

class HazardsDemo final : public Engine::Component {
public:
    /// How a listed hazard shows that it acts.
    enum class Watch { Action, Hammer, Pit, Ramp, Floor, Lava, Passive };

    /// One hazard component under the track.
    struct Hazard {
        std::string className;
        Watch watch = Watch::Passive;
        Engine::Ref<Engine::Component> component;
        std::vector<Engine::Ref<Engine::Animator>> animators; // under a hammer
        std::string tag;                                      // the obstacle's tag (pits)
        float zStart = 0.0f; // the extent along z (a tile's, a kill floor's collider)
        float zEnd = 0.0f;
        float xMin = 0.0f; // a kill floor's collider across
        float xMax = 0.0f;
        float firstZ = 0.0f; // where it stood when first watched (lava)
        bool seen = false;
        bool acted = false;
    };

    /// A gallery tile as laid: its extent and where its danger stands.
    struct Tile {
        float zStart = 0.0f;
        float zEnd = 0.0f;
        int inSite = 0; // TypeSiteObstacle values
        int outSite = 0;
    };

    /// Lays out the gallery once (later calls do nothing). Awake calls it; a benchmark may call it
    /// first to change the hazards before they run.
    void Build();
    /// The hazards found under the track (after Build).
    const std::vector<Hazard>& Hazards() const { return _hazards; }
    /// The crowd the demo steers.
    Crowd* Player() const { return _player.Get(); }
    /// The gallery's tiles in order (after Build).
    const std::vector<Tile>& Tiles() const { return _tiles; }
    /// The z where the gallery ends (after Build).
    float GalleryEnd() const { return _galleryEnd; }

    /// The report line as it stands now (also what is printed).
    std::string Report() const;
    bool HasReported() const { return _reported; }
    /// Scripts other than the scene (a benchmark) may keep the line to themselves.
    void SetPrintReport(bool print) { _printReport = print; }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

    static void Reflect(Engine::TypeBuilder<HazardsDemo>& type);

private:
    Engine::Routine Script();
    /// Places `id` with its origin at z = `cursor` and advances the cursor by its length; false
    /// (one warning) when the template cannot be loaded or is no tile.
    bool Place(const std::string& id, float& cursor, bool gallery);
    void ListHazards();
    void WatchHazards();
    bool PlayerJumpsWithin(float zStart, float zEnd) const;
    /// The finger's x this frame: the curve, or a drag toward the clear lane ahead.
    float FingerX(const Crowd* player);
    /// Tops the crowd up once its anchor passed another gallery tile.
    void Refill(Crowd& player);
    /// A player member the ledger counted: the pit or kill floor it was taken at has acted.
    void OnPlayerLoss(Human& member, std::string_view kind);
    void Print();
    HazardLosses* Ledger() const;
    Engine::Transform* TrackTransform() const;

    Engine::Ref<Crowd> _player;
    Engine::Ref<Engine::GameObject> _track;
    std::vector<std::string> _gallery;
    std::string _road = "template:track/road";
    std::string _floor;
    int _roadBefore = 1;
    int _roadBetween = 1;
    int _roadAfter = 2;
    float _galleryStart = 0.0f;
    float _tapDelay = 0.1f;
    float _reportDelay = 1.0f;
    Engine::Curve _fingerX;
    float _fingerY = 300.0f;
    bool _steerLanes = false;
    int _refillTo = 0;

    std::vector<Tile> _tiles;
    size_t _tilesPassed = 0;
    int32_t _refilled = 0;
    float _fingerNow = 0.0f;

    std::vector<std::string> _placed;
    std::vector<std::string> _skipped;
    std::vector<Hazard> _hazards;
    BusEventTally _events;
    float _galleryEnd = 0.0f;
    int32_t _playerStart = -1;
    int32_t _frames = 0;
    bool _built = false;
    bool _touching = false;
    float _touchSince = 0.0f;
    bool _reported = false;
    bool _printReport = true;
};

} // namespace Tavrel
