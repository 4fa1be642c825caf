// The version list: a version file (u32 version, u32 CRC, then the archive) whose
// archive holds "bundleVersion", or the list's payload text itself (an input that
// starts with "{"). A list read holds sizes in range and, written back, reads the same.
#include <nlohmann/json.hpp>

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "client/boot/BundleVersion.h"
#include "engine/assets/AssetBundle.h"
#include "fuzz/FuzzTarget.h"

namespace {

void CheckList(const BundleVersion& v) {
    nlohmann::json list = nlohmann::json::array();
    for (const BundleVersion::BundleCRC& e : v.bundleList) {
        ZY_FUZZ_CHECK(e.fileSize >= 0 && e.fileSize <= BundleVersion::kMaxFileSize);
        list.push_back({{"bundleName", e.bundleName}, {"CRC", e.CRC}, {"fileSize", e.fileSize}});
    }
    // Names are kept as bytes; only a list of valid UTF-8 texts can be written as JSON.
    std::string text;
    try {
        text = nlohmann::json{{"infoCRC", v.infoCRC}, {"bundleList", list}}.dump();
    } catch (const nlohmann::json::exception&) {
        return;
    }
    const auto again = BundleVersion::FromJson("again", text);
    ZY_FUZZ_CHECK(again != nullptr);
    ZY_FUZZ_CHECK(again->infoCRC == v.infoCRC);
    ZY_FUZZ_CHECK(again->bundleList.size() == v.bundleList.size());
    for (size_t i = 0; i < v.bundleList.size(); ++i) {
        ZY_FUZZ_CHECK(again->bundleList[i].bundleName == v.bundleList[i].bundleName);
        ZY_FUZZ_CHECK(again->bundleList[i].CRC == v.bundleList[i].CRC);
        ZY_FUZZ_CHECK(again->bundleList[i].fileSize == v.bundleList[i].fileSize);
    }
}

}  // namespace

ZY_FUZZ_TARGET(version_list) {
    BundleVersion::RegisterAssetClass();
    if (size > 0 && data[0] == '{') {
        if (auto v = BundleVersion::FromJson("bundleVersion", std::string_view(reinterpret_cast<const char*>(data), size)))
            CheckList(*v);
        return 0;
    }
    if (size < 8) return 0;  // the patcher refuses a file this short before reading it
    // The file's CRC is not checked here and the archive's are made to match, so
    // mutated archives get read.
    std::vector<uint8_t> bytes(data + 8, data + size);
    zyfuzz::FixArchiveCrcs(bytes);
    std::string error;
    auto archive = engine::AssetBundle::LoadFromMemory(std::move(bytes), 0, &error);
    if (!archive) {
        ZY_FUZZ_CHECK(!error.empty());
        return 0;
    }
    auto v = engine::AssetCast<BundleVersion>(archive->LoadAsset("bundleVersion", BundleVersion::StaticClassName()));
    archive->Unload(true);
    if (v) CheckList(*v);
    return 0;
}
