/*
 * Converts a manifest between JSON text and a list of bundles with their dependency names, and
 * answers lookups on it. Parsing and later edits both go through Add, so a bundle name occurs once
 * in the list. Lookups scan that list in order and give the dependencies as they were recorded,
 * without following them through other bundles.
 */
#include "engine/assets/AssetBundleManifest.h"

#include <nlohmann/json.hpp>

#include "engine/assets/AssetFactory.h"

namespace engine {

const std::string& AssetBundleManifest::StaticClassName() {
    static const std::string n = "AssetBundleManifest";
    return n;
}

std::shared_ptr<AssetBundleManifest> AssetBundleManifest::FromJson(std::string name, std::string_view text) {
    // With exceptions off, text that is not JSON gives a discarded value, which fails the
    // is_object test below.
    auto j = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (!j.is_object() || !j.contains("bundles") || !j["bundles"].is_array()) return nullptr;
    auto m = std::make_shared<AssetBundleManifest>(std::move(name));
    for (auto& b : j["bundles"]) {
        if (!b.is_object() || !b.contains("name") || !b["name"].is_string()) return nullptr;
        std::vector<std::string> deps;
        // Missing dependencies count as none, but one malformed entry rejects the whole manifest.
        if (auto it = b.find("dependencies"); it != b.end()) {
            if (!it->is_array()) return nullptr;
            for (auto& d : *it) {
                if (!d.is_string()) return nullptr;
                deps.push_back(d.get<std::string>());
            }
        }
        m->Add(b["name"].get<std::string>(), std::move(deps));
    }
    return m;
}

std::string AssetBundleManifest::ToJson() const {
    nlohmann::json bundles = nlohmann::json::array();
    for (auto& [name, deps] : m_Bundles) bundles.push_back({{"name", name}, {"dependencies", deps}});
    return nlohmann::json{{"bundles", bundles}}.dump(1);
}

std::vector<std::string> AssetBundleManifest::GetAllAssetBundles() const {
    std::vector<std::string> out;
    for (auto& b : m_Bundles) out.push_back(b.first);
    return out;
}

const std::vector<std::string>& AssetBundleManifest::GetAllDependencies(std::string_view bundle) const {
    static const std::vector<std::string> none;
    for (auto& b : m_Bundles)
        if (b.first == bundle) return b.second;
    return none;
}

// A repeated bundle keeps its place and takes the new list. References from GetAllDependencies may
// not survive this call.
void AssetBundleManifest::Add(std::string bundle, std::vector<std::string> dependencies) {
    for (auto& b : m_Bundles)
        if (b.first == bundle) {
            b.second = std::move(dependencies);
            return;
        }
    m_Bundles.emplace_back(std::move(bundle), std::move(dependencies));
}

}  // namespace engine
