#pragma once
// Scenes kept in asset bundles. A scene payload is JSON: {"name": "DialogScene",
// "roots": [object, ...]} with objects as in templates (Template.h). Loading one
// registers it with the scene manager under its "name" (else its file name without
// folders and extension) and loads it like any scene.
#include <memory>
#include <string>

#include "engine/assets/AssetBundle.h"
#include "engine/core/Scene.h"

namespace engine {

std::string SceneNameOfPath(const std::string& scenePath);
// Null (logged) when the archive lacks the scene or its payload is unreadable.
std::shared_ptr<AsyncOperation> LoadBundleSceneAsync(const std::shared_ptr<AssetBundle>& bundle,
                                                     const std::string& scenePath, LoadSceneMode mode);
// Switches at the start of the next frame; false when the scene cannot be read.
bool LoadBundleScene(const std::shared_ptr<AssetBundle>& bundle, const std::string& scenePath, LoadSceneMode mode);

}  // namespace engine
