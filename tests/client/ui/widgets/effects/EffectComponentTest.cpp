// Drawing and particle effects: stencil states, particle quads of a texture sheet,
// meshes and second texture coordinates, timed and self-removing effects, billboards.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "client/ui/widgets/effects/MeshGraphics.h"
#include "client/ui/widgets/effects/ParticleEffects.h"
#include "client/ui/widgets/effects/RenderEffect.h"
#include "client/ui/widgets/effects/StencilImages.h"
#include "client/ui/widgets/effects/UIParticleSystem.h"
#include "engine/core/Camera.h"
#include "engine/core/Time.h"
#include "engine/effects/ParticleSystemRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/VertexHelper.h"
#include "engine/ui/EventTrigger.h"
#include "tests/client/ui/widgets/WidgetTestUtil.h"

namespace {

using namespace widgettest;

// Gives each effect test a canvas and clears the shared stencil materials afterwards.
class EffectComponentTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        canvas = MakeCanvas("canvas")->gameObject();
    }
    void TearDown() override {
        // The stencil materials live in a registry shared by the whole program. Clearing it here
        // keeps one test's entries from reaching the next, where they could change both sharing
        // and counts.
        StencilMaterial::ClearAll();
        WidgetTest::TearDown();
    }
    GameObject* canvas = nullptr;
};

TEST_F(EffectComponentTest, StencilAndHoleImagesDrawWithTheirStencilStates) {
    auto* shape = MakeGraphic<StencilImage>("shape", canvas);
    std::shared_ptr<Material> m = shape->materialForRendering();
    ASSERT_TRUE(m);
    StencilState s = m->stencil();
    EXPECT_EQ(s.reference, 1) << "default id";
    // The shape passes everywhere and writes its id into the stencil wherever it draws, but no
    // colour. It marks an area for a later graphic to test against.
    EXPECT_EQ(s.pass, StencilOp::Replace);
    EXPECT_EQ(s.compare, CompareFunction::Always);
    EXPECT_EQ(s.colorMask, 0) << "no colour, only stencil";
    EXPECT_FLOAT_EQ(m->GetFloat("_CutOff"), 0.75f);
    EXPECT_EQ(shape->m_StencilValue, 1);

    auto* hole = MakeGraphic<HoleImage>("hole", canvas);
    hole->SetStencilID(3);
    s = hole->materialForRendering()->stencil();
    EXPECT_EQ(s.reference, 3);
    EXPECT_EQ(s.pass, StencilOp::Keep);
    // With reference 3 and read mask 7, a pixel whose stencil holds 3 is skipped and one that
    // holds 0 is drawn. Keep and the zero write mask leave the marks as they were for other
    // graphics.
    EXPECT_EQ(s.compare, CompareFunction::NotEqual);
    EXPECT_EQ(s.colorMask, ColorWriteMask::All);
    EXPECT_EQ(s.readMask, 7) << "2^3 - 1";
    EXPECT_EQ(s.writeMask, 0);
    EXPECT_EQ(HoleImage::ReadMaskFor(1), 1);
    EXPECT_EQ(HoleImage::ReadMaskFor(8), 255);
    EXPECT_EQ(HoleImage::ReadMaskFor(40), 255) << "within the stencil's 8 bits, no overflow";

    // Graphics of one state share one material; an id of 0 keeps the material made before.
    auto* shape2 = MakeGraphic<StencilImage>("shape2", canvas);
    // The comparison is of pointers: both shapes have the default id, so they get the very same
    // material object.
    EXPECT_EQ(shape2->materialForRendering(), shape->materialForRendering());
    const std::shared_ptr<Material> before = hole->materialForRendering();
    hole->SetStencilID(0);
    EXPECT_EQ(hole->materialForRendering(), before);
    auto* fresh = MakeGraphic<HoleImage>("fresh", canvas);
    fresh->SetStencilID(0);
    EXPECT_EQ(fresh->materialForRendering(), nullptr) << "none made yet: the default material";

    // Released with the image.
    const size_t count = StencilMaterial::Count();
    DestroyImmediate(shape2->gameObject());
    DestroyImmediate(shape->gameObject());
    // The two shapes shared one entry, so destroying both lowers the count by one, not two. The
    // entry goes although the local m still holds the material, because the registry counts the
    // images that use it. DestroyImmediate lets the count be read without running a frame.
    EXPECT_EQ(StencilMaterial::Count(), count - 1);
}

