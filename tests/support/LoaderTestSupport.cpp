/*
 * Brings the resource loader up and down in a fixed order: the bundle manager is added before
 * Init, and the loader is destroyed before its bundles are unloaded.
 */
#include "tests/support/LoaderTestSupport.h"

#include "client/assets/AssetBundleManager.h"
#include "client/assets/IResources.h"
#include "client/assets/ResourceLoader.h"
#include "engine/core/GameObject.h"

namespace zytest {

void StartLoader(engine::Behaviour* host) {
    host->gameObject()->AddComponent<AssetBundleManager>();
    ResourceLoader::Init(host);
    ResourceLoader::LoadTable();
}

void EndLoader() {
    ResourceLoader::Destroy();
    AssetBundleManager::UnloadAll();
    IResources::Forget();
}

}  // namespace zytest
