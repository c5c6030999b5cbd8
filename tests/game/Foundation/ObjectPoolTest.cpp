/*
 * Checks a pool that makes inactive copies of its templates when it wakes and hands them out in
 * turn. Spawn and Unspawn are static and work through the registered pool. Each cache moves its
 * cacheIndex round its slots, and activeCachedObjects records for each copy whether it is handed
 * out. The tests compare returned addresses with the slots and read the trace to see when a copy
 * woke or was disabled. Templates without a usable cache are simply instantiated.
 */
#include "PoolFixture.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/TempTree.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Transform.h"
#include "game/Foundation/ObjectPool.h"

#include <memory>
#include <string>
#include <vector>

namespace MyUtilites {
namespace {

using Engine::GameObject;
using Engine::Ref;
using Engine::TemplateRef;
using Engine::Vector3;

// Names the template and the cache size, so it fits only a Spark cache of two.
constexpr const char* FULL_CACHE_WARNING =
    "Spawn of Spark exceeds cache size of 2! Reusing already active object.";

// A quarter turn about the y axis, which carries forward (0, 0, 1) to (1, 0, 0).
const Engine::Quaternion TURNED = Engine::Quaternion(Vector3(0.0f, 1.5707964f, 0.0f));

// Leaves the list of copies empty; the pool fills it when it wakes.
ObjectCache Cache(GameObject& prototype, int32_t size) {
    ObjectCache cache;
    cache.template_ = TemplateRef<>(prototype);
    cache.cacheSize = size;
    return cache;
}

class ObjectPoolTest : public PoolTesting::PoolFixture {
protected:
    ObjectPoolTest() : spark(MakeTemplate("Spark")), sparkRef(spark) {}

    // A pool whose caches are set before it wakes, as a scene's or template's pool is.
    ObjectPool& MakePool(std::vector<ObjectCache> caches) {
        GameObject& object = GameObject::Create("Pool");
        // Holds the waking back. On an active object AddComponent would wake the pool while its
        // cache list is still empty, and no copies would be made.
        object.SetActive(false);
        ObjectPool& pool = object.AddComponent<ObjectPool>();
        pool.caches = std::move(caches);
        object.SetActive(true);
        return pool;
    }

    static bool HandedOut(const ObjectPool& pool, GameObject& copy) {
        // at() throws for an object the pool does not track, so a stranger fails the test instead
        // of reading as not handed out.
        return pool.activeCachedObjects.at(Ref<GameObject>(copy));
    }

