/*
 * Takes a small 2D figure from JSON to posed bones and drawable geometry, and compares the results
 * with numbers worked out by hand. The fixture parses the figure into shared data, from which a
 * test makes a Skeleton for the pose and an AnimationState for the playback. Update advances the
 * state's time, Apply writes the animated values into the Skeleton, UpdateWorldTransform derives
 * world positions from them, and BuildMesh gathers what the slots draw. The component test drives
 * the same steps through engine frames, and the last test feeds broken JSON straight to the
 * parser.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/anim/skeleton/AnimationState.h"
#include "engine/anim/skeleton/SkeletonAnimation.h"
#include "engine/assets/Texture.h"
#include "engine/core/GameObject.h"
#include "tests/support/TestSupport.h"

using namespace engine;
using namespace engine::skeleton;

namespace {

// root -> body (50 up) -> arm (20 right, turned 90 degrees).
const char* kFigure = R"({
  "skeleton": {"width": 100, "height": 200},
  "bones": [{"name": "root"}, {"name": "body", "parent": "root", "y": 50},
            {"name": "arm", "parent": "body", "x": 20, "rotation": 90, "length": 30}],
  "slots": [{"name": "body", "bone": "body", "attachment": "body"},
            {"name": "hat", "bone": "body", "attachment": "cap"},
            {"name": "arm", "bone": "arm", "attachment": "arm"}],
  "skins": [
    {"name": "default", "attachments": {
      "body": {"body": {"sprite": "sprite:red", "width": 40, "height": 80}},
      "hat": {"cap": {"sprite": "sprite:small", "y": 50}, "cap_B": {"sprite": "sprite:small", "y": 60}},
      "arm": {"arm": {"type": "mesh", "sprite": "sprite:small", "vertices": [0, 0, 30, 0, 30, 10],
                      "uvs": [0, 0, 1, 0, 1, 1], "triangles": [0, 1, 2]}}}},
    {"name": "blue", "attachments": {"body": {"body": {"sprite": "sprite:blue", "width": 40, "height": 80}}}}],
  "events": [{"name": "land", "int": 3}],
  "animations": {
    "wave": {"bones": {"arm": {"rotate": [[0, 0], [1, 90]]}, "body": {"translate": [[0, 0, 0], [2, 0, 100]]}}},
    "jump": {"bones": {"body": {"translate": [[0, 0, 0], [0.5, 0, 40], [1, 0, 0]], "scale": [[0, 1, 1], [1, 2, 1]]}},
             "slots": {"hat": {"attachment": [[0, "cap"], [0.5, null]], "color": [[0, 1, 1, 1, 1], [1, 1, 0, 0, 0]]}},
             "drawOrder": [[0.5, ["arm"]]],
             "events": [[0.5, "land"]]}},
  "mixes": [{"from": "wave", "to": "jump", "duration": 0.5}]})";

// Parses the figure afresh for each test. A fatal failure in SetUp makes gtest skip the test body,
// so the tests can use asset and data without null checks.
class SkeletonTest : public zytest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Makes a texture of one solid colour, four bytes per pixel, so a single texture pointer
        // or pixel is enough to tell which picture ended up where.
        auto texture = [](const char* name, int w, int h, Color32 c) {
            std::vector<uint8_t> px;
            for (int i = 0; i < w * h; ++i) px.insert(px.end(), {c.r, c.g, c.b, c.a});
            return std::make_shared<Texture2D>(name, w, h, std::move(px));
        };
        auto sheet = texture("sheet", 64, 64, {255, 255, 255, 255});
        sprites["red"] = std::make_shared<Sprite>("red", texture("red", 4, 8, {255, 0, 0, 255}), Rect(0, 0, 4, 8));
        sprites["blue"] = std::make_shared<Sprite>("blue", texture("blue", 4, 8, {0, 0, 255, 255}), Rect(0, 0, 4, 8));
        // The small sprite covers only 8 x 8 pixels inside the 64 x 64 sheet. Its texture
        // coordinates therefore differ from 0 to 1, which lets a test see whether a mesh's own uvs
        // were mapped into the sprite's part of the sheet.
        sprites["small"] = std::make_shared<Sprite>("small", sheet, Rect(16, 16, 8, 8));
        // Stands in for an asset lookup: the figure's "sprite:red" reaches the map as kind
        // "sprite" and name "red". Another kind or an unknown name gives null.
        resolver = [this](std::string_view kind, std::string_view name) -> AssetPtr {
            if (kind != "sprite") return nullptr;
            auto it = sprites.find(std::string(name));
            return it == sprites.end() ? nullptr : it->second;
        };
        std::string error;
        asset = SkeletonDataAsset::FromJson("figure_SkeletonData", kFigure, &resolver, &error);
        ASSERT_TRUE(asset) << error;
        data = asset->GetSkeletonData();
    }
    std::map<std::string, std::shared_ptr<Sprite>> sprites;
    AssetResolver resolver;
    std::shared_ptr<SkeletonDataAsset> asset;
    // Shared by the skeletons a test makes. The pose and the chosen attachments live in the
    // Skeleton, so a second Skeleton from the same data starts from the setup pose again.
    std::shared_ptr<SkeletonData> data;
};

// Timeline values are offsets from the setup pose. The arm starts at 90 degrees and gains up to 90
// in the first second, and the body starts at y 50 and gains 100 over two. At 0.5 s that gives 90
// + 45 = 135 and 50 + 25 = 75. The last key, at 2 s, sets the length of the loop.
TEST_F(SkeletonTest, BonePoseAtSetTimesAsWorkedOutByHand) {
    Skeleton sk(data);
    AnimationState state(data);
    state.SetAnimation(0, "wave", true);
    struct Row {
        float time;  // total time played
        float armRotation, bodyY;
        Vector2 armWorld, tipWorld;  // the arm's origin and its local (10, 0)
    };
    // At 135 degrees the arm's local (10, 0) lands at (-h, +h) from the arm's origin, with h about
    // 7.07.
    const float h = std::sqrt(0.5f) * 10;  // 10 at 45 degrees
    const Row rows[] = {
        {0, 90, 50, {20, 50}, {20, 60}},
        {0.5f, 135, 75, {20, 75}, {20 - h, 75 + h}},
        {1, 180, 100, {20, 100}, {10, 100}},
        {2.5f, 135, 75, {20, 75}, {20 - h, 75 + h}},  // looped: 0.5 s into the second pass
    };
    float played = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.time);
        // Update takes a time step while the rows hold totals, so the difference is passed. The
        // last step is 1.5 s and crosses the loop's end at 2 s.
        state.Update(r.time - played);
        played = r.time;
        state.Apply(sk);
        // Apply changes only local values such as rotation and y. The world positions checked
        // below are stale until this call.
        sk.UpdateWorldTransform();
        const Bone* arm = sk.FindBone("arm");
        EXPECT_NEAR(arm->rotation, r.armRotation, 1e-3f);
        EXPECT_NEAR(sk.FindBone("body")->y, r.bodyY, 1e-3f);
        EXPECT_NEAR(arm->worldX, r.armWorld.x, 1e-3f);
        EXPECT_NEAR(arm->worldY, r.armWorld.y, 1e-3f);
        const Vector2 tip = arm->LocalToWorld({10, 0});
        EXPECT_NEAR(tip.x, r.tipWorld.x, 1e-3f);
        EXPECT_NEAR(tip.y, r.tipWorld.y, 1e-3f);
    }
    // Mirrored: x turns over, y stays.
    sk.SetScaleX(-1);
    // The pose is still the last row's, 135 degrees at (20, 75), since nothing was applied in
    // between. Only the flip is new, so the arm's origin goes from 20 to -20 and its tip from 20 -
    // h to -20 + h.
    sk.UpdateWorldTransform();
    EXPECT_NEAR(sk.FindBone("arm")->worldX, -20, 1e-3f);
    EXPECT_NEAR(sk.FindBone("arm")->LocalToWorld({10, 0}).x, -20 + h, 1e-3f);
}

// Follows a crossfade from wave to jump in three steps, with jump running at double speed. The mix
// itself runs on unscaled time: after 0.125 s jump has moved 0.25 s, but only 0.125 / 0.5 = a
// quarter of the mix has passed.
TEST_F(SkeletonTest, MixTimeScaleEventsAndSlotTimelines) {
    Skeleton sk(data);
    AnimationState state(data);
    std::vector<std::string> log;
    // The four handlers append to one log, so the order between different signals can be compared
    // as well as their content.
    auto c1 = state.Start.Add([&](TrackEntry& e) { log.push_back("start " + e.animation()->name); });
    auto c2 = state.End.Add([&](TrackEntry& e) { log.push_back("end " + e.animation()->name); });
    auto c3 = state.Complete.Add([&](TrackEntry& e) { log.push_back("complete " + e.animation()->name); });
    auto c4 = state.EventFired.Add([&](TrackEntry&, const EventData& ev) { log.push_back(ev.name + std::to_string(ev.intValue)); });

    state.SetAnimation(0, "wave", true);
    // Wave is one second in when jump replaces it, and it keeps advancing while it fades out.
    state.Update(1);
    TrackEntry* jump = state.SetAnimation(0, "jump", false);
    ASSERT_TRUE(jump);
    // Nothing in this test sets the duration. It comes from the figure's "mixes" entry for wave to
    // jump.
    EXPECT_FLOAT_EQ(jump->mixDuration, 0.5f);
    jump->timeScale = 2;
    state.Update(0.125f);  // jump at 0.25 (body +20), wave at 1.125 (+56.25): a quarter of the mix
    state.Apply(sk);
    // Wave gives 1.125 / 2 * 100 = 56.25 and jump gives 0.25 / 0.5 * 40 = 20. Weighted by 0.75 and
    // 0.25 they add 47.1875 to the setup height of 50.
    EXPECT_NEAR(sk.FindBone("body")->y, 50 + 0.75f * 56.25f + 0.25f * 20, 1e-3f);
    state.Update(0.125f);  // jump at its 0.5: the event, the hat off, the arm drawn first
    state.Apply(sk);
    // Attachments and draw order cannot be blended. Jump's keys take full effect here although the
    // mix is only half done.
    EXPECT_FALSE(sk.FindSlot("hat")->attachment());
    EXPECT_EQ(sk.drawOrder().front(), sk.FindSlotIndex("arm"));
    state.Update(0.25f);  // jump at 1: done, the mix too
    state.Apply(sk);
    // Jump's last translate key is 0, so the body is back at its setup height with nothing left of
    // wave. Wave alone would have added 75 at its 1.5 s.
    EXPECT_NEAR(sk.FindBone("body")->y, 50, 1e-3f);
    EXPECT_NEAR(sk.FindBone("body")->scaleX, 2, 1e-4f);
    EXPECT_NEAR(sk.FindSlot("hat")->color.a, 0, 1e-4f);
    // "land3" is the event's name followed by the int declared for it in the figure. Wave has no
    // "complete" line because it was faded out at 1.5 s, before its 2 s pass ended. Jump completes
    // before the end of wave is reported, although both fall in the same update.
    EXPECT_EQ(log, (std::vector<std::string>{"start wave", "start jump", "land3", "complete jump", "end wave"}));

    zytest::LogCapture capture;
    // An unknown animation name gives a null entry and a warning that names it, so callers must
    // check the result.
    EXPECT_FALSE(state.SetAnimation(0, "nowhere", true));
    EXPECT_TRUE(capture.Contains(LogType::Warning, "nowhere"));
}

// A skin is looked up first and the default skin fills what it lacks. Blue holds only a body, so
// the hat and the arm must go on coming from the default.
TEST_F(SkeletonTest, SkinSwitchChangesTheDrawnAttachments) {
    Skeleton sk(data);
    SkeletonMesh mesh;
    sk.BuildMesh(mesh);
    ASSERT_EQ(mesh.drawn.size(), 3u);
    EXPECT_EQ(mesh.parts.front().texture, sprites["red"]->texture());
    // The body and the hat are quads of 4 vertices and 6 indices each, and the arm is a mesh of 3
    // and 3. They follow the slot order: body, hat, arm.
    EXPECT_EQ(mesh.vertices.size(), 4u + 4u + 3u);
    EXPECT_EQ(mesh.triangles.size(), 6u + 6u + 3u);
    // The body's quad: 40 x 80 about the body bone at (0, 50).
    EXPECT_EQ(mesh.vertices[0], Vector3(-20, 10, 0));
    // The opposite corner of the quad: half of 40 and half of 80 added to (0, 50) give (20, 90).
    EXPECT_EQ(mesh.vertices[2], Vector3(20, 90, 0));

    EXPECT_TRUE(sk.SetSkin("blue"));
    sk.BuildMesh(mesh);
    EXPECT_EQ(mesh.parts.front().texture, sprites["blue"]->texture()) << "the body now draws the blue skin's";
    EXPECT_EQ(mesh.drawn.size(), 3u) << "the others come from the default skin";
    EXPECT_FALSE(sk.SetSkin("green"));

    // The hat's other cap is found in the default skin although blue is active. A name found in
    // neither is refused, and the slot keeps the cap_B it had, as the drawn list below shows.
    EXPECT_TRUE(sk.SetAttachment("hat", "cap_B"));
    EXPECT_FALSE(sk.SetAttachment("hat", "nothing"));
    EXPECT_TRUE(sk.SetAttachment("arm", ""));
    sk.BuildMesh(mesh);
    ASSERT_EQ(mesh.drawn.size(), 2u);
    EXPECT_EQ(mesh.drawn[1], (std::pair<std::string, std::string>("hat", "cap_B")));

    // The arm's mesh uses its picture's corner of the sheet (16..24 of 64, v up).
    Skeleton other(data);
    // A fresh skeleton draws its arm last, so uvs.back() belongs to the arm's third vertex,
    // authored as (1, 1). Inside the sheet that becomes (16 + 8) / 64 = 0.375 across and 1 - 16 /
    // 64 = 0.75 up.
    other.BuildMesh(mesh);
    EXPECT_NEAR(mesh.uvs.back().x, 24.0f / 64, 1e-6f);
    EXPECT_NEAR(mesh.uvs.back().y, 1 - 16.0f / 64, 1e-6f);
}

// Builds a skin from two sources and packs its pictures into one texture. Slot indices follow the
// figure's list: 0 body, 1 hat, 2 arm.
TEST_F(SkeletonTest, RepackFitsInOneAtlasOrRefusesClearly) {
    Skin mixed("mixed");
    mixed.AddSkin(*data->defaultSkin());
    auto clone = data->defaultSkin()->GetAttachment(0, "body")->GetRemappedClone(sprites["blue"]);
    // Replaces the red body that AddSkin copied in. The atlas must then hold the blue picture,
    // which the pixel check below confirms.
    mixed.SetAttachment(0, "body", clone);
    std::shared_ptr<Texture2D> atlas;
    std::string error;
    auto repacked = mixed.GetRepackedSkin("repacked skin", atlas, &error);
    ASSERT_TRUE(repacked) << error;
    ASSERT_TRUE(atlas);
    // Pictures of 8 and 4 wide with 2 px around each: a 32 px atlas.
    EXPECT_EQ(atlas->width(), 32);
    EXPECT_EQ(atlas->height(), 32);
    auto body = repacked->GetAttachment(0, "body");
    auto cap = repacked->GetAttachment(1, "cap");
    EXPECT_EQ(body->sprite()->texture(), atlas);
    EXPECT_EQ(cap->sprite()->texture(), atlas);
    // Along x there are 2 px of padding, 4 of blue, 2 more, then the small picture from 8 to 16
    // and a last 2. That is 18 px, too much for a side of 16.
    EXPECT_EQ(body->sprite()->rect(), Rect(2, 2, 4, 8)) << "as tall as the other, and first met: first, padded";
    EXPECT_EQ(cap->sprite()->rect(), Rect(8, 2, 8, 8));
    EXPECT_EQ(atlas->GetPixel(2, 2), Color32(0, 0, 255, 255)) << "the blue picture's pixels moved";
    EXPECT_EQ(atlas->GetPixel(8, 2), Color32(255, 255, 255, 255));
    EXPECT_EQ(atlas->GetPixel(0, 0), Color32(0, 0, 0, 0)) << "padding stays clear";
    EXPECT_FLOAT_EQ(static_cast<RegionAttachment*>(body.get())->width, 4) << "the clone took the picture's size";

    // The figure draws the repacked skin from the one atlas.
    Skeleton sk(data);
    sk.SetSkin(repacked);
    sk.SetToSetupPose();
    SkeletonMesh mesh;
    sk.BuildMesh(mesh, atlas);
    // Each part carries one texture, so a figure whose attachments all lie in the atlas comes out
    // as a single part.
    ASSERT_EQ(mesh.parts.size(), 1u);
    EXPECT_EQ(mesh.parts[0].texture, atlas);

    std::vector<uint8_t> big(1100u * 10u * 4u, 255);
    sprites["wide"] = std::make_shared<Sprite>("wide", std::make_shared<Texture2D>("wide", 1100, 10, big), Rect(0, 0, 1100, 10));
    // At 1100 px the picture is wider than the 1024 px limit, so no arrangement could fit it.
    mixed.SetAttachment(2, "arm", data->defaultSkin()->GetAttachment(2, "arm")->GetRemappedClone(sprites["wide"]));
    // Cleared first because it still holds the atlas of the successful repack. Otherwise the check
    // that a refused repack leaves it null would mean nothing.
    atlas.reset();
    EXPECT_FALSE(mixed.GetRepackedSkin("too big", atlas, &error));
    EXPECT_FALSE(atlas);
    EXPECT_NE(error.find("do not fit in 1024 x 1024"), std::string::npos) << error;
}

TEST_F(SkeletonTest, ComponentsPlayTheStartingAnimationAndFreeze) {
    GameObject* go = GameObject::Create("figure");
    auto* fig = go->AddComponent<SkeletonAnimation>();
    EXPECT_FALSE(fig->valid()) << "no data when it woke";
    fig->SetSkeletonDataAsset(asset);
    fig->SetInitialSkinName("blue");
    fig->SetAnimationName("wave");
    fig->SetLoop(true);
    // The component woke inside AddComponent, before it had data, and stayed invalid. The setters
    // only prepare the values, and this call builds the skeleton from them, so it has to come
    // last.
    ASSERT_TRUE(fig->Initialize(true));
    EXPECT_EQ(fig->Skeleton()->skin()->name(), "blue");
    fig->SetTimeScale(0.5f);
    // Ten frames of 0.1 s at half speed play 0.5 s of wave, which puts the arm at 90 + 45 = 135
    // degrees.
    Frames(10, 0.1f);  // 0.5 s of the animation
    EXPECT_NEAR(fig->Skeleton()->FindBone("arm")->rotation, 135, 1e-2f);
    EXPECT_EQ(fig->mesh().drawn.size(), 3u);

    GameObject* ui = GameObject::Create("graphic");
    auto* g = ui->AddComponent<SkeletonGraphic>();
    g->SetSkeletonDataAsset(asset);
    g->SetStartingAnimation("wave");
    g->SetStartingLoop(true);
    g->Initialize(true);
    Frames(5, 0.1f);
    g->SetFreeze(true);
    // Without the freeze these frames would bring the animation to 1 s and the arm to 180 degrees.
    Frames(5, 0.1f);
    EXPECT_NEAR(g->Skeleton()->FindBone("arm")->rotation, 135, 1e-2f) << "frozen at 0.5 s";
    g->SetFreeze(false);
    Frames(5, 0.1f);
    EXPECT_NEAR(g->Skeleton()->FindBone("arm")->rotation, 180, 1e-2f);
}

// Each row breaks one rule in otherwise acceptable data, so the refusal can be traced to that
// rule. In the mesh row, for example, one vertex is given but the triangle uses indices 0, 1 and
// 2.
TEST(SkeletonDataJson, RefusesBrokenDataWithTheReason) {
    struct Row {
        const char* json;
        // A piece of the expected message, not the whole of it.
        const char* reason;
    };
    const Row rows[] = {
        {"[]", "not a JSON object"},
        {R"({"bones": []})", "has bones"},
        {R"({"bones": [{"name": "a"}, {"name": "b", "parent": "c"}]})", "parent c"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "x"}]})", "has no bone"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "attachment": "x"}]})", "not in the default skin"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}],
            "skins": [{"name": "default", "attachments": {"s": {"m": {"type": "mesh", "vertices": [0, 0], "uvs": [0, 0], "triangles": [0, 1, 2]}}}}]})",
         "names a vertex"},
        {R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"a": {"rotate": [[1, 0], [0, 1]]}}}}})", "time order"},
        {R"({"bones": [{"name": "a"}], "animations": {"x": {"events": [[0, "nothing"]]}}})", "a declared event"},
        // Fields of the wrong JSON type: refused with the reason, nothing thrown.
        {R"({"bones": [{"name": "a"}, {"name": "b", "parent": 0}]})", "bone b: the parent is a bone's name"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": 7}]})", "wrong type"},
        {R"({"bones": [{"name": "a"}], "events": [{"name": "e", "int": "x"}]})", "wrong type"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}],
            "skins": [{"name": "default", "attachments": {"s": {"m": {"type": "mesh", "vertices": [0, null], "uvs": [0, 0]}}}}]})",
         "wrong type"},
        {R"({"bones": [{"name": "a"}], "mixes": [{"from": 1, "to": "x"}]})", "wrong type"},
    };
    for (const Row& r : rows) {
        // Fresh for each row, so a message left by an earlier row cannot satisfy this one.
        std::string error;
        EXPECT_FALSE(SkeletonDataAsset::FromJson("bad", r.json, nullptr, &error)) << r.json;
        EXPECT_NE(error.find(r.reason), std::string::npos) << error;
    }
}

}  // namespace
