#pragma once
// ShooterFixture: archers, arrows and their targets with the shipped templates: the level root
// carries the hazard-loss ledger and the shooters' tally, crowds and arrows hang under it, the
// ground is a road box, and an object pool of shipped arrows is made on request.
#include "CrowdHazardFixture.h"

#include "engine/assets/TemplateRef.h"
#include "engine/core/Transform.h"
#include "game/Foundation/ObjectPool.h"
#include "game/Track/Arrow.h"
#include "game/Track/ShooterTally.h"

#include <cmath>
#include <vector>

namespace HazardTesting {

/// An archer that shoots three arrows a second (the shipped arrow).
constexpr std::string_view ARCHER = R"({"name": "Archer", "layer": "ENEMY", "components": [
    {"type": "Rigidbody", "mass": 1, "drag": 3.5, "constraints": "FreezeRotation"},
    {"type": "SphereCollider", "radius": 0.22, "center": [0, 0.22, 0]},
    {"type": "HumanEnemyArcher", "_rb": "", "_coll": "", "_sphere": "",
     "_prefArrow": "template:track/arrow", "_delayAttack": 1, "_countAttack": 3}]})";

class ShooterFixture : public CrowdHazardFixture {
protected:
    static constexpr std::string_view ARROW_ID = "template:track/arrow";

    ShooterFixture() {
        tally = &level->AddComponent<Tavrel::ShooterTally>();
        Ground(0.0f, 0.0f, Vector3(40.0f, 4.0f, 400.0f));
        Template("template:test/archer", ARCHER);
    }

    /// `crowd` moved under the level root (where a generated level keeps its tiles).
    Crowd& UnderLevel(Crowd& crowd) {
        crowd.GetTransform().SetParent(&level->GetTransform(), true);
        return crowd;
    }

    /// A registered object pool with a cache of `size` shipped arrows.
    MyUtilites::ObjectPool& Pool(int size) {
        Engine::GameObject& object = Engine::GameObject::Create("Pool");
        object.SetActive(false);
        auto& pool = object.AddComponent<MyUtilites::ObjectPool>();
        MyUtilites::ObjectCache cache;
        cache.template_ = ArrowTemplate();
        cache.cacheSize = size;
        pool.caches.push_back(cache);
        object.SetActive(true);
        return pool;
    }
    static bool InPool(Engine::GameObject& arrow) {
        const MyUtilites::ObjectPool* pool = MyUtilites::ObjectPool::Pool.Get();
        if (pool == nullptr) {
            return false;
        }
        const auto found = pool->activeCachedObjects.find(Engine::Ref<Engine::GameObject>(arrow));
        return found != pool->activeCachedObjects.end() && !found->second && !arrow.IsActiveSelf() &&
               arrow.GetTransform().GetParent() == nullptr;
    }

    Engine::TemplateRef<> ArrowTemplate() {
        return Engine::TemplateRef<>(Shipped(ARROW_ID), *Engine::AssetId::Parse(ARROW_ID));
    }

    /// A shipped arrow (from the pool when there is one) under the level at `position`, aimed at
    /// `target`, as a shooter shoots it.
    Tavrel::Arrow& Shoot(const Vector3& position, Human* target) {
        Engine::GameObject& object =
            MyUtilites::ObjectPool::Spawn(ArrowTemplate(), position, Engine::QUATERNION_IDENTITY);
        object.GetTransform().SetParent(&level->GetTransform(), true);
        Tavrel::Arrow* arrow = object.GetComponent<Tavrel::Arrow>();
        EXPECT_NE(arrow, nullptr);
        arrow->Init(target);
        return *arrow;
    }

    /// Arrows under `parent`'s direct children, flying or not.
    static std::vector<Tavrel::Arrow*> ArrowsUnder(const Engine::Transform& parent) {
        std::vector<Tavrel::Arrow*> arrows;
        for (int i = 0; i < parent.GetChildCount(); ++i) {
            if (auto* arrow = parent.GetChild(i).GetComponent<Tavrel::Arrow>()) {
                arrows.push_back(arrow);
            }
        }
        return arrows;
    }

    static bool Finite(const Vector3& v) { return std::isfinite(v.x + v.y + v.z); }

    Tavrel::ShooterTally* tally = nullptr;
};

} // namespace HazardTesting
