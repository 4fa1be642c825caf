/*
 * Exercises the pool that parks models given back by their users. An instance object owns a named
 * pool whose group hangs below it; a despawned model is deactivated and moved under that group, or
 * destroyed when the instance holds no pool. The instance and the pool registry are shared static
 * state, and reading the instance creates it when there is none, so several tests turn on which
 * calls read it and which only check that it is valid.
 */
#include <gtest/gtest.h>

#include "client/assets/ModelPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tests/support/TestSupport.h"

using engine::GameObject;
using engine::ObjectPools;
using engine::Ref;

namespace {

class ModelPoolTest : public zytest::EngineTest {};

TEST_F(ModelPoolTest, SpawningGivesNothingAndAnEmptyNameIsAnError) {
    const char* kError = "ModelManager: Error! Can't input null/empty model name!";
    GameObject* parent = GameObject::Create("Stage");
    // A valid name also returns null and leaves the stage without children; only the empty name
    // logs the error.
    EXPECT_EQ(ModelPool::SpawnModel("card_001", 1, true, parent->transform()), nullptr);
    EXPECT_EQ(m_Log->Count(kError), 0u);
    EXPECT_EQ(ModelPool::SpawnModel("", 0, false, nullptr), nullptr);
    EXPECT_EQ(m_Log->Count(kError), 1u);
    EXPECT_TRUE(ModelPool::IsValid()) << "spawning reads the instance, which makes one";
    EXPECT_EQ(parent->transform()->childCount(), 0);
}

TEST_F(ModelPoolTest, TheInstanceKeepsThePoolModelWithItsGroupUnderItself) {
    ModelPool* mp = ModelPool::CreateModelPool();
    ASSERT_NE(mp, nullptr);
    EXPECT_EQ(mp->gameObject()->name(), "ModelPool");
    EXPECT_EQ(ModelPool::CreateModelPool(), mp);
    auto pool = ObjectPools::Get(ModelPool::MODEL);
    ASSERT_TRUE(pool);
    EXPECT_EQ(mp->modelPool(), pool);
    EXPECT_TRUE(mp->poolExist());
    EXPECT_EQ(pool->group()->parent(), mp->transform());
}

TEST_F(ModelPoolTest, GivingAModelBackParksItInThePool) {
    ModelPool* mp = ModelPool::CreateModelPool();
    // The pool stands away from the origin so that world and local positions differ. Had the model
    // kept its local position under the group, it would now be at x = 101.
    mp->transform()->SetLocalPosition({100, 0, 0});
    GameObject* model = GameObject::Create("card_001");
    model->transform()->SetLocalPosition({1, 2, 3});
    ModelPool::DespawnModel(model);
    auto pool = mp->modelPool();
    EXPECT_FALSE(model->activeSelf());
    EXPECT_EQ(model->transform()->parent(), pool->group());
    EXPECT_EQ(model->transform()->position(), (engine::Vector3{1, 2, 3})) << "moved under the group where it was";
    EXPECT_EQ(pool->IdleCount("card_001"), 1u);

    GameObject* second = GameObject::Create("card_002");
    ModelPool::DespawnModel(second->transform());
    EXPECT_EQ(pool->IdleCount("card_002"), 1u);
    // Both overloads accept null; there is nothing to check beyond the calls returning.
    ModelPool::DespawnModel(static_cast<GameObject*>(nullptr));
    ModelPool::DespawnModel(static_cast<engine::Transform*>(nullptr));
}

TEST_F(ModelPoolTest, AnObjectGivenBackBeforeThereIsAnInstanceIsLeftAloneUnlessByItsTransform) {
    GameObject* model = GameObject::Create("card_001");
    ModelPool::DespawnModel(model);
    EXPECT_FALSE(ModelPool::IsValid());
    EXPECT_TRUE(model->activeSelf());
    EXPECT_EQ(model->parent(), nullptr);

    ModelPool::DespawnModel(model->transform());  // reads the instance, which makes one
    ASSERT_TRUE(ModelPool::IsValid());
    EXPECT_FALSE(model->activeSelf());
    EXPECT_EQ(ModelPool::instance()->modelPool()->IdleCount("card_001"), 1u);
}

TEST_F(ModelPoolTest, WithoutAPlacedGroupAModelGivenBackIsDestroyed) {
    // Another pool took the name first: the instance holds none.
    auto taken = ObjectPools::Create(ModelPool::MODEL);
    ModelPool* mp = ModelPool::CreateModelPool();
    EXPECT_FALSE(mp->poolExist());
    EXPECT_FALSE(mp->modelPool());
    // A Ref reads as empty once its object is destroyed, which lets the test look at the model
    // afterwards without a dangling pointer.
    Ref<GameObject> model = GameObject::Create("card_001");
    ModelPool::DespawnModel(model.get());
    EXPECT_FALSE(model);
    EXPECT_EQ(taken->IdleCount("card_001"), 0u);
}

TEST_F(ModelPoolTest, DestroyingOneModelsSubPoolDestroysItsParkedObjects) {
    ModelPool::CreateModelPool();
    Ref<GameObject> a = GameObject::Create("card_001");
    Ref<GameObject> b = GameObject::Create("card_002");
    ModelPool::DespawnModel(a.get());
    ModelPool::DespawnModel(b.get());
    ModelPool::DestroySpawnPool("card_001");
    EXPECT_FALSE(a);
    EXPECT_TRUE(b);
    // A name that has no parked models is accepted quietly.
    ModelPool::DestroySpawnPool("card_404");
}

TEST_F(ModelPoolTest, DestroyingThePoolTakesEveryModelAndLaterModelsAreDestroyed) {
    ModelPool* mp = ModelPool::CreateModelPool();
    auto pool = mp->modelPool();
    // No card_003 is idle, so the pool calls the factory. The object is still out when the pool is
    // destroyed, unlike the parked card_001.
    GameObject* out = pool->Spawn("card_003", [] { return GameObject::Create("card_003"); });
    Ref<GameObject> spawned = out;
    Ref<GameObject> parked = GameObject::Create("card_001");
    ModelPool::DespawnModel(parked.get());

    ModelPool::DestroySpawnPool();
    EXPECT_FALSE(parked);
    EXPECT_FALSE(spawned) << "returned first, then destroyed with the pool";
    EXPECT_FALSE(ObjectPools::ContainsKey(ModelPool::MODEL));
    EXPECT_FALSE(mp->modelPool());

    // The pool is gone but the instance stays: a model given back now is destroyed.
    Ref<GameObject> late = GameObject::Create("card_002");
    ModelPool::DespawnModel(late.get());
    EXPECT_FALSE(late);
    ModelPool::DestroySpawnPool();  // nothing held: nothing happens
}

TEST_F(ModelPoolTest, AfterTheInstanceIsDestroyedTheNextReadMakesANewOneWithAFreshPool) {
    ModelPool* first = ModelPool::CreateModelPool();
    engine::Destroy(first->gameObject());
    EXPECT_FALSE(ModelPool::IsValid()) << "its registration is kept, and reads as empty";
    // The instance reads as invalid at once, but the frame lets the destruction finish and take
    // the old pool with it. A pool still registered under the name would leave the new instance
    // without one, as when another pool took the name first.
    Frames(1);
    ModelPool* second = ModelPool::instance();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second->gameObject(), nullptr);
    EXPECT_TRUE(second->poolExist()) << "the old pool went with the old object's group";
    EXPECT_EQ(ObjectPools::Get(ModelPool::MODEL), second->modelPool());
}

TEST_F(ModelPoolTest, DestroyingPoolsWithoutAValidInstanceDoesNothing) {
    // Neither overload may read the instance, since that would create one together with a pool
    // just to destroy it; the checks below would then find both.
    ModelPool::DestroySpawnPool("card_001");
    ModelPool::DestroySpawnPool();
    EXPECT_FALSE(ModelPool::IsValid());
    EXPECT_FALSE(ObjectPools::ContainsKey(ModelPool::MODEL));
}

}  // namespace
