// Skeleton data: a text either reads as skeleton data or says why not; read data
// makes a figure in each of its skins that plays each of its animations (and mixes
// into the next) and builds the triangles it draws.
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/skeleton/SkeletonData.h"
#include "engine/anim/skeleton/SkeletonPlayer.h"
#include "engine/assets/Texture.h"
#include "fuzz/FuzzTarget.h"

ZY_FUZZ_TARGET(skeleton_data) {
    // Every sprite a figure names is one small picture.
    static const engine::AssetResolver resolver = [](std::string_view kind, std::string_view) -> engine::AssetPtr {
        static const auto texture = std::make_shared<engine::Texture2D>("fuzz_sheet", 8, 8);
        static const auto sprite = std::make_shared<engine::Sprite>("fuzz_sprite", texture, engine::Rect(0, 0, 8, 8));
        return kind == "sprite" ? std::static_pointer_cast<engine::Asset>(sprite) : nullptr;
    };
    std::string error;
    auto asset = engine::SkeletonDataAsset::FromJson("fuzz_SkeletonData",
                                                     std::string_view(reinterpret_cast<const char*>(data), size),
                                                     &resolver, &error);
    if (!asset) {
        ZY_FUZZ_CHECK(!error.empty());
        return 0;
    }
    const auto& sd = asset->GetSkeletonData();
    ZY_FUZZ_CHECK(sd != nullptr);
    (void)asset->textures();
    engine::detail::SkeletonPlayer player;
    player.dataAsset = asset;
    for (size_t s = 0; s <= sd->skins.size(); ++s) {
        player.initialSkinName = s < sd->skins.size() && sd->skins[s] ? sd->skins[s]->name() : std::string();
        player.startingAnimation = sd->animations.empty() ? std::string() : sd->animations.front().name;
        player.startingLoop = true;
        ZY_FUZZ_CHECK(player.Initialize(true, "fuzz"));
        for (const auto& clip : sd->animations) {
            player.state()->SetAnimation(0, clip.name, s % 2 == 0);
            for (float dt : {0.0f, 0.1f, 0.35f, 1.0f}) player.Update(dt);
            const auto& mesh = player.Mesh();
            ZY_FUZZ_CHECK(mesh.uvs.size() == mesh.vertices.size());
            for (const int32_t i : mesh.triangles)
                ZY_FUZZ_CHECK(i >= 0 && static_cast<size_t>(i) < mesh.vertices.size());
        }
    }
    return 0;
}