    // The order of these two matters, since sparkRef is built from spark.
    GameObject& spark;
    TemplateRef<> sparkRef;
};

TEST_F(ObjectPoolTest, WakingRegistersThePoolAndMakesInactiveCopiesNamedBySlot) {
    ObjectPool& pool = MakePool({Cache(spark, 3)});
    EXPECT_EQ(ObjectPool::Pool.Get(), &pool);
    ASSERT_EQ(pool.caches[0].objects.size(), 3u);
    EXPECT_EQ(pool.activeCachedObjects.size(), 3u);
    for (int slot = 0; slot < 3; ++slot) {
        GameObject* copy = pool.caches[0].objects[static_cast<size_t>(slot)].Get();
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->GetName(), "Spark" + std::to_string(slot));
        EXPECT_FALSE(copy->IsActiveSelf());
        // Copies stand at the root of the scene, not under the pool, so destroying the pool's
        // object does not take them along by itself.
        EXPECT_EQ(copy->GetTransform().GetParent(), nullptr);
        EXPECT_NE(copy->GetComponent<PoolTesting::PoolProbe>(), nullptr);
        EXPECT_FALSE(HandedOut(pool, *copy));
    }
    EXPECT_TRUE(trace.Entries().empty()) << "copies must not run before they are spawned: " << trace.Joined();
}

TEST_F(ObjectPoolTest, SpawnHandsOutTheNextInactiveCopyAtThePose) {
    ObjectPool& pool = MakePool({Cache(spark, 3)});
    const auto& copies = pool.caches[0].objects;

    GameObject& first = ObjectPool::Spawn(sparkRef, {1, 2, 3}, TURNED);
    EXPECT_EQ(&first, copies[0].Get());
    EXPECT_TRUE(first.IsActiveInHierarchy());
    EXPECT_TRUE(HandedOut(pool, first));
    // Awake runs here for the first time, because the copy has been inactive since it was made.
    EXPECT_EQ(trace.Joined(), "Awake Spark0 OnEnable Spark0");
    const Vector3 position = first.GetTransform().GetPosition();
    EXPECT_NEAR(position.x, 1.0f, 1e-5f);
    EXPECT_NEAR(position.z, 3.0f, 1e-5f);
    EXPECT_NEAR((first.GetTransform().GetRotation() * Engine::VECTOR3_FORWARD).x, 1.0f, 1e-5f);

    EXPECT_EQ(&ObjectPool::Spawn(sparkRef, {}, Engine::QUATERNION_IDENTITY), copies[1].Get());
    EXPECT_EQ(&ObjectPool::Spawn(sparkRef, {}, Engine::QUATERNION_IDENTITY), copies[2].Get());
    // Back at slot 0 with Spark0 still out: it is skipped for the returned Spark1.
    ObjectPool::Unspawn(*copies[1]);
    Engine::LogCapture log;
    EXPECT_EQ(&ObjectPool::Spawn(sparkRef, {}, Engine::QUATERNION_IDENTITY), copies[1].Get());
    // The index ends one past the slot used: 0 was skipped, 1 taken, so the next search starts at
    // 2. Skipping a busy slot is not an overflow and gives no warning.
    EXPECT_EQ(pool.caches[0].cacheIndex, 2);
    EXPECT_EQ(log.CountAt(Engine::LogLevel::Warning), 0) << log.Text();
}

TEST_F(ObjectPoolTest, AFullCacheWarnsAndPutsTheCopyAtTheIndexBackBeforeHandingItOutAgain) {
    ObjectPool& pool = MakePool({Cache(spark, 2)});
    GameObject& first = ObjectPool::Spawn(sparkRef, {}, Engine::QUATERNION_IDENTITY);
    GameObject& second = ObjectPool::Spawn(sparkRef, {}, Engine::QUATERNION_IDENTITY);
    // Leaves only what the third spawn causes in the trace.
    trace.Clear();
    Engine::LogCapture log;

    GameObject& third = ObjectPool::Spawn(sparkRef, {4, 0, 0}, Engine::QUATERNION_IDENTITY);
    // Whoever still holds the first reference now shares the object with the new user.
    EXPECT_EQ(&third, &first);
    ASSERT_EQ(log.Lines().size(), 1u) << log.Text();
    EXPECT_EQ(log.Lines()[0].level, Engine::LogLevel::Warning);
    EXPECT_EQ(log.Lines()[0].text, FULL_CACHE_WARNING);
    // The reused copy is switched off and on, so its components see a fresh OnEnable as after any
    // spawn. There is no Awake, since the object is not new.
    EXPECT_EQ(trace.Joined(), "OnDisable Spark0 OnEnable Spark0");
    EXPECT_TRUE(third.IsActiveSelf());
    EXPECT_TRUE(HandedOut(pool, third));
    EXPECT_TRUE(second.IsActiveSelf());
    EXPECT_NEAR(third.GetTransform().GetPosition().x, 4.0f, 1e-5f);

    // The index moved on: the next overflow takes the second copy, with a warning of its own.
    EXPECT_EQ(&ObjectPool::Spawn(sparkRef, {}, Engine::QUATERNION_IDENTITY), &second);
    EXPECT_EQ(log.Count(FULL_CACHE_WARNING), 2);
}

TEST_F(ObjectPoolTest, UnspawnPutsACopyBackAndDestroysEveryOtherObject) {
    GameObject& smoke = MakeTemplate("Smoke");
    ObjectPool& pool = MakePool({Cache(spark, 2)});
    GameObject& copy = ObjectPool::Spawn(sparkRef, {}, Engine::QUATERNION_IDENTITY);
    // Kept as Refs, because plain references to these two would dangle after the frame below.
    const Ref<GameObject> instance(ObjectPool::Spawn(TemplateRef<>(smoke), {}, Engine::QUATERNION_IDENTITY));
    const Ref<GameObject> foreign(GameObject::Create("Foreign"));

    ObjectPool::Unspawn(copy);
    EXPECT_FALSE(copy.IsActiveSelf());
    EXPECT_FALSE(HandedOut(pool, copy));
    ObjectPool::Unspawn(*instance);
    ObjectPool::Unspawn(*foreign);
    // Gives the destruction requested by Unspawn a frame to take effect before the Refs are read.
    RunFrames(1);
    EXPECT_TRUE(copy.IsAlive());
    EXPECT_FALSE(instance);
    EXPECT_FALSE(foreign);
    // Both entries belong to the cached copies; returning one clears its mark and keeps the entry.
    EXPECT_EQ(pool.activeCachedObjects.size(), 2u);
}

TEST_F(ObjectPoolTest, ATemplateWithoutACacheOrWithoutAPoolIsInstantiated) {
    GameObject& smoke = MakeTemplate("Smoke");
    const auto expectInstance = [&](GameObject& spawned, const char* name) {
        EXPECT_EQ(spawned.GetName(), name);
        EXPECT_TRUE(spawned.IsActiveInHierarchy());
        EXPECT_NEAR(spawned.GetTransform().GetPosition().y, 7.0f, 1e-5f);
        EXPECT_EQ(trace.Joined(), std::string("Awake ") + name + " OnEnable " + name);
        // The comparison above is with the whole trace, so it has to be empty for the next call.
        trace.Clear();
    };
    {
        SCOPED_TRACE("no pool");
        expectInstance(ObjectPool::Spawn(sparkRef, {0, 7, 0}, Engine::QUATERNION_IDENTITY), "Spark");
    }
    ObjectPool& pool = MakePool({Cache(spark, 1)});
    {
        SCOPED_TRACE("no cache for the template");
        GameObject& spawned = ObjectPool::Spawn(TemplateRef<>(smoke), {0, 7, 0}, Engine::QUATERNION_IDENTITY);
        expectInstance(spawned, "Smoke");
        // The pool does not track an instance it has no cache for, which is why Unspawn destroys
        // such an object instead of keeping it.
        EXPECT_EQ(pool.activeCachedObjects.count(Ref<GameObject>(spawned)), 0u);
    }
    // Immediate, so that the registered pool is already gone when the next block reads it.
    Engine::Object::DestroyImmediate(&pool.GetGameObject());
    trace.Clear();
    {
        SCOPED_TRACE("the pool was destroyed");
        EXPECT_FALSE(ObjectPool::Pool);
        expectInstance(ObjectPool::Spawn(sparkRef, {0, 7, 0}, Engine::QUATERNION_IDENTITY), "Spark");
    }
}

TEST_F(ObjectPoolTest, TheLastCacheOfATemplateServesIt) {
    // Two caches for one template are not joined: the later one takes over, and this Spawn leaves
    // the earlier one's copy inactive.
    ObjectPool& pool = MakePool({Cache(spark, 1), Cache(spark, 2)});
    EXPECT_EQ(&ObjectPool::Spawn(sparkRef, {}, Engine::QUATERNION_IDENTITY), pool.caches[1].objects[0].Get());
    EXPECT_FALSE(pool.caches[0].objects[0]->IsActiveSelf());
}

TEST_F(ObjectPoolTest, ACopyDestroyedElsewhereIsMadeAgainWhenItsSlotComesUp) {
    ObjectPool& pool = MakePool({Cache(spark, 1)});
    // Destroys the copy without telling the pool, so its slot is left with an empty reference.
    Engine::Object::Destroy(&ObjectPool::Spawn(sparkRef, {}, Engine::QUATERNION_IDENTITY));
    RunFrames(1);
    trace.Clear();
    Engine::LogCapture log;

    // With one slot the index is back at 0 and finds nothing there. The replacement takes over the
    // slot's name and gets a full Awake as a new object. No overflow is logged, although the lost
    // copy was never returned.
    GameObject& again = ObjectPool::Spawn(sparkRef, {}, Engine::QUATERNION_IDENTITY);
    EXPECT_EQ(again.GetName(), "Spark0");
    EXPECT_EQ(&again, pool.caches[0].objects[0].Get());
    EXPECT_TRUE(again.IsActiveSelf());
    EXPECT_EQ(trace.Joined(), "Awake Spark0 OnEnable Spark0");
    // The old key has to leave the map, or it would grow with each copy lost this way.
    EXPECT_EQ(pool.activeCachedObjects.size(), 1u) << "the destroyed copy is forgotten";
    EXPECT_TRUE(HandedOut(pool, again));
    EXPECT_EQ(log.Lines().size(), 0u) << log.Text();
}

TEST_F(ObjectPoolTest, DestroyingThePoolDestroysItsCopies) {
    ObjectPool& pool = MakePool({Cache(spark, 2)});
    const Ref<GameObject> spawned(ObjectPool::Spawn(sparkRef, {}, Engine::QUATERNION_IDENTITY));
    // One copy is in use and one is waiting, so both states are covered when the pool goes.
    const Ref<GameObject> waiting = pool.caches[0].objects[1];
    Engine::Object::Destroy(&pool.GetGameObject());
    RunFrames(1);
    EXPECT_FALSE(ObjectPool::Pool);
    EXPECT_FALSE(spawned);
    EXPECT_FALSE(waiting);
}

TEST_F(ObjectPoolTest, BadCachesHoldNoCopiesAndSayWhy) {
    ObjectCache unset;
    Engine::LogCapture log;
    // Two errors for three caches: the missing template and the size of -1 are reported, while a
    // size of 0 is accepted in silence and makes no copies.
    ObjectPool& pool = MakePool({unset, Cache(spark, -1), Cache(spark, 0)});
    EXPECT_EQ(pool.activeCachedObjects.size(), 0u);
    EXPECT_EQ(log.CountAt(Engine::LogLevel::Error), 2) << log.Text();
    EXPECT_TRUE(log.Contains("a cache has no template")) << log.Text();
    EXPECT_TRUE(log.Contains("the cache of 'Spark' has cacheSize -1")) << log.Text();
    // An empty cache of the template is no cache: the template is instantiated.
    GameObject& spawned = ObjectPool::Spawn(sparkRef, {}, Engine::QUATERNION_IDENTITY);
    EXPECT_EQ(spawned.GetName(), "Spark");
}

// The designers' side: a pool, its caches and a timer on the cached effect, all written as data.
TEST_F(ObjectPoolTest, APoolWrittenAsDataCopiesItsTemplatesAndTheirTimersPutThemAway) {
    TestSupport::TempTree tree("pools");
    // The empty path points the timer at the PoolProbe on its own object. Each copy must get this
    // reference redirected to its own probe, not to the template's.
    tree.Write("templates/fx/spark.json", R"({
        "name": "Spark",
        "components": [{"type": "PoolProbe"},
                       {"type": "PoolDisablerComponent", "_delayUnspawn": 0.5,
                        "_selfComponent": {"path": "", "component": "PoolProbe"}}]
    })");
    tree.Write("templates/fx/smoke.json", R"({"name": "Smoke"})");
    // The second cache leaves out cacheSize to show its default.
    tree.Write("templates/fx/pool.json", R"({
        "name": "Effects",
        "components": [{"type": "ObjectPool", "caches": [{"template": "template:fx/spark", "cacheSize": 2},
                                                          {"template": "template:fx/smoke"}]}]
    })");
    Engine::AssetDatabase assets(std::vector<std::filesystem::path>{tree.Path()});
    Engine::TemplateLibrary library(assets);
    Engine::Diagnostics problems;
    GameObject* prototype = library.Load(*Engine::AssetId::Parse("template:fx/pool"), problems);
    ASSERT_NE(prototype, nullptr) << problems.ToString();

    // Loading gives only a prototype. The pool wakes and fills its caches when the prototype is
    // instantiated.
    ObjectPool& pool = *Engine::Instantiator::Instantiate(*prototype).GetComponent<ObjectPool>();
    ASSERT_EQ(pool.caches.size(), 2u);
    ASSERT_EQ(pool.caches[0].objects.size(), 2u);
    EXPECT_EQ(pool.caches[0].objects[1]->GetName(), "Spark1");
    EXPECT_EQ(pool.caches[1].objects.size(), 10u) << "cacheSize defaults to 10";

    GameObject& effect = ObjectPool::Spawn(pool.caches[0].template_, {}, Engine::QUATERNION_IDENTITY);
    EXPECT_EQ(effect.GetName(), "Spark0");
    // The timer is set to 0.5 s; the extra 0.1 s leaves room for the frame in which it fires.
    RunUntil(Engine::Time::CurrentTimeAsDouble() + 0.6);
    EXPECT_FALSE(effect.IsActiveSelf()) << "put away by its own timer";
    ASSERT_EQ(PoolManager::ComponentStack().size(), 1u);
    EXPECT_EQ(PoolManager::ComponentStack().top().Get(), effect.GetComponent<PoolTesting::PoolProbe>())
        << "the reference to the copy's own component follows the copy";
    // Put away by the timer, not returned to the pool, yet inactive: the next turn may use it.
    EXPECT_TRUE(HandedOut(pool, effect));
    // After one spawn the index stands at 1, so Spark1 comes first. It then wraps to 0 and takes
    // Spark0, still marked as handed out: whether a copy is free depends on its being inactive,
    // not on the mark.
    EXPECT_EQ(&ObjectPool::Spawn(pool.caches[0].template_, {}, Engine::QUATERNION_IDENTITY),
              pool.caches[0].objects[1].Get());
    EXPECT_EQ(&ObjectPool::Spawn(pool.caches[0].template_, {}, Engine::QUATERNION_IDENTITY), &effect);
}

} // namespace
} // namespace MyUtilites
