#pragma once
// Scenes: named sets of root objects built by a registered builder.
//
//   SceneManager::RegisterScene("Zy1Login", [] { GameObject::Create("Login")->AddComponent<LoginUI>(); });
//   auto op = SceneManager::LoadSceneAsync("Zy1Login");   // switches two frames later
//
// A single load destroys every root object of the loaded scenes except those
// marked DontDestroyOnLoad, then builds the new scene and makes it active.
// An additive load builds the scene beside the others.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Event.h"

namespace engine {

class GameObject;

enum class LoadSceneMode { Single = 0, Additive = 1 };

class Scene {
public:
    const std::string& name() const { return m_Name; }
    bool isLoaded() const { return m_Loaded; }
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return m_Roots; }
    size_t rootCount() const { return m_Roots.size(); }

private:
    friend class Runtime;
    friend class GameObject;
    std::string m_Name;
    bool m_Loaded = false;
    std::vector<std::unique_ptr<GameObject>> m_Roots;
};

class SceneManager {
public:
    using Builder = std::function<void()>;
    static void RegisterScene(std::string name, Builder builder);
    static bool IsRegistered(std::string_view name);

    // Null, with an error logged, when no scene has that name (nothing changes).
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    // Switches at the start of the next frame.
    static bool LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);

    static Scene* GetActiveScene();
    static Scene* GetSceneByName(std::string_view name);
    static int sceneCount();

    static Event<Scene&, LoadSceneMode>& sceneLoaded();
    static Event<Scene&>& sceneUnloaded();
};

// Keeps a root object (and its subtree) alive across single scene loads.
void DontDestroyOnLoad(GameObject* object);

}  // namespace engine
