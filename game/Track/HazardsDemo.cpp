/*
 * Runs an unattended tour of track obstacles and reports as JSON which of them acted. Build lays
 * road and gallery tiles end to end under the track, and ListHazards then records what to watch on
 * each hazard. Script waits, starts a touch and emits the tap that begins play; from then on
 * Update steers the finger and refills the crowd. Evidence comes from polling in WatchHazards and
 * from the ledger's loss events, and both set the same acted flags. The report is printed when the
 * run ends, or on destruction if that comes first.
 */
#include "game/Track/HazardsDemo.h"

#include "engine/anim/Animator.h"
#include "engine/assets/AssetId.h"
#include "engine/assets/Diagnostics.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Instantiator.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/WaitForSeconds.h"
#include "engine/core/WaitUntil.h"
#include "engine/physics/BoxCollider.h"
#include "game/Crowd/Crowd.h"
#include "game/Crowd/Human.h"
#include "game/Foundation/EventManager.h"
#include "game/Foundation/GameEventType.h"
#include "game/Foundation/Saves.h"
#include "game/Track/BaseTile.h"
#include "game/Track/HazardLosses.h"
#include "game/Track/Obstacle.h"
#include "game/Track/ObstacleAction.h"
#include "game/Track/TriggerObstacleAction.h"
#include "game/Track/TypeSiteObstacle.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <typeindex>

