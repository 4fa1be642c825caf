#pragma once
// What the login screen's repair calls in the patcher (start-up), whose code
// lands in its own issue. Filled by RegisterLoginTypes once the patcher is
// built; until then the repair deletes no version data and runs no patch, and
// the call logs one warning.
#include <memory>
#include <string>

#include "client/net/ServiceSlot.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class TextAsset;
}  // namespace engine

struct LoginPatchService {
    // AssetBundlePatch.DeleteVersionData(dataFolder): "version.dat" in that folder goes.
    static inline ServiceSlot<void(const std::string& dataFolder)> DeleteVersionData{
        "AssetBundlePatch.DeleteVersionData"};
    // The patcher of the display object (added when it has none) given the messages
    // (AssetBundlePatch.LoadPatchMessage), then its whole run (AssetBundlePatch.FullPatch).
    // Empty: a routine that is already over.
    static inline ServiceSlot<engine::Routine(engine::GameObject* display,
                                              std::shared_ptr<engine::TextAsset> messages)>
        FullPatch{"AssetBundlePatch.FullPatch"};
};
