// Asset maps: a map read, written back and read again is the same map.
#include <string_view>

#include "client/assets/AssetMapping.h"
#include "fuzz/FuzzTarget.h"

ZY_FUZZ_TARGET(asset_map) {
    auto map = AssetMappingBundleInfoHolder::FromJson("ui_ab_map", std::string_view(reinterpret_cast<const char*>(data), size));
    if (!map) return 0;
    std::string text;
    try {
        text = map->ToJson();
    } catch (const std::exception&) {
        return 0;  // names that are no UTF-8 cannot be written as JSON
    }
    auto again = AssetMappingBundleInfoHolder::FromJson("ui_ab_map", text);
    ZY_FUZZ_CHECK(again != nullptr);
    ZY_FUZZ_CHECK(again->content.size() == map->content.size());
    for (size_t i = 0; i < map->content.size(); ++i) {
        ZY_FUZZ_CHECK(again->content[i].m_AssetName == map->content[i].m_AssetName);
        ZY_FUZZ_CHECK(again->content[i].m_BundleName == map->content[i].m_BundleName);
    }
    return 0;
}
