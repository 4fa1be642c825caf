#pragma once
// A folder's record of its bundles and of each bundle's dependencies (direct and
// indirect, in load order), stored as the asset "AssetBundleManifest" of the
// folder's manifest bundle. Payload (JSON):
//   {"bundles": [{"name": "ui_login", "dependencies": ["ui_common", "font01"]}, ...]}
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"

namespace engine {

class AssetBundleManifest : public Asset {
public:
    explicit AssetBundleManifest(std::string name) : Asset(std::move(name)) {}
    static const std::string& StaticClassName();
    const std::string& ClassName() const override { return StaticClassName(); }

    // Null when the payload is not a manifest.
    static std::shared_ptr<AssetBundleManifest> FromJson(std::string name, std::string_view json);
    std::string ToJson() const;

    std::vector<std::string> GetAllAssetBundles() const;
    // Empty for a bundle the manifest does not list.
    const std::vector<std::string>& GetAllDependencies(std::string_view bundle) const;
    void Add(std::string bundle, std::vector<std::string> dependencies);

private:
    std::vector<std::pair<std::string, std::vector<std::string>>> m_Bundles;
};

}  // namespace engine
