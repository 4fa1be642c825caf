#pragma once
// Every switch between the client's scenes: "Zy1Start" (boot), "Zy1Login" (login),
// "Zy1Game" (main scene) and the story scenes ("DialogScene", "LineSystem",
// "PhoneSystem", "LiveScene"). A component on the boot object; its operations are
// static and work through the resource loader.
//
//   SceneLoader::LoadScene("Zy1Login");            // refused while a load runs
//   SceneLoader::LoadSceneAsync("DialogScene", false);
//
// A load keeps the device awake and raises the background loading priority; when a
// scene arrives (any scene, additive ones too) the flag clears and the priority
// drops to below normal for the scene's life.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
class Scene;
enum class LoadSceneMode;
}  // namespace engine

class SceneLoader : public engine::Behaviour {
public:
    static constexpr const char* GameSceneName = "Zy1Game";
    static constexpr const char* LoginSceneName = "Zy1Login";
    static constexpr const char* StartSceneName = "Zy1Start";

    static void LoadScene(const std::string& sceneName);
    // Queues a scene request with the resource loader; forced, even while a load runs
    // or for the active scene.
    static void LoadSceneAsync(const std::string& sceneName, bool force);
    static bool IsSceneLoading() { return m_IsSceneLoading; }
    static bool IsCurrentScene(std::string_view sceneName);

    static inline bool m_IsSceneLoading = false;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnSceneLoaded(engine::Scene& scene, engine::LoadSceneMode mode);
    engine::Connection m_SceneLoaded;
};
