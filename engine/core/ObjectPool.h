#pragma once
// Named pools of reusable scene objects. A pool keeps its idle objects inactive
// under its group object, one sub-pool per template name; spawning takes an idle
// object of the sub-pool before it makes a new one.
//
//   std::shared_ptr<ObjectPool> pool = ObjectPools::Create("Model");
//   GameObject* go = pool->Spawn("card_01", [] { return MakeCard(); }, parent);
//   pool->Despawn(go->transform());         // inactive, under the group, ready for reuse
//   ObjectPools::Destroy("Model");          // the group and every idle object go
//
// Pools belong to the runtime that was current when they were made. A pool
// whose group object was destroyed (with the scene it was in, or by
// ObjectPools::Destroy) is dead: its calls do nothing, holders of it see it
// dead rather than dangling, and a new pool may take its name.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class Transform;

class ObjectPool {
public:
    ~ObjectPool();
    const std::string& name() const { return m_Name; }
    // Where idle objects wait; null once the group object is destroyed.
    Transform* group() const;
    bool IsAlive() const { return group() != nullptr; }

    // An idle object of the sub-pool, made active under `parent` (the scene root
    // when null), or else the object `create` makes, which joins the sub-pool.
    // Null when the pool is dead or `create` gives nothing.
    GameObject* Spawn(std::string_view prefabName, const std::function<GameObject*()>& create,
                      Transform* parent = nullptr);
    // Back into the pool: inactive, under the group, in the sub-pool it was
    // spawned from; an object the pool never gave out joins the sub-pool of its
    // own name. False for a missing object or a dead pool.
    bool Despawn(Transform* instance);
    // Every spawned object back into the pool.
    void DespawnAll();
    // Drops the sub-pool: its idle objects are destroyed, its spawned ones are
    // let go (they stay where they are, no longer the pool's). False when absent.
    bool RemovePrefabPool(std::string_view prefabName);

    bool IsSpawned(const Transform* instance) const;
    size_t SpawnedCount(std::string_view prefabName) const;
    size_t IdleCount(std::string_view prefabName) const;
    size_t PrefabPoolCount() const { return m_Prefabs.size(); }

private:
    friend class ObjectPools;
    struct PrefabPool {
        std::string name;
        std::vector<Ref<GameObject>> spawned, idle;
        void Prune();
    };
    explicit ObjectPool(std::string name);
    PrefabPool* Find(std::string_view prefabName);
    const PrefabPool* Find(std::string_view prefabName) const;
    PrefabPool& Get(std::string_view prefabName);
    void Park(GameObject* go);

    std::string m_Name;
    Ref<GameObject> m_Group;
    std::vector<std::unique_ptr<PrefabPool>> m_Prefabs;
};

// The registry of named pools of the current runtime.
class ObjectPools {
public:
    // A new pool with its group object at the root of the current scene. Null,
    // with an error logged, when a live pool already has the name.
    static std::shared_ptr<ObjectPool> Create(std::string_view name);
    // Destroys the pool's group (and the idle objects in it) and forgets the pool;
    // spawned objects are let go. False when there is no such pool.
    static bool Destroy(std::string_view name);
    // The live pool of that name, or null.
    static std::shared_ptr<ObjectPool> Get(std::string_view name);
    static bool ContainsKey(std::string_view name) { return Get(name) != nullptr; }
};

}  // namespace engine
