/*
 * Turns the JSON text of an asset map into a list of asset and bundle name pairs and back, and
 * registers the reader that the asset factory calls for the map's class. Names are lower-cased as
 * an entry is built, so a lookup by asset name has to lower-case its key too. Registration must
 * come before a map is loaded, because the factory gets its holder from the function given there.
 */
#include "client/assets/AssetMapping.h"

#include <nlohmann/json.hpp>

#include "client/script/ScriptTypes.h"
#include "engine/assets/AssetFactory.h"
#include "engine/text/Text.h"

AssetMappingBundleInfo::AssetMappingBundleInfo(std::string assetName, std::string bundleName)
    : m_AssetName(engine::Text::ToLower(assetName)), m_BundleName(engine::Text::ToLower(bundleName)) {}

const std::string& AssetMappingBundleInfoHolder::StaticClassName() {
    static const std::string n = "AssetMappingBundleInfoHolder";
    return n;
}

std::shared_ptr<AssetMappingBundleInfoHolder> AssetMappingBundleInfoHolder::FromJson(std::string name,
                                                                                     std::string_view text) {
    // The last argument turns parse exceptions off: broken text gives a discarded value, which is
    // not an object and so ends as null in the next check.
    auto j = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (!j.is_object() || !j.contains("content") || !j["content"].is_array()) return nullptr;
    auto h = std::make_shared<AssetMappingBundleInfoHolder>(std::move(name));
    for (auto& r : j["content"]) {
        // One malformed entry rejects the whole map, so the caller gets a complete list or null;
        // an empty "content" array is still a valid map.
        if (!r.is_object() || !r.contains("m_AssetName") || !r.contains("m_BundleName") ||
            !r["m_AssetName"].is_string() || !r["m_BundleName"].is_string())
            return nullptr;
        h->content.emplace_back(r["m_AssetName"].get<std::string>(), r["m_BundleName"].get<std::string>());
    }
    return h;
}

std::string AssetMappingBundleInfoHolder::ToJson() const {
    nlohmann::json list = nlohmann::json::array();
    for (auto& r : content) list.push_back({{"m_AssetName", r.m_AssetName}, {"m_BundleName", r.m_BundleName}});
    return nlohmann::json{{"content", list}}.dump(1);
}

void RegisterClientAssetClasses() {
    static bool done = false;
    if (done) return;
    // Set before the work, so a nested call returns at once.
    done = true;
    RegisterScriptTypes();  // scripts and the shared parameter collection
    engine::AssetFactory::Register(AssetMappingBundleInfoHolder::StaticClassName(),
                                   [](const engine::AssetSource& s) -> engine::AssetPtr {
                                       return AssetMappingBundleInfoHolder::FromJson(
                                           std::string(s.name),
                                           std::string_view(reinterpret_cast<const char*>(s.bytes.data()),
                                                            s.bytes.size()));
                                   });
}
