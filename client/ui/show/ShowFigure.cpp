/*
 * Fetches a named skeleton asset through the resource loader and hands it to the skeleton graphic
 * on the same object.
 */
#include "client/ui/show/ShowFigure.h"

#include "client/assets/ResourceLoader.h"
#include "engine/anim/skeleton/SkeletonAnimation.h"
#include "engine/anim/skeleton/SkeletonData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

bool ShowFigure::Load() {
    auto* figure = gameObject()->GetComponent<engine::SkeletonGraphic>();
    auto* adapter = ResourceLoader::Adapter();
    if (!figure || !adapter || m_SkeletonName.empty()) return false;
    std::shared_ptr<engine::SkeletonDataAsset> asset;
    // The callback fills a local by reference and the result is read right after, so the load
    // counts when the adapter calls back before RequestSpine returns.
    adapter->RequestSpine(m_SkeletonName, [&asset](std::shared_ptr<engine::DataAsset> a) {
        asset = std::dynamic_pointer_cast<engine::SkeletonDataAsset>(std::move(a));
    });
    if (!asset) {
        engine::Debug::LogWarning("ShowFigure: no skeleton data \"" + m_SkeletonName + "\"");
        return false;
    }
    figure->SetSkeletonDataAsset(asset);
    return figure->Initialize(true);
}
