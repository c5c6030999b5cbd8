#pragma once
// StairDemo: the script of the stair-demo scene, a crowd run straight onto the stair finale with no
// one at the controls.
//
// When it first runs it brings the crowd `_player` to `_members` members (the scene argument
// "members" when given: `--members N`) in batches as a gate does, then `_tapDelay` seconds after the
// last batch ("PLAYER_END_ADD") emits "TAP_TO_PLAY"; the crowd
// runs on down the centre of the track into the stair `_stair`. `_reportDelay` seconds after the
// level's result ("WIN" or "LOSE", the game manager's) it prints one JSON line on standard output —
// finale ("stair" or "boss", the win type), coins (the level's), stair_members (the members on the
// stair after its trim, 0 when none arrived), stair_step (the highest step reached, −1 for none),
// events (bus event → times emitted), frame — or, if the run ends first, when it is destroyed.
// Main thread only.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeBuilder.h"
#include "game/Foundation/BusEventTally.h"

#include <cstdint>
#include <string>

namespace Tavrel {

class Crowd;
class EndPyramid;

class StairDemo final : public Engine::Component {
public:
    StairDemo() = default;
    /// Copies the designer values; what it watched starts fresh.
    StairDemo(const StairDemo& other);

    Crowd* Player() const { return _player.Get(); }
    EndPyramid* Stair() const { return _stair.Get(); }
    /// The member count asked for: the scene argument "members" when it is a number, else `_members`.
    int32_t MembersAsked() const;
    /// The bus events heard so far.
    const BusEventTally& Events() const { return _events; }
    /// Frames played so far.
    int32_t Frames() const { return _frames; }

    std::string Report() const;
    bool HasReported() const { return _reported; }
    /// A benchmark may keep the line to itself.
    void SetPrintReport(bool print) { _printReport = print; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

    static void Reflect(Engine::TypeBuilder<StairDemo>& type);

private:
    Engine::Routine Script();
    void Print();

    Engine::Ref<Crowd> _player;
    Engine::Ref<EndPyramid> _stair;
    int32_t _members = 60;
    float _tapDelay = 0.1f;
    float _reportDelay = 0.5f;

    BusEventTally _events;
    int32_t _frames = 0;
    bool _reported = false;
    bool _printReport = true;
};

} // namespace Tavrel
