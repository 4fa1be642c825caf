/*
 * Feeds the listed patches to the patch runtime, taking a packaged resource first and a file in
 * the data folder second. LoadFix walks the list and combines the results of LoadHotPatchFile,
 * which counts an absent or unlisted file as success and an unreadable, mismatched or throwing one
 * as failure. The data-folder path depends on the version list that AssetBundlePatch holds, so
 * that list must be in place before the load.
 */
#include "client/boot/HotPatchLoader.h"

#include <zlib.h>

#include <exception>
#include <span>

#include "client/boot/AssetBundlePatch.h"
#include "engine/assets/Asset.h"
#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Log.h"
#include "native/hotpatch/PatchRuntime.h"

HotPatchLoader::HotPatchLoader()
    : PatchList{MainPatchName, FirstPassPatchName},
      m_SavePatchFolderPath(engine::Application::persistentDataPath() + "/Data") {}

bool HotPatchLoader::LoadFix() {
    ZY_HOTFIX_R("HotPatchLoader.LoadFix");
    zyhotpatch::PatchRuntime::SetInfoHook([](const std::string& message) { engine::Debug::Log(message); });
    bool ok = true;
    // The call stands left of &&, so an earlier failure does not short-circuit the next load.
    for (const std::string& name : PatchList) ok = LoadHotPatchFile(name) && ok;
    return ok;
}

bool HotPatchLoader::LoadHotPatchFile(const std::string& name) {
    ZY_HOTFIX_R("HotPatchLoader.LoadHotPatchFile", name);
    // Drops the six characters of ".bytes": "zy_client.patch.bytes" is looked up as
    // "zy_client.patch". A name that is nothing but the suffix stays whole.
    const std::string assetName =
        name.size() > 6 && name.ends_with(".bytes") ? name.substr(0, name.size() - 6) : name;
    try {
        if (auto packaged = engine::AssetCast<engine::TextAsset>(engine::Resources::Load(assetName, "TextAsset"))) {
            zyhotpatch::PatchRuntime::Load(packaged->bytes(), name);
            return true;
        }
        const std::string path = m_SavePatchFolderPath + "/" + name;
        if (!engine::Files::Exists(path)) return true;
        const BundleVersion::BundleCRC* listed = AssetBundlePatch::CheckedFile(name);
        if (!listed) {
            engine::Debug::LogWarning("HotPatchLoader: " + name + " is not a checked file of the version list; not loaded");
            return true;
        }
        std::vector<uint8_t> bytes;
        if (!engine::Files::ReadAllBytes(path, bytes)) {
            engine::Debug::LogError("HotPatchLoader: cannot read " + path);
            return false;
        }
        const auto crc = static_cast<uint32_t>(crc32(0L, bytes.data(), static_cast<uInt>(bytes.size())));
        if (static_cast<int64_t>(bytes.size()) != listed->fileSize || crc != listed->CRC) {
            engine::Debug::LogError("HotPatchLoader: " + name + " does not match the version list; not loaded");
            AssetBundlePatch::ForgetDamagedFile(m_SavePatchFolderPath, name, "it does not match the version list");
            return false;
        }
        zyhotpatch::PatchRuntime::Load(bytes, name);
        return true;
    } catch (const std::exception& e) {
        // That module runs unpatched; the next patch still loads.
        engine::Debug::LogException(e);
        return false;
    }
}
