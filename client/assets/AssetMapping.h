#pragma once
// Asset maps: which bundle of a folder holds which asset. The map "ui_ab_map" is
// the asset "ui_ab_map.asset" of class AssetMappingBundleInfoHolder in the bundle
// "ui_ab_map" of its folder. Payload (JSON):
//   {"content": [{"m_AssetName": "ui_login", "m_BundleName": "ui_login"}, ...]}
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"

struct AssetMappingBundleInfo {
    std::string m_AssetName;
    std::string m_BundleName;
    // Both texts are lower-cased.
    AssetMappingBundleInfo(std::string assetName, std::string bundleName);
};

class AssetMappingBundleInfoHolder : public engine::DataAsset {
public:
    explicit AssetMappingBundleInfoHolder(std::string name) : DataAsset(std::move(name), StaticClassName()) {}
    static const std::string& StaticClassName();
    std::vector<AssetMappingBundleInfo> content;
    static std::shared_ptr<AssetMappingBundleInfoHolder> FromJson(std::string name, std::string_view json);
    std::string ToJson() const;
};

// The same shape, texts kept as given; nothing reads it.
struct UIIconInfo {
    std::string m_AssetName;
    std::string m_BundleName;
};
class UIIconInfoHolder : public engine::DataAsset {
public:
    explicit UIIconInfoHolder(std::string name) : DataAsset(std::move(name), "UIIconInfoHolder") {}
    std::vector<UIIconInfo> content;
};

// Registers the readers of the client's own asset classes (idempotent).
void RegisterClientAssetClasses();
