#include "engine/assets/BundleScene.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/template/Template.h"
#include "engine/text/Format.h"

namespace engine {

std::string SceneNameOfPath(const std::string& scenePath) {
    std::string name = scenePath.substr(scenePath.find_last_of('/') == std::string::npos ? 0 : scenePath.find_last_of('/') + 1);
    if (auto dot = name.find_last_of('.'); dot != std::string::npos && dot > 0) name.resize(dot);
    return name;
}

namespace {
// Parses the scene's roots now, so that a broken payload fails the load request.
bool Register(const std::shared_ptr<AssetBundle>& bundle, const std::string& scenePath, std::string& name) {
    std::string text;
    if (!bundle || !bundle->ReadScene(scenePath, text)) {
        Debug::LogError(Format("Scene {0} is missing or corrupt", scenePath));
        return false;
    }
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object() || (j.contains("roots") && !j["roots"].is_array())) {
        Debug::LogError(Format("Scene {0} is not a scene", scenePath));
        return false;
    }
    std::vector<std::shared_ptr<Template>> roots;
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
    SceneManager::RegisterScene(name, [roots] {
        for (auto& t : roots) t->Instantiate();
    });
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
