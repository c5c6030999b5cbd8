#pragma once
// ObjectPool: pre-created, inactive copies of short-lived templates (hit effects, sounds,
// pop-ups), handed out by Spawn and put back by Unspawn instead of being made and destroyed.
//
// The pool that wakes last registers itself as `Pool`; Spawn and Unspawn are static and use
// it. When it wakes it makes every cache's copies (see ObjectCache); they are root objects of
// the active scene that belong to the pool: destroying the pool destroys the copies that are
// left; a copy that something else destroyed is made again when its slot comes up. A template
// without a cache (or with no pool at all) is simply instantiated, and a foreign object given to
// Unspawn is destroyed. Main thread only.
#include "engine/assets/TemplateRef.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "game/Foundation/ObjectCache.h"

#include <unordered_map>
#include <vector>

namespace MyUtilites {

class ObjectPool final : public Engine::Component {
public:
    /// The registered pool (the last one to wake); reads null when there is none or it was
    /// destroyed. Written only by the pool itself.
    static Engine::Ref<ObjectPool> Pool;

    /// Designer data: one cache per template. Read when the pool wakes.
    std::vector<ObjectCache> caches;
    /// Every copy of the caches: true while it is handed out and not yet returned. Written only
    /// by the pool.
    std::unordered_map<Engine::Ref<Engine::GameObject>, bool> activeCachedObjects;

    /// An object of `objectTemplate` at a world pose. With a registered pool that has a cache of
    /// the template (the last one if several), the next inactive copy of that cache, moved there,
    /// activated and marked handed out; when every copy is out, the warning "Spawn of <name>
    /// exceeds cache size of <cacheSize>! Reusing already active object." is logged and the copy
    /// at the cache's index is put back and handed out again. Otherwise a new instance. An unset
    /// template is a caller's error: logged, and an empty object stands in.
    static Engine::GameObject& Spawn(const Engine::TemplateRef<>& objectTemplate,
                                     const Engine::Vector3& position, const Engine::Quaternion& rotation);
    /// Puts a copy of the registered pool back (deactivated, marked not handed out); any other
    /// object is destroyed at the end of the frame.
    static void Unspawn(Engine::GameObject& object);

    /// Registers the pool and makes the copies of every cache.
    void Awake() override;
    /// Destroys the copies that are left.
    void OnDestroy() override;

    static void Reflect(Engine::TypeBuilder<ObjectPool>& type);

private:
    /// The last cache of the template, or null.
    ObjectCache* FindCache(const Engine::TemplateRef<>& objectTemplate);
    /// The copy to hand out next, advancing the cache's index; null when the cache has none.
    Engine::GameObject* NextObjectInCache(ObjectCache& cache);
    /// The copy in `slot`, made again first when someone destroyed it; null when it is gone and
    /// the template too.
    Engine::GameObject* CopyAt(ObjectCache& cache, int slot);
};

} // namespace MyUtilites
