/*
 * Recycles copies of templates through one ring of slots per cache. Spawn finds the cache by
 * prototype, takes a copy from its ring, poses, marks and activates it, and falls back to plain
 * instantiation when no cache or copy is found. Membership in activeCachedObjects tells Unspawn
 * whether an object belongs to the pool, while the search for a free copy goes by IsActiveSelf,
 * not by the map's flag. Awake fills both the caches and the map, so it must run before Spawn can
 * reuse anything.
 */
#include "game/Foundation/ObjectPool.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"

namespace MyUtilites {

Engine::Ref<ObjectPool> ObjectPool::Pool;

Engine::GameObject& ObjectPool::Spawn(const Engine::TemplateRef<>& objectTemplate,
                                      const Engine::Vector3& position, const Engine::Quaternion& rotation) {
    ObjectPool* pool = Pool.Get();
    ObjectCache* cache = pool != nullptr ? pool->FindCache(objectTemplate) : nullptr;
    if (cache != nullptr) {
        if (Engine::GameObject* copy = pool->NextObjectInCache(*cache)) {
            copy->GetTransform().SetPositionAndRotation(position, rotation);
            // Marked before it wakes: its OnEnable may put it straight back.
            pool->activeCachedObjects[Engine::Ref<Engine::GameObject>(copy)] = true;
            copy->SetActive(true);
            return *copy;
        }
    }
    if (objectTemplate.Prototype() == nullptr) {
        Engine::Log::Error("ObjectPool.Spawn: the template is not set; an empty object stands in");
        return Engine::GameObject::Create("(missing template)");
    }
    return objectTemplate.Instantiate(position, rotation);
}

void ObjectPool::Unspawn(Engine::GameObject& object) {
    if (ObjectPool* pool = Pool.Get()) {
        const auto found = pool->activeCachedObjects.find(Engine::Ref<Engine::GameObject>(object));
        // Membership decides, not the flag: a copy returned twice is switched off again, not
        // destroyed.
        if (found != pool->activeCachedObjects.end()) {
            // Marked before the callbacks of the deactivation run (they may spawn and so grow the map).
            found->second = false;
            object.SetActive(false);
            return;
        }
    }
    Destroy(&object);
}

void ObjectPool::Awake() {
    Pool = Engine::Ref<ObjectPool>(this);
    activeCachedObjects.clear();
    size_t total = 0;
    for (ObjectCache& cache : caches) {
        cache.Initialize();
        total += cache.objects.size();
    }
    // The sizes are summed first so the map is sized once: caches of 10 and 5 copies reserve 15
    // entries.
    activeCachedObjects.reserve(total);
    for (const ObjectCache& cache : caches) {
        for (const Engine::Ref<Engine::GameObject>& copy : cache.objects) {
            activeCachedObjects.emplace(copy, false);
        }
    }
}

void ObjectPool::OnDestroy() {
    for (const ObjectCache& cache : caches) {
        // Goes by slots, not by the flags, so copies still handed out are destroyed too.
        for (const Engine::Ref<Engine::GameObject>& copy : cache.objects) {
            Destroy(copy.Get());
        }
    }
}

ObjectCache* ObjectPool::FindCache(const Engine::TemplateRef<>& objectTemplate) {
    const Engine::GameObject* prototype = objectTemplate.Prototype();
    if (prototype == nullptr) {
        return nullptr;
    }
    // Searched from the back so that the last match wins: with caches for A, B, A, a request for A
    // gets the third.
    for (auto cache = caches.rbegin(); cache != caches.rend(); ++cache) {
        if (cache->template_.Prototype() == prototype) {
            return &*cache;
        }
    }
    return nullptr;
}

Engine::GameObject* ObjectPool::NextObjectInCache(ObjectCache& cache) {
    const int count = static_cast<int>(cache.objects.size());
    // Leaves before the modulo below, which would divide by zero.
    if (count == 0) {
        return nullptr;
    }
    // Wraps any index into 0 .. count - 1, negative ones included: with count 3, -1 gives (-1 + 3)
    // % 3 = 2, and 7 gives (1 + 3) % 3 = 1.
    cache.cacheIndex = ((cache.cacheIndex % count) + count) % count;
    Engine::GameObject* next = nullptr;
    // At most one full turn: the first inactive copy from the index on.
    for (int step = 0; step < count; ++step) {
        Engine::GameObject* candidate = CopyAt(cache, cache.cacheIndex);
        if (candidate != nullptr && !candidate->IsActiveSelf()) {
            next = candidate;
            break;
        }
        // With 3 slots, index 1 and only slot 0 free, the index goes 1, 2, 0 and stops; the step
        // after the loop then leaves it at 1.
        cache.cacheIndex = (cache.cacheIndex + 1) % count;
    }
    if (next == nullptr) {
        // A full turn brings the index back where it started: that copy is taken back.
        next = CopyAt(cache, cache.cacheIndex);
        if (next == nullptr) {
            return nullptr;
        }
        Engine::Log::Warning("Spawn of {} exceeds cache size of {}! Reusing already active object.",
                             cache.TemplateName(), cache.cacheSize);
        // Switched off first, so that SetActive(true) in Spawn is a real activation and not a call
        // on an object already active.
        Unspawn(*next);
    }
    cache.cacheIndex = (cache.cacheIndex + 1) % count;
    return next;
}

Engine::GameObject* ObjectPool::CopyAt(ObjectCache& cache, int slot) {
    Engine::Ref<Engine::GameObject>& held = cache.objects[static_cast<size_t>(slot)];
    if (Engine::GameObject* copy = held.Get(); copy != nullptr && !copy->IsDestroying()) {
        return copy;
    }
    if (cache.template_.Prototype() == nullptr) {
        return nullptr;
    }
    // The old Ref is the map key, so its entry must go before held is overwritten; afterwards the
    // stale entry could not be found through the slot.
    activeCachedObjects.erase(held);
    Engine::GameObject& remade = cache.CreateCopy(slot);
    held = Engine::Ref<Engine::GameObject>(remade);
    activeCachedObjects.emplace(held, false);
    return &remade;
}

void ObjectPool::Reflect(Engine::TypeBuilder<ObjectPool>& type) {
    type.Field("caches", &ObjectPool::caches);
}

} // namespace MyUtilites
