#pragma once
// The version list of a build: every bundle with its CRC-32 and size, the asset
// "bundleVersion" of the archive inside the version file. Payload (JSON):
//   {"infoCRC": 0, "bundleList": [{"bundleName": "ui/data_ui_login", "CRC": 123, "fileSize": 456}]}
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"

class BundleVersion : public engine::DataAsset {
public:
    struct BundleCRC {
        std::string bundleName;  // relative path below the data folder and the server's platform folder
        uint32_t CRC = 0;
        int64_t fileSize = 0;
    };

    explicit BundleVersion(std::string name) : DataAsset(std::move(name), StaticClassName()) {}
    static const std::string& StaticClassName();  // "BundleVersion"
    static constexpr int64_t kMaxFileSize = int64_t(1) << 40;
    // Null for a payload that is not a version list (a missing field, a size
    // outside 0 .. kMaxFileSize, a CRC outside 32 bits).
    static std::shared_ptr<BundleVersion> FromJson(std::string name, std::string_view json);
    // Registers the reader of the class (idempotent).
    static void RegisterAssetClass();

    uint32_t infoCRC = 0;
    std::vector<BundleCRC> bundleList;
};
