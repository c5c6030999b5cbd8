#pragma once
// CrowdHazardFixture: a track world for the passive hazards (pits, ramps, hammers, the kill floor):
// crowds of the shipped members with the real end-of-crowd component, ground boxes, a level root
// with the hazard-loss ledger, and hazards built from JSON templates.
#include "TrackFixture.h"

#include "engine/core/LogCapture.h"
#include "engine/physics/BoxCollider.h"
#include "game/Crowd/Crowd.h"
#include "game/Crowd/Human.h"
#include "game/Crowd/PlayerAllDestroy.h"
#include "game/Foundation/GameEventType.h"
#include "game/Track/HazardLosses.h"

#include <string>
#include <vector>

namespace HazardTesting {

using Engine::Vector3;
using Tavrel::Crowd;
using Tavrel::Human;

class CrowdHazardFixture : public TestSupport::TrackFixture {
protected:
    CrowdHazardFixture() {
        level = &Engine::GameObject::Create("Level");
        ledger = &level->AddComponent<Tavrel::HazardLosses>();
        events->Listen(Tavrel::GameEventType::ALL_HUMAN_IN_CROWD_PALYER_DESTROY);
    }

    /// A solid box on layer ROAD, its top at `top`, centred on (x, z).
    static Engine::GameObject& Ground(float x, float z, Vector3 size, float top = 0.0f) {
        Engine::GameObject& ground = Engine::GameObject::Create("Ground");
        ground.SetLayer(*Engine::Layers::NameToLayer("ROAD"));
        ground.GetTransform().SetPosition(Vector3(x, top - 0.5f * size.y, z));
        ground.AddComponent<Engine::BoxCollider>(size);
        return ground;
    }

    /// A crowd of copies of the shipped member `memberId` at the given places (from `anchor`),
    /// ended by the player's end-of-crowd component; its count changes go to `counts`.
    Crowd& CrowdOf(std::string_view memberId, const Vector3& anchor, const std::vector<Vector3>& places,
                   std::vector<int>* counts = nullptr) {
        const Engine::GameObject& member = Shipped(memberId);
        Engine::GameObject& object = Engine::GameObject::Create("Crowd");
        object.SetLayer(member.GetLayer());
        object.GetTransform().SetPosition(anchor);
        for (const Vector3& place : places) {
            Spawn(member, anchor + place, &object.GetTransform());
        }
        object.AddComponent<Tavrel::PlayerAllDestroy>();
        Crowd& crowd = object.AddComponent<Crowd>();
        if (counts != nullptr) {
            crowd.OnChangeCountHumans().Add(
                Engine::Listener<int>::Tagged(nullptr, counts, [counts](int n) { counts->push_back(n); }));
        }
        return crowd;
    }

    /// A hazard from a JSON template under the level root at a world position.
    Engine::GameObject& Hazard(std::string_view id, std::string_view json, const Vector3& position) {
        return Spawn(Template(id, json), position, &level->GetTransform());
    }

    Engine::GameObject* level = nullptr;
    Tavrel::HazardLosses* ledger = nullptr;
};

} // namespace HazardTesting
