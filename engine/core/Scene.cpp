/*
 * Forwards the static scene calls to the current runtime, which owns the builders, scenes and
 * events, so scenes registered under one runtime are unknown to the next.
 */
#include "engine/core/Scene.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

void SceneManager::RegisterScene(std::string name, Builder builder) {
    auto& builders = Runtime::Current().sceneBuilders;
    // Only warns: the assignment below still replaces the earlier builder. The check has to come
    // first because that line moves from the name.
    if (builders.contains(name)) Debug::LogWarning("scene registered twice: " + name);
    builders[std::move(name)] = std::move(builder);
}

bool SceneManager::IsRegistered(std::string_view name) { return Runtime::Current().sceneBuilders.contains(name); }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    return Runtime::Current().RequestSceneLoad(name, mode, false);
}

bool SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    // The operation itself is dropped; callers learn only whether the request yielded one, null
    // becoming false.
    return Runtime::Current().RequestSceneLoad(name, mode, true) != nullptr;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
    return Runtime::Current().RequestSceneUnload(name);
}

Scene* SceneManager::GetActiveScene() { return Runtime::Current().ActiveScene(); }
Scene* SceneManager::GetSceneByName(std::string_view name) { return Runtime::Current().FindScene(name); }
int SceneManager::sceneCount() { return Runtime::Current().LoadedSceneCount(); }
// Refers to a member of the runtime, so don't keep it beyond that runtime's life.
Event<Scene&, LoadSceneMode>& SceneManager::sceneLoaded() { return Runtime::Current().sceneLoaded; }
Event<Scene&>& SceneManager::sceneUnloaded() { return Runtime::Current().sceneUnloaded; }

}  // namespace engine
