/*
 * Turns a JSON scene payload from an asset bundle into a scene-manager registration, then asks the
 * manager to load it. Both load functions go through Register, which reads the payload and parses
 * each root template first, so a bad payload returns early and registers nothing. The registered
 * builder only instantiates templates that are already parsed. A mutex-guarded map from scene name
 * to origin decides whether a repeated load replaces its own builder.
 */
#include "engine/assets/BundleScene.h"

#include <nlohmann/json.hpp>

#include <map>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/template/Template.h"
#include "engine/text/Format.h"

namespace engine {

std::string SceneNameOfPath(const std::string& scenePath) {
    std::string name = scenePath.substr(scenePath.find_last_of('/') == std::string::npos ? 0 : scenePath.find_last_of('/') + 1);
    // Only the last extension goes: "ui/Dialog.v2.json" gives "Dialog.v2". A leading dot is kept,
    // so ".json" does not become an empty name.
    if (auto dot = name.find_last_of('.'); dot != std::string::npos && dot > 0) name.resize(dot);
    return name;
}

namespace {
// Where each bundle scene's name was registered from: a bundle's scene read again
// replaces its own registration quietly; another bundle's scene of that name is a clash.
std::mutex g_OriginsMutex;
std::map<std::string, std::string, std::less<>> g_Origins;

// Parses the scene's roots now, so that a broken payload fails the load request.
bool Register(const std::shared_ptr<AssetBundle>& bundle, const std::string& scenePath, std::string& name) {
    std::string text;
    if (!bundle || !bundle->ReadScene(scenePath, text)) {
        Debug::LogError(Format("Scene {0} is missing or corrupt", scenePath));
        return false;
    }
    // With exceptions off, malformed text gives a discarded value, which fails the is_object test
    // below.
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object() || (j.contains("roots") && !j["roots"].is_array()) ||
        (j.contains("name") && !j["name"].is_string())) {
        Debug::LogError(Format("Scene {0} is not a scene", scenePath));
        return false;
    }
    std::vector<std::shared_ptr<Template>> roots;
    // The resolver holds the bundle weakly, so it does not keep the bundle alive; once the bundle
    // is gone, lookups give null.
    std::weak_ptr<AssetBundle> weak = bundle;
    AssetResolver resolver = [weak](std::string_view kind, std::string_view n) -> AssetPtr {
        auto b = weak.lock();
        return b ? b->Resolve(kind, n) : nullptr;
    };
    if (j.contains("roots"))
        for (auto& r : j["roots"]) {
            std::string error;
            auto t = Template::Parse("scene root", r.dump(), &resolver, &error);
            if (!t) {
                Debug::LogError(Format("Scene {0}: {1}", scenePath, error));
                return false;
            }
            roots.push_back(std::move(t));
        }
    name = j.value("name", SceneNameOfPath(scenePath));
    const std::string origin = bundle->name() + "|" + scenePath;
    bool again = false;
    {
        std::lock_guard lock(g_OriginsMutex);
        auto it = g_Origins.find(name);
        // True only when this bundle and path registered the name last and the manager still has
        // it.
        again = it != g_Origins.end() && it->second == origin && SceneManager::IsRegistered(name);
        g_Origins[name] = origin;
    }
    // Captures the shared pointers by value, so the templates outlive this call and each run of
    // the builder can instantiate them again.
    auto builder = [roots] {
        for (auto& t : roots) t->Instantiate();
    };
    if (again) Runtime::Current().sceneBuilders[name] = std::move(builder);
    else SceneManager::RegisterScene(name, std::move(builder));
    return true;
}
}  // namespace

std::shared_ptr<AsyncOperation> LoadBundleSceneAsync(const std::shared_ptr<AssetBundle>& bundle,
                                                     const std::string& scenePath, LoadSceneMode mode) {
    std::string name;
    if (!Register(bundle, scenePath, name)) return nullptr;
    return SceneManager::LoadSceneAsync(name, mode);
}

bool LoadBundleScene(const std::shared_ptr<AssetBundle>& bundle, const std::string& scenePath, LoadSceneMode mode) {
    std::string name;
    if (!Register(bundle, scenePath, name)) return false;
    return SceneManager::LoadScene(name, mode);
}

}  // namespace engine
