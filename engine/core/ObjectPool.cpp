/*
 * Recycles scene objects by moving Refs between a spawned and an idle list, one pair per template
 * name. Spawn takes from the idle list or calls the caller's factory; Despawn puts an object back
 * and parks it inactive under the group object. The group decides whether a pool is alive: once it
 * is destroyed, group() gives null and Spawn, Despawn and DespawnAll return without effect. Pools
 * are registered by name in a static list with one slot per runtime, which takes no lock.
 */
#include "engine/core/ObjectPool.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

// The pools of one runtime. The connection is only a life token: it reads as
// disconnected once its runtime is gone, and a new runtime at the same address
// then gets a fresh slot.
struct PoolSlot {
    Runtime* runtime;
    Connection life;
    std::vector<std::shared_ptr<ObjectPool>> pools;
};

std::vector<PoolSlot>& Slots() {
    static std::vector<PoolSlot> slots;
    return slots;
}

// Null without a current runtime, or when it has no slot and `create` is false. The result points
// into the slot vector, so it holds only until a later call adds or erases a slot.
std::vector<std::shared_ptr<ObjectPool>>* CurrentPools(bool create) {
    if (!Runtime::HasCurrent()) return nullptr;
    Runtime& rt = Runtime::Current();
    auto& slots = Slots();
    // Has to come before the search, or a dead runtime's slot could match a new runtime at the
    // same address.
    std::erase_if(slots, [](const PoolSlot& s) { return !s.life.Connected(); });
    for (auto& s : slots)
        if (s.runtime == &rt) return &s.pools;
    if (!create) return nullptr;
    slots.push_back(PoolSlot{&rt, rt.sceneUnloaded.Add([](Scene&) {}), {}});
    return &slots.back().pools;
}

}  // namespace

// --- ObjectPool ------------------------------------------------------------------

ObjectPool::ObjectPool(std::string name) : m_Name(std::move(name)) {}
ObjectPool::~ObjectPool() = default;

Transform* ObjectPool::group() const {
    GameObject* g = m_Group.get();
    return g ? g->transform() : nullptr;
}

// Drops Refs whose objects were destroyed elsewhere, so the entries left can be used without a
// null check.
void ObjectPool::PrefabPool::Prune() {
    std::erase_if(spawned, [](const Ref<GameObject>& r) { return !r; });
    std::erase_if(idle, [](const Ref<GameObject>& r) { return !r; });
}

ObjectPool::PrefabPool* ObjectPool::Find(std::string_view prefabName) {
    for (auto& p : m_Prefabs)
        if (p->name == prefabName) return p.get();
    return nullptr;
}

const ObjectPool::PrefabPool* ObjectPool::Find(std::string_view prefabName) const {
    for (auto& p : m_Prefabs)
        if (p->name == prefabName) return p.get();
    return nullptr;
}

ObjectPool::PrefabPool& ObjectPool::Get(std::string_view prefabName) {
    if (PrefabPool* p = Find(prefabName)) return *p;
    // Each sub-pool is allocated on its own so its address survives growth of the vector: Spawn
    // holds a reference to one while `create` runs, and that may spawn another template from this
    // pool.
    m_Prefabs.push_back(std::make_unique<PrefabPool>());
    m_Prefabs.back()->name = std::string(prefabName);
    return *m_Prefabs.back();
}

void ObjectPool::Park(GameObject* go) {
    go->SetActive(false);
    Transform* g = group();
    if (go->transform()->parent() != g) go->transform()->SetParent(g, false);
}

GameObject* ObjectPool::Spawn(std::string_view prefabName, const std::function<GameObject*()>& create,
                              Transform* parent) {
    if (!IsAlive()) return nullptr;
    PrefabPool& p = Get(prefabName);
    p.Prune();
    GameObject* go = nullptr;
    // Reuse is first in, first out: Despawn appends, so after A and then B are despawned, the next
    // Spawn gives A.
    if (!p.idle.empty()) {
        go = p.idle.front().get();
        p.idle.erase(p.idle.begin());
    } else {
        if (!create) return nullptr;
        go = create();
        if (!IsValid(go)) return nullptr;
    }
    // Recorded before activation, so code that runs during SetActive already finds the object
    // spawned.
    p.spawned.emplace_back(go);
    go->transform()->SetParent(parent, false);
    go->SetActive(true);
    return go;
}

