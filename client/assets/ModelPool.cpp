/*
 * Takes back model instances, parking them under an engine object pool or destroying them when no
 * usable pool is left. OnInitialize makes the pool and hangs its group under this component; both
 * DespawnModel overloads end in _DespawnModel, which chooses between the two outcomes. Destroying
 * the pool leaves m_poolExist set, so the flag alone does not prove that a pool is there.
 */
#include "client/assets/ModelPool.h"

#include "client/assets/ResourceLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

ILoadAdapter* ModelPool::ModelAdapter() { return ResourceLoader::Adapter(); }

ModelPool* ModelPool::CreateModelPool() { return instance(); }

void ModelPool::OnInitialize() {
    if (!m_modelPool) m_modelPool = engine::ObjectPools::Create(MODEL);
    // The flag is raised only when both the pool and its group exist, since parking needs the
    // group as a parent.
    if (m_modelPool && m_modelPool->group()) {
        m_modelPool->group()->SetParent(transform(), false);
        m_poolExist = true;
    }
}

void ModelPool::DestroySpawnPool(const std::string& modelName) {
    if (!IsValid()) return;
    ModelPool* self = instance();
    if (self->m_modelPool) self->m_modelPool->RemovePrefabPool(modelName);
}

void ModelPool::DestroySpawnPool() {
    if (!IsValid()) return;
    ModelPool* self = instance();
    if (!self->m_modelPool) return;
    self->m_modelPool->DespawnAll();
    engine::ObjectPools::Destroy(MODEL);
    // With the handle dropped, a later _DespawnModel finds no group and destroys its model.
    self->m_modelPool.reset();
}

engine::GameObject* ModelPool::SpawnModel(const std::string& modelName, int32_t spawnKind, bool resetTransform,
                                          engine::Transform* parent) {
    return instance()->_SpawnModel(modelName, spawnKind, resetTransform, parent);
}

engine::GameObject* ModelPool::_SpawnModel(const std::string& modelName, int32_t /*spawnKind*/,
                                           bool /*resetTransform*/, engine::Transform* /*parent*/) {
    if (modelName.empty()) engine::Debug::LogError("ModelManager: Error! Can't input null/empty model name!");
    return nullptr;
}

void ModelPool::DespawnModel(engine::GameObject* model) {
    // IsValid() is asked before instance(), which would otherwise make a component just to take
    // back one model.
    if (engine::IsValid(model) && IsValid()) instance()->_DespawnModel(model->transform());
}

void ModelPool::DespawnModel(engine::Transform* model) {
    if (engine::IsValid(model)) instance()->_DespawnModel(model);
}

void ModelPool::_DespawnModel(engine::Transform* model) {
    if (!engine::IsValid(model)) return;
    // A pool given up since (DestroySpawnPool) or whose group went with its
    // scene is no pool: the model is destroyed as when there never was one.
    engine::Transform* group = m_modelPool ? m_modelPool->group() : nullptr;
    if (!m_poolExist || !group) {
        // The whole game object goes, not only the transform passed in.
        engine::Destroy(model->gameObject());
        return;
    }
    model->SetParent(group);
    m_modelPool->Despawn(model);
}
