/*
 * Guards scene switches with one loading flag and the name of the scene being loaded. LoadScene
 * and LoadSceneAsync raise the flag after handing the request to the resource loader, and
 * OnSceneLoaded lowers it when the scene manager reports an arrival. Only LoadScene also adjusts
 * the game UI and the canvas frame.
 */
#include "client/boot/SceneLoader.h"

#include "client/assets/ResourceLoader.h"
#include "client/boot/Zy1Start.h"
#include "client/net/NetServices.h"
#include "client/ui/framework/UIManager.h"
#include "engine/core/Application.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

void SceneLoader::Awake() {
    ZY_HOTFIX("SceneLoader.Awake");
    m_SceneLoaded = engine::SceneManager::sceneLoaded().Add(
        [this](engine::Scene& scene, engine::LoadSceneMode mode) { OnSceneLoaded(scene, mode); });
    BootService::LoadScene.Fill([](const std::string& scene) { LoadScene(scene); });
}

void SceneLoader::OnDestroy() {
    ZY_HOTFIX("SceneLoader.OnDestroy");
    // The handler captures this component, so it must not outlive it.
    m_SceneLoaded.Disconnect();
    BootService::LoadScene.Clear();
}

bool SceneLoader::IsCurrentScene(std::string_view sceneName) {
    ZY_HOTFIX_SR("SceneLoader.IsCurrentScene", sceneName);
    engine::Scene* active = engine::SceneManager::GetActiveScene();
    return active && active->name() == sceneName;
}

namespace {
// The scene the running load is for (meaningful while the loading flag is up).
std::string g_LoadingScene;
// Keeps the log to one line per load, however often the same scene is asked for; BeginLoad re-arms
// it.
bool g_SecondRequestLogged = false;

// True, the request ignored, when a load of `sceneName` runs already.
bool IsLoadingAlready(const std::string& sceneName) {
    // The flag is tested too because the name stays behind after a load has ended.
    if (!SceneLoader::m_IsSceneLoading || g_LoadingScene != sceneName) return false;
    if (!g_SecondRequestLogged) {
        g_SecondRequestLogged = true;
        engine::Debug::Log("SceneLoader: " + sceneName + " is loading already; a second request for it is ignored");
    }
    return true;
}

void BeginLoad(const std::string& sceneName) {
    g_LoadingScene = sceneName;
    g_SecondRequestLogged = false;
}
}  // namespace

void SceneLoader::LoadScene(const std::string& sceneName) {
    ZY_HOTFIX_S("SceneLoader.LoadScene", sceneName);
    // IsLoadingAlready comes first for its log line; a request for a different scene during a load
    // is dropped silently.
    if (IsLoadingAlready(sceneName) || m_IsSceneLoading || IsCurrentScene(sceneName)) return;
    BeginLoad(sceneName);
    engine::Screen::SetSleepTimeout(engine::SleepTimeout::NeverSleep);
    engine::Application::SetBackgroundLoadingPriority(engine::ThreadPriority::High);
    ILoadAdapter* loader = ResourceLoader::Adapter();
    // A missing loader or a refused load leaves the flag down, so later requests are not blocked.
    m_IsSceneLoading = loader && loader->LoadScene(sceneName, false);
    if (sceneName == GameSceneName) UIManager::SwitchGameUI(true);
    // The frame is on for "Zy1Game" and the story scenes, off for "Zy1Login" and "Zy1Start".
    Zy1Start::SetCanvusFrame(sceneName != LoginSceneName && sceneName != StartSceneName);
}

void SceneLoader::LoadSceneAsync(const std::string& sceneName, bool force) {
    ZY_HOTFIX_S("SceneLoader.LoadSceneAsync", sceneName, force);
    // Applies to forced requests as well: force can overtake a load of another scene, but never
    // repeats the one recorded as running.
    if (IsLoadingAlready(sceneName)) return;
    if (!force && (m_IsSceneLoading || IsCurrentScene(sceneName))) return;
    engine::Screen::SetSleepTimeout(engine::SleepTimeout::NeverSleep);
    engine::Application::SetBackgroundLoadingPriority(engine::ThreadPriority::High);
    ILoadAdapter* loader = ResourceLoader::Adapter();
    if (!loader) {
        // Nothing would ever clear the flag: the request is refused instead.
        engine::Debug::LogError("SceneLoader.LoadSceneAsync: no resource loader for " + sceneName);
        return;
    }
    // Placed after the loader check so that a refused request does not overwrite the name of a
    // load still running.
    BeginLoad(sceneName);
    loader->RequestScene(sceneName, false);
    m_IsSceneLoading = true;
}

void SceneLoader::OnSceneLoaded(engine::Scene& scene, engine::LoadSceneMode mode) {
    ZY_HOTFIX("SceneLoader.OnSceneLoaded", scene.name(), mode);
    engine::Application::SetBackgroundLoadingPriority(engine::ThreadPriority::BelowNormal);
    m_IsSceneLoading = false;
    // The screen manager may not exist yet when the main scene arrives, hence the test.
    if (scene.name() == GameSceneName && UIManager::main) UIManager::main->ReSetNowUI();
}