bool ObjectPool::Despawn(Transform* instance) {
    if (!IsValid(instance) || !IsAlive()) return false;
    GameObject* go = instance->gameObject();
    PrefabPool* home = nullptr;
    // Matches by object identity, not name, so a renamed object still returns to the sub-pool it
    // was spawned from.
    for (auto& p : m_Prefabs) {
        p->Prune();
        auto it = std::find_if(p->spawned.begin(), p->spawned.end(),
                               [&](const Ref<GameObject>& r) { return r.get() == go; });
        if (it != p->spawned.end()) {
            p->spawned.erase(it);
            home = p.get();
            break;
        }
        // Without this check a second Despawn would list the object as idle twice, and two later
        // Spawns would hand out the same object.
        if (std::any_of(p->idle.begin(), p->idle.end(), [&](const Ref<GameObject>& r) { return r.get() == go; })) {
            Park(go);  // already idle: only put it back in place
            return true;
        }
    }
    if (!home) home = &Get(go->name());
    home->idle.emplace_back(go);
    Park(go);
    return true;
}

void ObjectPool::DespawnAll() {
    if (!IsAlive()) return;
    for (auto& p : m_Prefabs) {
        p->Prune();
        for (auto& r : p->spawned) {
            p->idle.push_back(r);
            Park(r.get());
        }
        p->spawned.clear();
    }
}

// Only idle objects are destroyed; the spawned ones merely lose their Refs. If one of them is
// despawned later, no list holds it, so it joins the sub-pool of its own name.
bool ObjectPool::RemovePrefabPool(std::string_view prefabName) {
    auto it = std::find_if(m_Prefabs.begin(), m_Prefabs.end(), [&](auto& p) { return p->name == prefabName; });
    if (it == m_Prefabs.end()) return false;
    for (auto& r : (*it)->idle)
        if (GameObject* go = r.get()) Destroy(go);
    m_Prefabs.erase(it);
    return true;
}

bool ObjectPool::IsSpawned(const Transform* instance) const {
    if (!IsValid(instance)) return false;
    const GameObject* go = instance->gameObject();
    for (auto& p : m_Prefabs)
        for (auto& r : p->spawned)
            if (r.get() == go) return true;
    return false;
}

// A const call cannot prune, so dead Refs are skipped in the count: three entries with one object
// destroyed give 2.
size_t ObjectPool::SpawnedCount(std::string_view prefabName) const {
    const PrefabPool* p = Find(prefabName);
    return p ? static_cast<size_t>(std::count_if(p->spawned.begin(), p->spawned.end(),
                                                 [](const Ref<GameObject>& r) { return static_cast<bool>(r); }))
             : 0;
}

size_t ObjectPool::IdleCount(std::string_view prefabName) const {
    const PrefabPool* p = Find(prefabName);
    return p ? static_cast<size_t>(std::count_if(p->idle.begin(), p->idle.end(),
                                                 [](const Ref<GameObject>& r) { return static_cast<bool>(r); }))
             : 0;
}

// --- ObjectPools -----------------------------------------------------------------

std::shared_ptr<ObjectPool> ObjectPools::Create(std::string_view name) {
    auto* pools = CurrentPools(true);
    if (!pools) return nullptr;
    // Dead pools stay listed until this sweep; removing them first frees their names.
    std::erase_if(*pools, [](const std::shared_ptr<ObjectPool>& p) { return !p->IsAlive(); });
    for (auto& p : *pools)
        if (p->name() == name) {
            Debug::LogError("ObjectPools: a pool named \"" + std::string(name) + "\" exists already");
            return nullptr;
        }
    // The constructor is private and open to this class as a friend, which std::make_shared could
    // not use.
    std::shared_ptr<ObjectPool> pool(new ObjectPool(std::string(name)));
    pool->m_Group = GameObject::Create(std::string(name));
    pools->push_back(pool);
    return pool;
}

bool ObjectPools::Destroy(std::string_view name) {
    auto* pools = CurrentPools(false);
    if (!pools) return false;
    auto it = std::find_if(pools->begin(), pools->end(), [&](auto& p) { return p->name() == name; });
    if (it == pools->end()) return false;
    // Read before the group is destroyed, since liveness depends on it. A pool already dead is
    // still removed from the list, but the result is false.
    const bool alive = (*it)->IsAlive();
    // Qualified because a plain Destroy here would find this class's own member, which takes a
    // name.
    if (GameObject* g = (*it)->m_Group.get()) engine::Destroy(g);
    pools->erase(it);
    return alive;
}

std::shared_ptr<ObjectPool> ObjectPools::Get(std::string_view name) {
    auto* pools = CurrentPools(false);
    if (!pools) return nullptr;
    for (auto& p : *pools)
        if (p->name() == name && p->IsAlive()) return p;
    return nullptr;
}

}  // namespace engine
