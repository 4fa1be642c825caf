// The sample figure and the sample hit effect drawn by the software renderer,
// compared with a stored picture: a figure in a scene, the other skin in a
// canvas, and the particles of the hit effect after 0.8 s.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/anim/AnimTypes.h"
#include "engine/anim/skeleton/SkeletonAnimation.h"
#include "engine/assets/Texture.h"
#include "engine/core/Application.h"
#include "engine/core/Camera.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/effects/EffectTypes.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/effects/ParticleSystemRenderer.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Material.h"
#include "engine/template/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITypes.h"
#include "tests/support/ImageCompare.h"
#include "tests/support/TestSupport.h"

using namespace engine;

namespace {

// Uses EXPECT because ASSERT cannot return from a function with a result. A missing file is
// reported by name and the caller goes on with whatever text it has.
std::string ContentFile(const std::string& rel) {
    std::string text;
    EXPECT_TRUE(Files::ReadAllText(zytest::SourceDir() + "/content/" + rel, text)) << rel;
    return text;
}

// The sample figure with its sheet, as the packer would give them.
std::shared_ptr<SkeletonDataAsset> SampleFigure() {
    std::vector<uint8_t> png;
    Files::ReadAllBytes(zytest::SourceDir() + "/content/spine/figure.png", png);
    auto tex = Texture2D::FromPNG("figure", png.data(), png.size());
    std::map<std::string, std::shared_ptr<Sprite>> sprites;
    const nlohmann::json sheet = nlohmann::json::parse(ContentFile("spine/figure.sheet.json"));
    for (auto& s : sheet["sprites"]) {
        auto r = s["rect"].get<std::vector<float>>();
        const std::string n = s["name"].get<std::string>();
        // The sprites share one texture and differ only in their rect on the sheet.
        sprites[n] = std::make_shared<Sprite>(n, tex, Rect(r[0], r[1], r[2], r[3]));
    }
    // Looks sprites up by name alone and gives null for an unknown one. It holds the map by
    // reference, so it is good only until this function returns; FromJson gets it by pointer for
    // that one call.
    AssetResolver resolve = [&](std::string_view, std::string_view name) -> AssetPtr {
        auto it = sprites.find(std::string(name));
        return it == sprites.end() ? nullptr : it->second;
    };
    std::string error;
    auto asset = SkeletonDataAsset::FromJson("figure_SkeletonData", ContentFile("spine/figure_SkeletonData.json"), &resolve, &error);
    EXPECT_TRUE(asset) << error;
    return asset;
}

// A soft round dot for the particles.
std::shared_ptr<Texture2D> Dot() {
    const int n = 16;
    std::vector<uint8_t> px;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // 7.5 is the middle of 16 pixels and 8 the radius. At (7, 7) d is about 0.09 and alpha
            // 253; at a corner d is about 1.33, so 1 - d * d is negative and is clamped to 0.
            const float d = std::hypot(x - 7.5f, y - 7.5f) / 8.0f;
            const auto a = static_cast<uint8_t>(std::lround(255 * std::clamp(1.0f - d * d, 0.0f, 1.0f)));
            px.insert(px.end(), {255, 255, 255, a});
        }
    return std::make_shared<Texture2D>("dot", n, n, std::move(px));
}

class AnimatedReferenceTest : public zytest::EngineTest {};

TEST_F(AnimatedReferenceTest, SampleFigureAndHitEffectMatchTheReferencePicture) {
    // Types are registered before the template is parsed, which brings its own ParticleSystem.
    RegisterUITypes();
    RegisterAnimTypes();
    RegisterEffectTypes();
    Screen::SetResolution(360, 640);
    auto figure = SampleFigure();
    ASSERT_TRUE(figure);

    auto* cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
    cam->SetOrthographic(true);
    // The size is half the view height: 2 * 320 = 640 units for 640 rows.
    cam->SetOrthographicSize(320);  // one unit a pixel
    cam->SetClearFlags(CameraClearFlags::SolidColor);
    cam->SetBackgroundColor({0.12f, 0.14f, 0.22f, 1});
    cam->transform()->SetPosition({0, 0, -100});

    // The scene figure, default skin, standing half a second in.
    GameObject* left = GameObject::Create("figure");
    // With the origin in the middle of the 360 x 640 picture, this is column 100, 60 pixels above
    // the bottom edge.
    left->transform()->SetPosition({-80, -260, 0});
    left->transform()->SetLocalScale({1.5f, 1.5f, 1});
    auto* anim = left->AddComponent<SkeletonAnimation>();
    anim->SetSkeletonDataAsset(figure);
    anim->SetAnimationName("stand01");
    anim->SetLoop(true);
    // Called after the asset, animation and loop are set, so the figure is built from them; the
    // canvas figure below keeps the same order.
    anim->Initialize(true);

    // The hit effect as its template has it, with a renderer and a dot.
    std::string error;
    auto fx = Template::Parse("fx_hit", ContentFile("effect/fx_hit.json"), nullptr, &error);
    ASSERT_TRUE(fx) << error;
    GameObject* hit = fx->Instantiate();
    hit->transform()->SetPosition({40, -40, 0});
    auto* ps = hit->GetComponent<ParticleSystem>();
    // The template must supply the particle system; only its renderer is added here.
    ASSERT_TRUE(ps);
    auto* pr = hit->AddComponent<ParticleSystemRenderer>();
    auto mat = std::make_shared<Material>("fx_dot", "Particles/Alpha Blended");
    mat->SetMainTexture(Dot());
    pr->SetSharedMaterial(mat);
    pr->SetSortingOrder(1);

    // The other skin in a canvas, waving.
    GameObject* canvas = GameObject::Create("canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    GameObject* ui = GameObject::Create("figure_ui", canvas);
    ui->AddComponent<RectTransform>()->SetAnchoredPosition({100, -250});
    auto* graphic = ui->AddComponent<SkeletonGraphic>();
    graphic->SetSkeletonDataAsset(figure);
    graphic->SetInitialSkinName("blue");
    graphic->SetStartingAnimation("wave01");
    graphic->SetStartingLoop(true);
    graphic->Initialize(true);

    // Fixed steps, 15 / 30 = 0.5 s, keep the poses independent of how fast the machine runs.
    for (int i = 0; i < 15; ++i) rt().Tick(1.0f / 30);  // 0.5 s
    // The picture mixes two times: the figures stand at 0.5 s, while the effect is simulated by
    // 0.8 s in a call of its own. Changing either one, or the tick count, calls for a new
    // reference picture.
    graphic->SetFreeze(true);
    ps->Simulate(0.8f);
    // An effect that emits too little fails here with a count, which is easier to read than a
    // picture mismatch.
    ASSERT_GT(ps->particleCount(), 10);

    // Held by reference, so the renderer is reset only after the comparison.
    const Texture2D& frame = FrameRenderer::DrawFrame();
    ASSERT_EQ(frame.width(), 360);
    ASSERT_EQ(frame.height(), 640);
    const zytest::ImageMatch match =
        zytest::MatchReference(frame, zytest::SourceDir() + "/tests/engine/effects/reference/animated_sample.png");
    // The message from the comparison is shown when the pictures do not match.
    EXPECT_TRUE(match.ok) << match.message;
    FrameRenderer::Reset();
}

}  // namespace
