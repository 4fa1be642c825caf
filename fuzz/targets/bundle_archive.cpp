// Bundle archives: header and table of contents. An archive either opens or says
// why not (the header's CRCs are made to match first); an open one loads each of its entries (or gives none) and unloads.
#include <string>
#include <vector>

#include "client/assets/AssetMapping.h"
#include "client/boot/BundleVersion.h"
#include "engine/assets/AssetBundle.h"
#include "fuzz/FuzzTarget.h"

ZY_FUZZ_TARGET(bundle_archive) {
    RegisterClientAssetClasses();
    BundleVersion::RegisterAssetClass();
    std::vector<uint8_t> bytes(data, data + size);
    zyfuzz::FixArchiveCrcs(bytes);
    std::string error;
    auto archive = engine::AssetBundle::LoadFromMemory(std::move(bytes), 0, &error);
    if (!archive) {
        ZY_FUZZ_CHECK(!error.empty());
        return 0;
    }
    const std::vector<std::string> names = archive->GetAllAssetNames();
    for (const std::string& name : names) {
        (void)archive->LoadAsset(name);
        (void)archive->LoadAssetWithSubAssets(name);
    }
    (void)archive->LoadAllAssets();
    archive->Unload(true);
    return 0;
}
