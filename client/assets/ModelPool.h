#pragma once
// The scene component that keeps one object pool, "Model", for reusing model
// instances. Spawning is not settled yet: SpawnModel gives nothing. Giving a
// model back parks it in the pool (or destroys it when there is no pool).
//
//   ModelPool::CreateModelPool();          // finds or makes the component and its pool
//   ModelPool::DespawnModel(model);        // inactive under the pool's group
//   ModelPool::DestroySpawnPool();         // every pooled model goes
#include <cstdint>
#include <memory>
#include <string>

#include "client/common/ComponentSingleton.h"
#include "engine/core/ObjectPool.h"

class ILoadAdapter;

class ModelPool : public ComponentSingleton<ModelPool> {
public:
    static constexpr const char* MODEL = "Model";

    // The resource interface models load through.
    static ILoadAdapter* ModelAdapter();
    static ModelPool* CreateModelPool();

    // Removes that model's sub-pool, when the instance is valid and holds a pool.
    static void DestroySpawnPool(const std::string& modelName);
    // Returns every object, destroys the pool "Model" and forgets it, when the
    // instance is valid and holds a pool.
    static void DestroySpawnPool();

    // Always nothing for now; an empty name is logged as an error.
    static engine::GameObject* SpawnModel(const std::string& modelName, int32_t spawnKind, bool resetTransform,
                                          engine::Transform* parent);
    engine::GameObject* _SpawnModel(const std::string& modelName, int32_t spawnKind, bool resetTransform,
                                    engine::Transform* parent);

    // Only when an instance is already registered.
    static void DespawnModel(engine::GameObject* model);
    // Through the instance, which is made when there is none.
    static void DespawnModel(engine::Transform* model);
    void _DespawnModel(engine::Transform* model);

    const std::shared_ptr<engine::ObjectPool>& modelPool() const { return m_modelPool; }
    bool poolExist() const { return m_poolExist; }

protected:
    void OnInitialize() override;
    // Empty: the registration outlives the component and then reads as empty.
    void OnFinalize() override {}

private:
    std::shared_ptr<engine::ObjectPool> m_modelPool;
    bool m_poolExist = false;
};