namespace Tavrel {

namespace {

/// The animation state a hammer plays for ever.
constexpr std::string_view HAMMER_PLAY = "Hammer_Play";
/// How far a lava backdrop must have moved to count as following the camera (units).
constexpr float LAVA_FOLLOWED = 1.0f;
/// Where the lane steering takes the anchor away from a danger on one side (units from the middle).
constexpr float CLEAR_LANE_X = 1.6f;
/// How far ahead of the anchor the lane steering looks for the next tile (units).
constexpr float LOOK_AHEAD = 8.0f;
/// The most the steering finger moves in a frame (pixels), as a quick swipe would.
constexpr float MAX_DRAG = 200.0f;

// The typeid of a reference gives the dynamic type, so a derived obstacle is found under its own
// class. An unregistered type yields an empty name, which matches none of the class names tested
// in ListHazards.
std::string ClassOf(const Engine::Component& component) {
    const Engine::TypeInfo* info = Engine::TypeRegistry::Find(std::type_index(typeid(component)));
    return info != nullptr ? info->Name() : std::string();
}

} // namespace

void HazardsDemo::Reflect(Engine::TypeBuilder<HazardsDemo>& type) {
    type.Field("_player", &HazardsDemo::_player)
        .Field("_track", &HazardsDemo::_track)
        .Field("_gallery", &HazardsDemo::_gallery)
        .Field("_road", &HazardsDemo::_road)
        .Field("_floor", &HazardsDemo::_floor)
        .Field("_roadBefore", &HazardsDemo::_roadBefore)
        .Range(0, 100)
        .Field("_roadBetween", &HazardsDemo::_roadBetween)
        .Range(0, 100)
        .Field("_roadAfter", &HazardsDemo::_roadAfter)
        .Range(0, 100)
        .Field("_galleryStart", &HazardsDemo::_galleryStart)
        .Range(-10000.0f, 10000.0f)
        .Field("_tapDelay", &HazardsDemo::_tapDelay)
        .Range(0.0f, 600.0f)
        .Field("_reportDelay", &HazardsDemo::_reportDelay)
        .Range(0.0f, 600.0f)
        .Field("_fingerX", &HazardsDemo::_fingerX)
        .Field("_fingerY", &HazardsDemo::_fingerY)
        .Range(-100000.0f, 100000.0f)
        .Field("_steerLanes", &HazardsDemo::_steerLanes)
        .Field("_refillTo", &HazardsDemo::_refillTo)
        .Range(0, Crowd::MAX_COUNT_FROM_DATA);
}

Engine::Transform* HazardsDemo::TrackTransform() const {
    Engine::GameObject* track = _track.Get();
    return track != nullptr ? &track->GetTransform() : nullptr;
}

// Looks on the track object itself, while HazardLosses::Of also climbs to ancestors. The ledger
// must therefore sit on the track for this demo to hear it.
HazardLosses* HazardsDemo::Ledger() const {
    const Engine::GameObject* track = _track.Get();
    return track != nullptr ? track->GetComponent<HazardLosses>() : nullptr;
}

void HazardsDemo::Awake() {
    Build();
}

void HazardsDemo::Build() {
    if (_built) {
        return;
    }
    // Set before the checks below, so a build that fails for want of a track is not tried again.
    _built = true;
    if (TrackTransform() == nullptr) {
        Engine::Log::Warning("HazardsDemo on '{}': no _track to build the gallery under",
                             GetGameObject().GetName());
        return;
    }
    if (Ledger() == nullptr) {
        Engine::Log::Warning("HazardsDemo on '{}': the _track '{}' has no HazardLosses; losses go uncounted",
                             GetGameObject().GetName(), _track->GetName());
    }
    // The cursor is the z, local to the track, where the next tile begins. From a start of 0, two
    // road tiles of length 10 put the first gallery tile at 20.
    float cursor = _galleryStart;
    for (int i = 0; i < _roadBefore; ++i) {
        Place(_road, cursor, false);
    }
    for (const std::string& id : _gallery) {
        const float start = cursor;
        // A failed Place leaves the cursor where it was, so a skipped obstacle makes no gap, and
        // its separating road tiles are left out too.
        if (!Place(id, cursor, true)) {
            continue;
        }
        // Taken before the separating road is laid, so it ends up as the far edge of the last
        // gallery tile. Script compares the crowd's z with it to see that the tour is over.
        _galleryEnd = cursor;
        Tile tile{start, cursor, 0, 0};
        // The copy just placed is the track's last child, which is how its obstacle is found
        // without Place returning it. A tile without an Obstacle keeps 0 for both sites.
        if (const Obstacle* obstacle = TrackTransform()
                                           ->GetChild(TrackTransform()->GetChildCount() - 1)
                                           .GetGameObject()
                                           .GetComponent<Obstacle>()) {
            tile.inSite = static_cast<int>(obstacle->InType());
            tile.outSite = static_cast<int>(obstacle->OutType());
        }
        _tiles.push_back(tile);
        for (int i = 0; i < _roadBetween; ++i) {
            Place(_road, cursor, false);
        }
    }
    for (int i = 0; i < _roadAfter; ++i) {
        Place(_road, cursor, false);
    }
    // The floor gets a throwaway cursor, since it starts at the track's origin and takes no room
    // in the row of tiles.
    if (!_floor.empty()) {
        float origin = 0.0f;
        Place(_floor, origin, false);
    }
    // Must follow the placing, because the hazards are collected from the track's finished
    // hierarchy.
    ListHazards();
}

// Returns true once a copy stands under the track, and moves the cursor only for a prototype that
// has a tile component. The gallery flag makes that component a requirement and enters the id or
// name in the report's lists; road and floor pieces are merely logged when they fail.
bool HazardsDemo::Place(const std::string& id, float& cursor, bool gallery) {
    const auto skip = [&](const std::string& why) {
        Engine::Log::Warning("HazardsDemo on '{}': skipping '{}' ({})", GetGameObject().GetName(), id, why);
        if (gallery) {
            _skipped.push_back(id);
        }
        return false;
    };
    std::string error;
    const std::optional<Engine::AssetId> asset = Engine::AssetId::Parse(id, error);
    if (!asset) {
        return skip(error);
    }
    if (!Engine::TemplateLibrary::HasCurrent()) {
        return skip("no template library");
    }
    Engine::Diagnostics problems;
    const Engine::GameObject* prototype = Engine::TemplateLibrary::Current().Load(*asset, problems);
    if (prototype == nullptr) {
        return skip(problems.ToString());
    }
    const BaseTile* tile = prototype->GetComponent<BaseTile>();
    // The kill floor is no tile: it lies under the whole track from its origin.
    if (tile == nullptr && gallery) {
        return skip("its root has no tile component");
    }
    Engine::Transform* track = TrackTransform();
    Engine::GameObject& copy = Engine::Instantiator::Instantiate(*prototype, track);
    // Places the copy before the cursor moves on, so the tile's origin is its near edge.
    copy.GetTransform().SetLocalPosition({0.0f, 0.0f, cursor});
    if (tile != nullptr) {
        cursor += tile->Lenght();
    }
    if (gallery) {
        _placed.push_back(prototype->GetName());
    }
    return true;
}

// The z spans are read once, in world space, so the later tests against them assume that the
// hazards do not move along the track.
void HazardsDemo::ListHazards() {
    const Engine::GameObject* track = _track.Get();
    if (track == nullptr) {
        return;
    }
    std::vector<Engine::Component*> components;
    track->GetComponentsInChildren(components, true);
    for (Engine::Component* component : components) {
        Hazard hazard;
        hazard.className = ClassOf(*component);
        hazard.component = Engine::Ref<Engine::Component>(component);
        if (const auto* obstacle = dynamic_cast<const Obstacle*>(component)) {
            hazard.tag = obstacle->Tag();
            hazard.zStart = component->GetTransform().GetPosition().z;
            hazard.zEnd = hazard.zStart + obstacle->Lenght();
            // The type test comes before the class names, so any action obstacle is polled through
            // IsActing whatever it is called. An Obstacle that fits no branch is still listed,
            // with the default watch of its Hazard.
            if (dynamic_cast<const ObstacleAction*>(component) != nullptr) {
                hazard.watch = Watch::Action;
            } else if (hazard.className == "Hammer") {
                hazard.watch = Watch::Hammer;
                for (Engine::Animator* animator :
                     component->GetGameObject().GetComponentsInChildren<Engine::Animator>(true)) {
                    hazard.animators.emplace_back(animator);
                }
            } else if (hazard.className == "Pit") {
                hazard.watch = Watch::Pit;
            } else if (hazard.className == "Ramp") {
                hazard.watch = Watch::Ramp;
            }
        } else if (hazard.className == "FloorKill") {
            hazard.watch = Watch::Floor;
            // Takes the box as axis-aligned and unscaled: a centre z of 50 and a size of 200 give
            // a span from -50 to 150.
            if (const auto* box = component->GetGameObject().GetComponent<Engine::BoxCollider>()) {
                const Engine::Vector3 centre = component->GetTransform().GetPosition() + box->GetCenter();
                const Engine::Vector3 half = box->GetSize() * 0.5f;
                hazard.xMin = centre.x - half.x;
                hazard.xMax = centre.x + half.x;
                hazard.zStart = centre.z - half.z;
                hazard.zEnd = centre.z + half.z;
            }
        } else if (hazard.className == "LavaFX") {
            hazard.watch = Watch::Lava;
        } else {
            // Components that are no hazard are passed over and stay out of the report.
            continue;
        }
        _hazards.push_back(std::move(hazard));
    }
}

// Asks for one jumping member inside the span, both ends included, so a jump elsewhere on the
// track is not credited to this ramp.
bool HazardsDemo::PlayerJumpsWithin(float zStart, float zEnd) const {
    const Crowd* player = _player.Get();
    if (player == nullptr) {
        return false;
    }
    for (const Engine::Ref<Human>& member : player->Humans()) {
        const Human* human = member.Get();
        if (human != nullptr && human->IsJump()) {
            const float z = human->GetTransform().GetPosition().z;
            if (z >= zStart && z <= zEnd) {
                return true;
            }
        }
    }
    return false;
}

void HazardsDemo::WatchHazards() {
    for (Hazard& hazard : _hazards) {
        Engine::Component* component = hazard.component.Get();
        // The acted flag is a latch: once set, the hazard is no longer polled, so a brief action
        // stays on record. A destroyed component is skipped too and keeps the flag it had.
        if (hazard.acted || component == nullptr) {
            continue;
        }
        switch (hazard.watch) {
        case Watch::Action:
            // The cast needs no check, as ListHazards gives this watch only to components that
            // passed the dynamic_cast.
            hazard.acted = static_cast<const ObstacleAction*>(component)->IsActing();
            break;
        case Watch::Hammer:
            for (const Engine::Ref<Engine::Animator>& animator : hazard.animators) {
                // One animator in the swing state is enough, since the hammer's object may hold
                // others that play something else.
                hazard.acted = hazard.acted || (animator && animator->GetCurrentStateName(0) == HAMMER_PLAY);
            }
            break;
        case Watch::Pit: // heard through the ledger (OnPlayerLoss)
            break;
        case Watch::Ramp:
            hazard.acted = PlayerJumpsWithin(hazard.zStart, hazard.zEnd);
            break;
        case Watch::Floor: // heard through the ledger (OnPlayerLoss)
            break;
        case Watch::Lava: {
            const float z = component->GetTransform().GetPosition().z;
            // The first poll only stores the reference position. From a first z of 5, the backdrop
            // counts as moving beyond 6 or below 4.
            if (!hazard.seen) {
                hazard.seen = true;
                hazard.firstZ = z;
            }
            hazard.acted = std::fabs(z - hazard.firstZ) > LAVA_FOLLOWED;
            break;
        }
        case Watch::Passive:
            break;
        }
    }
}

void HazardsDemo::OnEnable() {
    _events.Listen(*this, true);
    if (HazardLosses* ledger = Ledger()) {
        ledger->OnPlayerLoss.Add(
            Engine::Listener<Human&, std::string_view>::Of<&HazardsDemo::OnPlayerLoss>(this));
    }
}

// Mirrors OnEnable with an equal listener, so switching the component off and on does not hear a
// loss twice.
void HazardsDemo::OnDisable() {
    _events.Listen(*this, false);
    if (HazardLosses* ledger = Ledger()) {
        ledger->OnPlayerLoss.Remove(
            Engine::Listener<Human&, std::string_view>::Of<&HazardsDemo::OnPlayerLoss>(this));
    }
}

// Credits a loss to the hazard at the place where the member was taken. A pit needs its own tag
// and z span, so of two pits with one tag only the one at that spot is marked. A floor is also
// tested in x.
void HazardsDemo::OnPlayerLoss(Human& member, std::string_view kind) {
    const Engine::Vector3 at = member.GetTransform().GetPosition();
    for (Hazard& hazard : _hazards) {
        const bool within = at.z >= hazard.zStart && at.z <= hazard.zEnd;
        if (hazard.watch == Watch::Pit && kind == hazard.tag && within) {
            hazard.acted = true;
        } else if (hazard.watch == Watch::Floor && kind == HazardLosses::FLOOR && within &&
                   at.x >= hazard.xMin && at.x <= hazard.xMax) {
            hazard.acted = true;
        }
    }
}

void HazardsDemo::Start() {
    StartRoutine(Script());
}

Engine::Routine HazardsDemo::Script() {
    co_await Engine::WaitForSeconds(_tapDelay);
    if (const Crowd* player = _player.Get()) {
        // Counted after the delay and before the tap, so the report has the crowd's size as play
        // begins.
        _playerStart = player->CountHuman();
    }
    // No wait stands between this flag and the Began event, so Update cannot slip in a Moved event
    // for a touch that has not begun.
    _touching = true;
    _touchSince = Engine::Time::CurrentTime();
    // The curve's value at 0 is also where FingerX starts, so the finger does not jump on its
    // first move.
    _fingerNow = _fingerX.Evaluate(0.0f);
    Engine::Input::FeedTouch(0, Engine::TouchPhase::Began, {_fingerNow, _fingerY});
    EventManager::EmitEvent(GameEventType::TAP_TO_PLAY);
    // The run ends on whichever comes first: the event for a destroyed player crowd, a missing
    // crowd object, or an anchor past the last gallery tile.
    co_await Engine::WaitUntil([this] {
        const Crowd* player = _player.Get();
        return _events.Count(GameEventType::ALL_HUMAN_IN_CROWD_PALYER_DESTROY) > 0 || player == nullptr ||
               player->GetTransform().GetPosition().z > _galleryEnd;
    });
    // Hazards may still take members after the end condition holds; this delay lets those losses
    // into the report.
    co_await Engine::WaitForSeconds(_reportDelay);
    Print();
}

// The touch and any refill come before the polling, so the hazards are judged on the frame's
// refilled crowd.
void HazardsDemo::Update() {
    ++_frames;
    Crowd* player = _player.Get();
    if (_touching) {
        Engine::Input::FeedTouch(0, Engine::TouchPhase::Moved, {FingerX(player), _fingerY});
        if (player != nullptr) {
            Refill(*player);
        }
    }
    WatchHazards();
}

// Works in two modes: without lane steering, or without a crowd, the finger follows the curve over
// the time since the touch began. Otherwise it is nudged each frame from its last position towards
// a clear lane.
float HazardsDemo::FingerX(const Crowd* player) {
    if (!_steerLanes || player == nullptr) {
        _fingerNow = _fingerX.Evaluate(Engine::Time::CurrentTime() - _touchSince);
        return _fingerNow;
    }
    const Engine::Vector3 anchor = player->GetTransform().GetPosition();
    float target = 0.0f;
    for (const Tile& tile : _tiles) {
        // The tiles lie in order of z, so the first one not skipped here is the one that matters.
        // With the anchor at 10, a tile ending at 8 is passed over, while one ending at 9.5 still
        // holds the lane until its end is a full unit behind.
        if (tile.zEnd < anchor.z - 1.0f) {
            continue;
        }
        // Nothing is near enough to dodge yet, so the target stays at the middle, 0.
        if (tile.zStart > anchor.z + LOOK_AHEAD) {
            break;
        }
        const auto site = static_cast<TypeSiteObstacle>(
            anchor.z < 0.5f * (tile.zStart + tile.zEnd) ? tile.inSite : tile.outSite);
        // A danger in the middle leaves a lane on either side: the right one is taken.
        if (site == TypeSiteObstacle::RIGHT) {
            target = -CLEAR_LANE_X;
        } else if (site != TypeSiteObstacle::NULL_SITE) {
            target = CLEAR_LANE_X;
        }
        // Only the nearest tile steers; a later one must not override the lane while this one is
        // still being passed.
        break;
    }
    // Pixels that bring the anchor to the target within a few frames (the steering scales a drag
    // by the persisted sensitivity and the frame time).
    const float sensitivity = std::max(0.01f, Modules::Saves::Saves::MouseSenceX().Value());
    // The floor on the frame time, like the one on the sensitivity, keeps the division below from
    // meeting zero, for instance while time stands still.
    const float dt = std::max(Engine::Time::DeltaTime(), 1.0f / 240.0f);
    // An anchor at 0 with a target of 1.6, a sensitivity of 1 and a frame of 1/60 s moves the
    // finger 1.6 * 0.25 * 60 = 24 pixels. The step shrinks as the anchor closes in, and the clamp
    // limits it when the divisor is tiny.
    _fingerNow += std::clamp((target - anchor.x) * 0.25f / (sensitivity * dt), -MAX_DRAG, MAX_DRAG);
    return _fingerNow;
}

void HazardsDemo::Refill(Crowd& player) {
    const float z = player.GetTransform().GetPosition().z;
    bool passed = false;
    // One frame may carry the crowd past several tiles; the loop catches up, and the crowd is
    // still topped up just once.
    while (_tilesPassed < _tiles.size() && _tiles[_tilesPassed].zEnd < z) {
        ++_tilesPassed;
        passed = true;
    }
    // Past the last tile the gallery is over: nothing is topped up any more.
    const int missing = _refillTo - player.CountHuman();
    // A target of 20 with 12 members left asks for 8 more. The last test keeps an emptied crowd
    // empty, so a wipe-out still ends the run.
    if (passed && _tilesPassed < _tiles.size() && missing > 0 && player.CountHuman() > 0) {
        player.AddHumanBatch(missing);
        _refilled += missing;
    }
}

void HazardsDemo::OnDestroy() {
    // Covers a run cut short before Script reached its own Print, and the flag prevents a second
    // report.
    if (!_reported) {
        Print();
    }
}

// Builds the report from the current state without changing it, so it can be called in the middle
// of a run. A missing track, ledger or crowd leaves its numbers at zero or its objects empty.
std::string HazardsDemo::Report() const {
    const nlohmann::json events = _events.ToJson();
    nlohmann::json losses = nlohmann::json::object();
    int other = 0;
    if (const HazardLosses* ledger = Ledger()) {
        for (const HazardLosses::Kind& kind : ledger->Kinds()) {
            // Player losses are listed by kind, while the losses of others are merged into one
            // sum.
            losses[kind.name] = kind.player;
            other += kind.other;
        }
    }
    nlohmann::json hazards = nlohmann::json::object();
    for (const Hazard& hazard : _hazards) {
        nlohmann::json& entry = hazards[hazard.className];
        // Indexing a JSON object with a new key inserts null, which marks the first hazard of a
        // class. Three hammers of which two played end as placed 3 and acting 2; a passive class
        // carries a passive mark in place of an acting count.
        if (entry.is_null()) {
            entry = {{"placed", 0}};
            if (hazard.watch == Watch::Passive) {
                entry["passive"] = true;
            } else {
                entry["acting"] = 0;
            }
        }
        entry["placed"] = entry["placed"].get<int>() + 1;
        if (hazard.watch != Watch::Passive && hazard.acted) {
            entry["acting"] = entry["acting"].get<int>() + 1;
        }
    }
    int plates = 0;
    int pressed = 0;
    if (const Engine::GameObject* track = _track.Get()) {
        for (const TriggerObstacleAction* plate :
             track->GetComponentsInChildren<TriggerObstacleAction>(true)) {
            ++plates;
            // Plates are read at report time, unlike the latched hazards, so this is what
            // IsPressed says at that moment.
            pressed += plate->IsPressed() ? 1 : 0;
        }
    }
    const Crowd* player = _player.Get();
    const nlohmann::json report = {
        {"gallery", _placed},
        {"skipped", _skipped},
        {"player_start", _playerStart},
        {"player_count", player != nullptr ? player->CountHuman() : 0},
        {"refilled", _refilled},
        {"losses", losses},
        {"other_losses", other},
        {"events", events},
        {"hazards", hazards},
        {"plates", {{"placed", plates}, {"pressed", pressed}}},
        {"frame", _frames},
    };
    // The default dump writes a single line with its keys in alphabetical order, not in the order
    // given above.
    return report.dump();
}

void HazardsDemo::Print() {
    // Set even when printing is turned off, so OnDestroy does not try again.
    _reported = true;
    if (_printReport) {
        std::cout << Report() << std::endl;
    }
}

} // namespace Tavrel
