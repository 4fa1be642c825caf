/*
 * Checks the life of pooled game objects: made on demand, given back, reused and finally destroyed
 * or let go. A pool is created under a unique name and owns a group object; idle objects are
 * parked inactive under it, sorted into sub-pools by key. Spawn takes an idle object before
 * calling the maker it is given, and Despawn puts the object back. The last tests cover the pool
 * names themselves, which are freed by destroying a pool or its group and are kept apart per
 * runtime.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Transform.h"
#include "tests/support/TestSupport.h"

using engine::GameObject;
using engine::ObjectPool;
using engine::ObjectPools;
using engine::Ref;

namespace {

class ObjectPoolTest : public zytest::EngineTest {
protected:
    int made = 0;
    // The closure counts each real creation in made, which tells reuse from a new object. It keeps
    // the fixture and the bare name pointer, so both must outlive it; the callers pass string
    // literals.
    std::function<GameObject*()> Maker(const char* name) {
        return [this, name] {
            ++made;
            return GameObject::Create(name);
        };
    }
};

TEST_F(ObjectPoolTest, SpawnReusesWhatWasGivenBackAndParksItUnderTheGroup) {
    auto pool = ObjectPools::Create("Effects");
    ASSERT_TRUE(pool);
    ASSERT_NE(pool->group(), nullptr);
    EXPECT_EQ(pool->group()->gameObject()->name(), "Effects");
    GameObject* parent = GameObject::Create("Stage");

    GameObject* a = pool->Spawn("spark", Maker("spark"), parent->transform());
    GameObject* b = pool->Spawn("spark", Maker("spark"), parent->transform());
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    // Nothing was idle at either call, so both went to the maker.
    EXPECT_EQ(made, 2);
    EXPECT_EQ(a->parent(), parent);
    EXPECT_TRUE(pool->IsSpawned(a->transform()));
    EXPECT_EQ(pool->SpawnedCount("spark"), 2u);

    a->transform()->SetLocalPosition({5, 0, 0});
    ASSERT_TRUE(pool->Despawn(a->transform()));
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(a->transform()->parent(), pool->group());
    EXPECT_FALSE(pool->IsSpawned(a->transform()));
    EXPECT_EQ(pool->IdleCount("spark"), 1u);
    EXPECT_EQ(pool->SpawnedCount("spark"), 1u);
    EXPECT_TRUE(pool->Despawn(a->transform())) << "giving back twice keeps one idle entry";
    EXPECT_EQ(pool->IdleCount("spark"), 1u);

    GameObject* again = pool->Spawn("spark", Maker("spark"), nullptr);
    EXPECT_EQ(again, a) << "the idle object comes back before a new one is made";
    EXPECT_EQ(made, 2);
    EXPECT_TRUE(again->activeSelf());
    EXPECT_EQ(again->parent(), nullptr) << "no parent: the scene root";
    EXPECT_EQ(pool->IdleCount("spark"), 0u);

    // Gives back both objects still out: a, which was spawned a second time, and b, which never
    // came back.
    pool->DespawnAll();
    EXPECT_EQ(pool->SpawnedCount("spark"), 0u);
    EXPECT_EQ(pool->IdleCount("spark"), 2u);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
}

TEST_F(ObjectPoolTest, ObjectsThePoolNeverGaveOutJoinTheSubPoolOfTheirName) {
    auto pool = ObjectPools::Create("Model");
    GameObject* stray = GameObject::Create("card_07");
    ASSERT_TRUE(pool->Despawn(stray->transform()));
    // No Spawn told the pool a key for this object, so its own name, card_07, becomes the key.
    EXPECT_EQ(pool->IdleCount("card_07"), 1u);
    // A null maker is fine as long as an idle object is there to hand out.
    EXPECT_EQ(pool->Spawn("card_07", nullptr), stray);
    EXPECT_EQ(pool->Spawn("card_07", nullptr), nullptr) << "nothing idle and nothing to make it with";
    EXPECT_FALSE(pool->Despawn(nullptr));
}

TEST_F(ObjectPoolTest, RemovingASubPoolDestroysItsIdleObjectsAndLetsTheSpawnedGo) {
    auto pool = ObjectPools::Create("Model");
    // Ref turns false once its object is destroyed, which a raw pointer could not show. The checks
    // below run without a frame in between, so the destruction has to be visible at once.
    Ref<GameObject> idle = pool->Spawn("hero", Maker("hero"));
    Ref<GameObject> inUse = pool->Spawn("hero", Maker("hero"));
    Ref<GameObject> other = pool->Spawn("pet", Maker("pet"));
    pool->Despawn(idle->transform());
    pool->Despawn(other->transform());

    EXPECT_TRUE(pool->RemovePrefabPool("hero"));
    EXPECT_FALSE(idle);
    ASSERT_TRUE(inUse);
    EXPECT_TRUE(inUse->activeSelf());
    // The pool forgets the object without touching it: it stays active in the scene, and its
    // holder must now destroy it.
    EXPECT_FALSE(pool->IsSpawned(inUse->transform()));
    EXPECT_TRUE(other) << "other sub-pools stay";
    EXPECT_EQ(pool->IdleCount("pet"), 1u);
    EXPECT_FALSE(pool->RemovePrefabPool("hero"));
}

TEST_F(ObjectPoolTest, OnePoolPerNameAndADestroyedPoolIsDeadForItsHolders) {
    auto pool = ObjectPools::Create("Model");
    ASSERT_TRUE(pool);
    EXPECT_EQ(ObjectPools::Get("Model"), pool);
    // A taken name gives null and an error in the log, not the existing pool; Get is the call for
    // that.
    EXPECT_EQ(ObjectPools::Create("Model"), nullptr);
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Error, "\"Model\""));

    Ref<GameObject> parked = pool->Spawn("a", Maker("a"));
    Ref<GameObject> out = pool->Spawn("a", Maker("a"));
    pool->Despawn(parked->transform());
    EXPECT_TRUE(ObjectPools::Destroy("Model"));
    EXPECT_FALSE(parked) << "idle objects go with the group";
    EXPECT_TRUE(out) << "spawned ones are let go";
    // The holder's pointer itself stays non-null, so a dead pool is recognised by IsAlive; its
    // calls then refuse quietly, even with a maker supplied.
    EXPECT_FALSE(pool->IsAlive());
    EXPECT_EQ(pool->Spawn("a", Maker("a")), nullptr);
    EXPECT_FALSE(pool->Despawn(out->transform()));
    EXPECT_FALSE(ObjectPools::ContainsKey("Model"));
    EXPECT_FALSE(ObjectPools::Destroy("Model"));

    // A group destroyed with its scene object frees the name too.
    auto next = ObjectPools::Create("Model");
    ASSERT_TRUE(next);
    // Goes round ObjectPools::Destroy: losing the group object alone must end the pool, or the
    // name would stay taken by a pool with nowhere to park.
    engine::Destroy(next->group()->gameObject());
    EXPECT_EQ(ObjectPools::Get("Model"), nullptr);
    EXPECT_TRUE(ObjectPools::Create("Model"));
}

TEST_F(ObjectPoolTest, PoolsBelongToTheirRuntime) {
    ASSERT_TRUE(ObjectPools::Create("Model"));
    {
        zytest::TempDir other;
        // While this second runtime lives it is the current one, so the lookups see its own empty
        // set of pools. It is declared after its directory and so is destroyed before it; then the
        // outer runtime's "Model" is found again.
        zytest::TestRuntime second(other.path());
        EXPECT_FALSE(ObjectPools::ContainsKey("Model"));
        EXPECT_TRUE(ObjectPools::Create("Model"));
    }
    EXPECT_TRUE(ObjectPools::ContainsKey("Model"));
}

}  // namespace