TEST_F(EffectComponentTest, CanvasColorTintsTheImagesBelowAndResetsStencilIds) {
    GameObject* portrait = MakeRect("portrait", canvas)->gameObject();
    auto* body = MakeGraphic("body", portrait);
    auto* cut = MakeGraphic<StencilImage>("cut", portrait);
    GameObject* hidden = MakeRect("hidden", portrait)->gameObject();
    auto* hole = MakeGraphic<HoleImage>("hole", hidden);
    // The hidden branch is switched off before the colour component exists, so its image can be
    // reached only by a search that includes inactive objects.
    hidden->SetActive(false);
    auto* cc = portrait->AddComponent<CanvasColor>();
    // The second argument asks for a reset, which collects the images below and hands them the
    // stencil id. Without one, the call tints what was collected earlier, and at this point that
    // is nothing.
    cc->SetNewColor({0.5f, 0.5f, 0.5f, 1}, false, 4);
    EXPECT_EQ(body->color(), Color::white()) << "nothing collected yet";
    cc->SetNewColor({0.5f, 0.5f, 0.5f, 1}, true, 4);
    EXPECT_EQ(body->color(), Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(hole->color(), Color(0.5f, 0.5f, 0.5f, 1)) << "inactive elements too";
    EXPECT_EQ(cut->stencilID(), 4);
    EXPECT_EQ(hole->stencilID(), 4);
    // The images collected before are tinted again, while the 9 is ignored because no reset was
    // asked for.
    cc->SetNewColor(Color::white(), false, 9);
    EXPECT_EQ(body->color(), Color::white());
    EXPECT_EQ(cut->stencilID(), 4) << "ids change only on a reset";
}

TEST_F(EffectComponentTest, ParticlesOfATwoByTwoSheetGetTheirFramesQuads) {
    GameObject* fx = MakeRect("fx", canvas, {0, 0}, {10, 10})->gameObject();
    // The sheet must be set up before activation, since the frame count and frame size are checked
    // straight after it without a frame in between.
    fx->SetActive(false);
    auto* ps = fx->AddComponent<ParticleSystem>();
    // The system must not start on its own; the test places its particles by hand.
    ps->main().playOnAwake = false;
    ps->main().maxParticles = 10;
    auto& sheet = ps->textureSheetAnimation();
    sheet.enabled = true;
    sheet.numTilesX = 2;
    sheet.numTilesY = 2;
    // The curve rises from 0 to 1 over a particle's life, so the frame is the age times 4, rounded
    // down: 0.1 gives 0, 0.3 gives 1, 0.6 gives 2 and 0.9 gives 3.
    sheet.frameOverTime = MinMaxCurve(1.0f, AnimationCurve::Linear(0, 0, 1, 1));
    auto* ui = fx->AddComponent<UIParticleSystem>();
    fx->SetActive(true);
    EXPECT_EQ(ui->_textureSheetAnimationFrames, 4);
    EXPECT_EQ(ui->_textureSheedAnimationFrameSize, Vector2(0.5f, 0.5f));
    EXPECT_FALSE(ui->raycastTarget());
    auto* renderer = fx->GetComponent<ParticleSystemRenderer>();
    ASSERT_TRUE(renderer) << "added when missing";
    EXPECT_EQ(renderer->sharedMaterial()->shader(), ParticleSystemRenderer::kHiddenShader);
    EXPECT_EQ(ps->main().scalingMode, ParticleSystemScalingMode::Hierarchy);

    // Four particles at ages 0.1, 0.3, 0.6, 0.9 of a 1 s life, size 2, one of them turned 90 degrees.
    std::vector<Particle> parts(4);
    const float ages[] = {0.1f, 0.3f, 0.6f, 0.9f};
    for (int i = 0; i < 4; ++i) {
        Particle& p = parts[static_cast<size_t>(i)];
        p.position = {10.0f * i, 5, 3};
        p.startSize = 2;
        p.startLifetime = 1;
        // The system stores the time left, so an age of 0.3 in a life of 1 s is written as 0.7.
        p.remainingLifetime = 1 - ages[i];
        p.startColor = Color32(255, 128, 0, 255);
    }
    parts[3].rotation = 90;
    ps->SetParticles(parts);
    VertexHelper vh;
    ui->PopulateMesh(vh);
    // Each particle is a quad of 4 vertices and 2 triangles, which makes 4 x 4 vertices and 4 x 6
    // indices.
    ASSERT_EQ(vh.currentVertCount(), 16);
    ASSERT_EQ(vh.currentIndexCount(), 24);
    // Frames 0..3 from the top-left, rows counted from the top: (left, bottom) of each.
    const Vector2 corner[] = {{0, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0.5f, 0}};
    for (int q = 0; q < 4; ++q) {
        UIVertex v[4];
        for (int k = 0; k < 4; ++k) vh.PopulateUIVertex(v[k], q * 4 + k);
        const Vector2 lb = corner[q];
        // The corners run left bottom, left top, right top, right bottom. Frame 0 is the top-left
        // tile, and because v grows upward its lower edge is at 0.5.
        EXPECT_EQ(v[0].uv0, lb) << q;
        EXPECT_EQ(v[1].uv0, Vector2(lb.x, lb.y + 0.5f)) << q;
        EXPECT_EQ(v[2].uv0, Vector2(lb.x + 0.5f, lb.y + 0.5f)) << q;
        EXPECT_EQ(v[3].uv0, Vector2(lb.x + 0.5f, lb.y)) << q;
        EXPECT_EQ(v[0].color, Color32(255, 128, 0, 255));
        EXPECT_FLOAT_EQ(v[0].position.z, 0) << "depth dropped";
    }
    UIVertex a, c;
    vh.PopulateUIVertex(a, 0);
    vh.PopulateUIVertex(c, 2);
    // Particle 0 sits at (0, 5) with size 2, so its half size is 1 and the quad spans (-1, 4) to
    // (1, 6).
    EXPECT_EQ(a.position, Vector3(-1, 4, 0)) << "position minus half on each axis";
    EXPECT_EQ(c.position, Vector3(1, 6, 0));
    // Turned: r = -90 degrees, so right = (0, -1) and up = (1, 0) times half.
    UIVertex t0;
    // Vertex 12 is the first corner of particle 3, which is at (30, 5). That corner is the
    // position minus right minus up: (30, 5) - (0, -1) - (1, 0) = (29, 6).
    vh.PopulateUIVertex(t0, 12);
    EXPECT_NEAR(t0.position.x, 30 - 1, 1e-5f);
    EXPECT_NEAR(t0.position.y, 5 + 1, 1e-5f);

    // Inactive: no quads.
    fx->SetActive(false);
    // The helper still holds the 16 vertices from before, so populating must clear it even when
    // there is nothing to draw.
    ui->PopulateMesh(vh);
    EXPECT_EQ(vh.currentVertCount(), 0);
}

TEST_F(EffectComponentTest, TheCanvasParticlesAdvanceOnUnscaledTimeUnlessPaused) {
    GameObject* fx = MakeRect("fx", canvas)->gameObject();
    fx->SetActive(false);
    auto* ps = fx->AddComponent<ParticleSystem>();
    ps->SetRandomSeed(3);
    // A life of 10 s outlasts the test, so the particle count shows emission alone and none die in
    // between.
    ps->main().startLifetime = 10;
    ps->emission().rateOverTime = 10;
    auto* ui = fx->AddComponent<UIParticleSystem>();
    fx->SetActive(true);
    Time::SetTimeScale(0);
    // 31 frames are a little over one second, and at 10 particles a second about 10 should exist.
    // The bounds leave room for how the first and last frames are counted.
    Frames(31);
    const int afterOne = ps->particleCount();
    EXPECT_GE(afterOne, 9);
    EXPECT_LE(afterOne, 12);
    ui->Pause();
    Frames(30);
    EXPECT_EQ(ps->particleCount(), afterOne);
    ui->Play();
    Frames(1, 0.5f);  // a frame longer than 0.2 s advances nothing
    EXPECT_EQ(ps->particleCount(), afterOne);
    Time::SetTimeScale(1);
    // PlayAt(0.5) starts over and runs to half a second, giving about 5 particles. If it continued
    // from the present state there would be more than the 10 or so already there.
    ui->PlayAt(0.5f);
    EXPECT_GE(ps->particleCount(), 4);
    EXPECT_LE(ps->particleCount(), 6);

    // No particle system: the component disables itself with an error.
    zytest::LogCapture log;
    // The component disables itself while it is being added, as the checks follow without a frame.
    auto* lone = MakeRect("lone", canvas)->gameObject()->AddComponent<UIParticleSystem>();
    EXPECT_FALSE(lone->enabled());
    EXPECT_TRUE(log.Contains(LogType::Error, "no particle system"));
}

TEST_F(EffectComponentTest, NonDrawingGraphicTakesTapsAndDrawsNothing) {
    auto* g = MakeGraphic<NonDrawingGraphic>("space", canvas, {0, 0}, {300, 300});
    int taps = 0;
    g->Add_OnClickEvent([&] { ++taps; });
    VertexHelper vh;
    // The vertex added beforehand makes the zero count below prove that the mesh was cleared, not
    // just left empty.
    vh.AddVert({1, 1, 1}, {}, {});
    g->PopulateMesh(vh);
    EXPECT_EQ(vh.currentVertCount(), 0);
    EXPECT_TRUE(g->DrawsNothing());
    ASSERT_TRUE(g->gameObject()->GetComponent<EventTrigger>());
    Frames(1);
    // Press and release are queued in separate frames to show which of them counts as the tap.
    Input::QueuePress(At({0, 0}));
    Frames(1);
    EXPECT_EQ(taps, 1) << "on pointer down";
    Input::QueueRelease(At({0, 0}));
    Frames(1);
    EXPECT_EQ(taps, 1);
}

TEST_F(EffectComponentTest, UIDrawMeshCentresItsMeshAndCustomUV1SetsTheSecondCoordinates) {
    auto mesh = std::make_shared<Mesh>("quad");
    mesh->SetVertices({{0, 0, 0}, {0, 4, 0}, {2, 4, 0}, {2, 0, 0}});
    mesh->SetUV({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    mesh->SetTriangles({0, 1, 2, 2, 3, 0}, 0);
    // The middle of the bounds matters below: it is subtracted from every vertex before scaling.
    EXPECT_EQ(mesh->bounds().center, Vector3(1, 2, 0));
    auto* g = MakeGraphic<UIDrawMesh>("mesh", canvas);
    g->SetColor({1, 0, 0, 1});
    g->m_scale = 10;
    VertexHelper vh;
    g->PopulateMesh(vh);
    EXPECT_EQ(vh.currentVertCount(), 0) << "no mesh yet: nothing drawn";
    UIVertex v;
    g->m_mesh = mesh;
    g->PopulateMesh(vh);
    // Corners are not shared between triangles, so the index list 0, 1, 2, 2, 3, 0 becomes six
    // separate vertices.
    ASSERT_EQ(vh.currentVertCount(), 6) << "a triangle stream";
    vh.PopulateUIVertex(v, 2);
    // Mesh vertex 2 is (2, 4). Less the centre (1, 2) that is (1, 2), and times the scale of 10 it
    // is (10, 20). Vertex 0 comes out as the opposite corner.
    EXPECT_EQ(v.position, Vector3(10, 20, 0));
    EXPECT_EQ(v.uv0, Vector2(1, 1));
    EXPECT_EQ(v.color, Color32(255, 0, 0, 255));
    vh.PopulateUIVertex(v, 0);
    EXPECT_EQ(v.position, Vector3(-10, -20, 0));

    // A mesh filter's mesh stands in; the second coordinates go on the first four vertices.
    auto* filtered = MakeGraphic<UIDrawMesh>("filtered", canvas);
    filtered->gameObject()->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
    auto* uv1 = filtered->gameObject()->AddComponent<CustomUV1>();
    uv1->uv = {{0.1f, 0.2f}, {0.3f, 0.4f}, {0.5f, 0.6f}, {0.7f, 0.8f}};
    filtered->PopulateMesh(vh);
    ASSERT_EQ(vh.currentVertCount(), 6);
    // The four coordinates go by place in the triangle stream, not by mesh vertex. Stream places 2
    // and 3 are both mesh vertex 2 and still get different values.
    for (int i = 0; i < 4; ++i) {
        vh.PopulateUIVertex(v, i);
        EXPECT_EQ(v.uv1, uv1->uv[static_cast<size_t>(i)]) << i;
    }
    vh.PopulateUIVertex(v, 4);
    EXPECT_EQ(v.uv1, Vector2(0, 0)) << "the others keep theirs";

    // An image keeps its quad and gets the default corners.
    auto* img = MakeGraphic("img", canvas);
    img->gameObject()->AddComponent<CustomUV1>();
    img->PopulateMesh(vh);
    vh.PopulateUIVertex(v, 2);
    EXPECT_EQ(v.uv1, Vector2(1, 1));
}

TEST_F(EffectComponentTest, ImageScrollingUVsMovesTheRawImagesRectangle) {
    auto* raw = MakeGraphic<RawImage>("raw", canvas);
    raw->SetUvRect({0, 0, 2, 1});
    auto* s = raw->gameObject()->AddComponent<ImageScrollingUVs>();
    s->speedX = 0.3f;
    Frames(1);  // start
    // The starting frame already moves the rectangle, so 11 frames count: 0.3 x 11 / 30 = 0.11, in
    // the negative direction.
    Frames(10);
    EXPECT_NEAR(raw->uvRect().x, -0.3f * 11 / 30, 1e-4f);
    EXPECT_NEAR(raw->uvRect().y, -0.3f * 11 / 30, 1e-4f);
    EXPECT_FLOAT_EQ(raw->uvRect().width, 2);
    zytest::LogCapture log;
    MakeRect("none", canvas)->gameObject()->AddComponent<ImageScrollingUVs>();
    Frames(1);
    EXPECT_TRUE(log.Contains(LogType::Error, "RawImage not exist!"));
}

TEST_F(EffectComponentTest, EffectsAreMadeAtTheirTimesAndNonLoopingOnesRemoveThemselves) {
    GameObject* tplA = MakeRect("fxA", canvas, {5, 6})->gameObject();
    GameObject* tplB = MakeRect("fxB", canvas)->gameObject();
    tplA->SetActive(false);
    tplB->SetActive(false);
    GameObject* host = MakeRect("host", canvas)->gameObject();
    host->SetActive(false);
    auto* ctl = host->AddComponent<EffectControler>();
    // The entries are worked through in order with a single index. The empty third entry holds
    // that index at 2, so the fourth is not made although its time of 0.6 s passes.
    ctl->m_EffectGenList = {{0.1f, tplA}, {0.3f, tplB}, {0.5f, nullptr}, {0.6f, tplA}};
    host->SetActive(true);
    // 4 frames are 0.13 s, past the first time. The next 6 bring it to 0.33 s, past the second,
    // and the last 10 to 0.67 s, past them all.
    Frames(4);
    ASSERT_EQ(host->childCount(), 1u);
    EXPECT_EQ(host->GetChild(0)->transform()->localPosition(), Vector3(5, 6, 0)) << "its local placement";
    Frames(6);
    EXPECT_EQ(host->childCount(), 2u);
    Frames(10);
    EXPECT_EQ(host->childCount(), 2u) << "an empty entry stops every later step";
    EXPECT_EQ(ctl->m_nowIndex, 2);

    GameObject* burst = MakeRect("burst", canvas)->gameObject();
    auto* ps = burst->AddComponent<ParticleSystem>();
    ps->main().loop = false;
    ps->main().duration = 0.5f;
    burst->AddComponent<ParticleAutoDestruction>();
    GameObject* loop = MakeRect("loop", canvas)->gameObject();
    loop->AddComponent<ParticleSystem>()->main().loop = true;
    loop->AddComponent<ParticleAutoDestruction>();
    Ref<GameObject> burstRef(burst), loopRef(loop);
    // The duration of 0.5 s is 15 frames. After 13 the burst must still be there, and after 18 it
    // must be gone.
    Frames(13);
    EXPECT_TRUE(burstRef);
    Frames(5);
    EXPECT_FALSE(burstRef) << "gone after the duration";
    EXPECT_TRUE(loopRef) << "a looping system is left alone";
}

TEST_F(EffectComponentTest, RenderEffectsFaceTheCameraAndScrollTheirMaterials) {
    GameObject* camGo = GameObject::Create("cam");
    // The effect is never given a camera, so it has to find this one by its tag.
    camGo->SetTag("MainCamera");
    auto* cam = camGo->AddComponent<Camera>();
    camGo->transform()->SetRotation(Quaternion::Euler(30, 40, 0));
    GameObject* fx = GameObject::Create("fx");
    auto* r = fx->AddComponent<MeshRenderer>();
    auto mat = std::make_shared<Material>("fx", "Particles/Additive");
    auto tex = std::make_shared<Texture2D>("t", 4, 4);
    mat->SetTexture("_MainTex", tex);
    mat->SetTexture("_CutTex", tex);
    r->SetSharedMaterials({mat});
    // The fields must be filled before activation, when the effect builds its list of materials
    // and applies the sorting order.
    fx->SetActive(false);
    auto* re = fx->AddComponent<RenderEffect>();
    re->m_EnableBillBoard = true;
    re->m_SortingOrder = 7;
    // These lists run in step with the renderer's materials: entry 0 of each one describes
    // material 0.
    re->SetUVScrollField({true});
    re->SetUVScrollMainTexField({{0.5f, 0}});
    re->SetUVScrollCutTexField({{0, 1}});
    re->SetMainTexWrapModeField({static_cast<int>(TextureWrapMode::Repeat)});
    fx->SetActive(true);
    ASSERT_EQ(re->m_MaterialEffects.size(), 1u);
    EXPECT_EQ(re->m_MaterialEffects[0].m_MainTexture, tex);
    EXPECT_EQ(r->sortingOrder(), 7);
    Frames(30);
    // 30 frames are one second, so each offset equals its rate. The check reads mat itself, so the
    // scrolling must change the material that was handed in and not a copy of it.
    EXPECT_NEAR(mat->GetTextureOffset("_MainTex").x, 0.5f, 1e-3f);
    EXPECT_NEAR(mat->GetTextureOffset("_CutTex").y, 1.0f, 1e-3f);
    EXPECT_EQ(tex->wrapMode(), TextureWrapMode::Repeat);
    const Vector3 f = fx->transform()->rotation() * Vector3{0, 0, 1};
    EXPECT_NEAR(Vector3::Distance(f, cam->forward()), 0, 1e-4f) << "type 0 looks along the camera";
    const Vector3 u = fx->transform()->rotation() * Vector3{0, 1, 0};
    EXPECT_NEAR(Vector3::Distance(u, cam->up()), 0, 1e-4f);

    re->m_BillBoardType = 1;
    Frames(1);
    // Type 1 is pitched to 90 degrees and does not follow the camera's own pitch of 30.
    EXPECT_NEAR(fx->transform()->eulerAngles().x, 90, 1e-2f);
    re->m_BillBoardType = 2;
    Frames(1);
    const Vector3 f2 = fx->transform()->rotation() * Vector3{0, 0, 1};
    EXPECT_NEAR(Vector3::Distance(f2, cam->forward()), 0, 1e-4f);

    // ScrollingUVs moves the first material's offset by its rate.
    GameObject* strip = GameObject::Create("strip");
    auto* sr = strip->AddComponent<MeshRenderer>();
    sr->SetSharedMaterial(std::make_shared<Material>("strip"));
    auto* scroll = strip->AddComponent<ScrollingUVs>();
    scroll->uvAnimationRate = {0.2f, 0.1f};
    Frames(30);
    EXPECT_NEAR(sr->material()->GetTextureOffset("_MainTex").x, 0.2f, 1e-3f);
    EXPECT_NEAR(sr->material()->GetTextureOffset("_MainTex").y, 0.1f, 1e-3f);
}

TEST_F(EffectComponentTest, LookRotationTurnsTheForwardAndKeepsTheUp) {
    // The directions include straight up and straight down, where the up hint is parallel to the
    // forward and cannot settle the roll. One is not of unit length, so the results are compared
    // with the normalized direction.
    const Vector3 dirs[] = {{0, 0, 1}, {1, 0, 0}, {0, 0, -1}, {0.3f, -0.4f, 0.8f}, {0, 1, 0}, {0, -1, 0}};
    for (const Vector3& d : dirs) {
        const Quaternion q = Quaternion::LookRotation(d, {0, 1, 0});
        const Vector3 f = q * Vector3{0, 0, 1};
        EXPECT_NEAR(Vector3::Distance(f, d.normalized()), 0, 1e-4f) << d.x << "," << d.y << "," << d.z;
        const Vector3 u = q * Vector3{0, 1, 0};
        EXPECT_NEAR(Vector3::Dot(u, f), 0, 1e-4f);
        // Near the vertical there is no meaningful upward side, so there the test asks just that
        // up and forward are at right angles.
        if (std::fabs(d.normalized().y) < 0.99f) {
            EXPECT_GT(u.y, 0) << "up stays up";
        }
    }
    // A zero direction has nothing to turn towards and gives the identity instead of a broken
    // rotation.
    EXPECT_EQ(Quaternion::LookRotation({0, 0, 0}), Quaternion::identity());
    GameObject* go = GameObject::Create("looker");
    go->transform()->SetPosition({1, 1, 1});
    // LookAt takes a point, not a direction: from (1, 1, 1) to (1, 1, 5) is (0, 0, 4), so the
    // forward must be +z.
    go->transform()->LookAt({1, 1, 5});
    EXPECT_NEAR(Vector3::Distance(go->transform()->rotation() * Vector3{0, 0, 1}, {0, 0, 1}), 0, 1e-5f);
}

}  // namespace
