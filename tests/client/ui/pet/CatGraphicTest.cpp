/*
 * Checks how a pet's figure is dressed: which exterior and skeleton it loads, which clip plays and
 * which slot shows a worn accessory. Init loads the exterior and applies the equipment;
 * SetAnimation then changes clip and facing and moves the accessories to the slots of the new
 * pose. With a hat worn the figure draws from an atlas built at run time, without equipment from
 * the exterior's own sheet. RebuildCount, read before and after a call, tells a mere slot change
 * from a rebuilt skin.
 */
#include "tests/client/ui/pet/PetTest.h"

using pettest::PetTest;
using Ani = CatGraphic::CatAni;

TEST_F(PetTest, ExteriorWithoutRowDrawsTheFallback) {
    pet.m_Skin = 999;
    auto* g = MakeGraphic();
    g->Init(&pet, true);
    ASSERT_TRUE(g->CurrentExterior());
    EXPECT_EQ(g->CurrentExterior()->m_Id, 500);
    EXPECT_EQ(g->Figure()->skeletonDataAsset(), asset);
    EXPECT_EQ(g->CurrentAni(), Ani::Society);
    // Refreshing the same pet loads nothing again.
    const int before = dataRequests;
    // The exterior is already loaded at this point, so the count is taken after Init's own
    // requests.
    g->Refresh();
    EXPECT_EQ(dataRequests, before);
}

TEST_F(PetTest, ClipTableAndPoseSets) {
    struct Case {
        Ani ani;
        const char* clip;
        bool loops;
    } clips[] = {{Ani::Stand, "stand01", true},   {Ani::Society, "society01", true},   {Ani::Walk, "move01", true},
                 {Ani::WalkBack, "move05", true}, {Ani::WalkRight, "move03", true},    {Ani::WalkRightTop, "move04", true},
                 {Ani::WalkRightBottom, "move02", true}, {Ani::JumpUp, "jump03", false}, {Ani::JumpDown, "jump02", false},
                 {static_cast<Ani>(42), "stand01", true}};
    for (auto& c : clips) {
        // Preset to the wrong value, so a flag left unwritten fails. The value 42 matches no
        // listed clip and falls back to the looping stand01.
        bool loops = !c.loops;
        EXPECT_STREQ(CatGraphic::ClipName(c.ani, &loops), c.clip);
        EXPECT_EQ(loops, c.loops) << c.clip;
    }
    // A slot name joins a pose number, a letter for the accessory and a side digit. In sideways
    // and jump clips left gives 1 and A, right gives 2 and B: a hat in WalkRight facing left is
    // 03_H1 with 03_cap_A. Society, Stand and WalkBack use 1 and A whatever the facing. Society
    // also pairs slot 06 with the picture of pose 01.
    struct PoseCase {
        CatGraphic::Accessory a;
        Ani ani;
        bool left;
        const char* slot;
        const char* att;
    } poses[] = {
        {CatGraphic::kHat, Ani::Society, false, "06_H1", "01_cap_A"},
        {CatGraphic::kCap, Ani::Stand, true, "01_C1", "01_cap_A"},
        {CatGraphic::kShawl, Ani::WalkBack, false, "05_X1", "05_shawl_A"},
        {CatGraphic::kHat, Ani::WalkRight, true, "03_H1", "03_cap_A"},
        {CatGraphic::kHat, Ani::JumpUp, false, "03_H2", "03_cap_B"},
        {CatGraphic::kCap, Ani::WalkRightTop, false, "04_C2", "04_cap_B"},
        {CatGraphic::kShawl, Ani::JumpDown, true, "02_X1", "02_shawl_A"},
        {CatGraphic::kShawl, Ani::WalkRightBottom, false, "02_X2", "02_shawl_B"},
    };
    for (auto& p : poses) {
        auto pose = CatGraphic::PoseOf(p.a, p.ani, p.left);
        EXPECT_EQ(pose.slot, p.slot);
        EXPECT_EQ(pose.attachment, p.att);
    }
}

TEST_F(PetTest, HatFollowsClipAndFacingOnTheRepackedSkin) {
    pet.m_Equips[0] = ZyDB::PetEquipData(702, 1);  // hat_red
    auto* g = MakeGraphic();
    g->Init(&pet, true);
    EXPECT_TRUE(g->Applied(CatGraphic::kHat));
    EXPECT_EQ(g->CurrentName(CatGraphic::kHat), "hat_red");
    EXPECT_EQ(SlotShows(g, "06_H1"), "01_cap_A");
    // The repacked skin draws from one atlas within 1024 px, which the figure draws.
    ASSERT_TRUE(g->RuntimeAtlas());
    EXPECT_LE(g->RuntimeAtlas()->width(), 1024);
    EXPECT_EQ(g->Figure()->overrideTexture(), g->RuntimeAtlas());
    EXPECT_EQ(g->RuntimeMaterial()->GetTexture("_MainTex"), g->RuntimeAtlas());
    EXPECT_EQ(g->Figure()->Skeleton()->skin()->name(), "repacked skin");

    // Both facings play the same clip, with left drawn by a negative x scale, yet each has its own
    // slot. The slot left behind must be emptied, or two hats would show.
    g->SetAnimation(Ani::WalkRight, true, false);
    EXPECT_EQ(SlotShows(g, "06_H1"), "");
    EXPECT_EQ(SlotShows(g, "03_H1"), "03_cap_A");
    EXPECT_EQ(g->Figure()->Skeleton()->GetScaleX(), -1.0f);
    g->SetAnimation(Ani::WalkRight, false, false);
    EXPECT_EQ(SlotShows(g, "03_H1"), "");
    EXPECT_EQ(SlotShows(g, "03_H2"), "03_cap_B");
    EXPECT_EQ(g->Figure()->Skeleton()->GetScaleX(), 1.0f);
    EXPECT_EQ(g->Figure()->AnimationState()->GetCurrent(0)->animation()->name, "move03");

    // The same clip and facing, not forced: nothing at all.
    const int rebuilds = g->RebuildCount();
    g->SetAnimation(Ani::WalkRight, false, false);
    EXPECT_EQ(g->RebuildCount(), rebuilds);
    // The last argument forces a rebuild even though clip and facing are unchanged.
    g->SetAnimation(Ani::WalkRight, false, true);
    EXPECT_EQ(g->RebuildCount(), rebuilds + 1);

    // Hidden equipment empties the pose's slot.
    g->DisableEquip();
    EXPECT_FALSE(g->Applied(CatGraphic::kHat));
    EXPECT_EQ(SlotShows(g, "03_H2"), "");
}

TEST_F(PetTest, TwoHatsTheLastMetDecides) {
    // Equipment is taken in list order and a later hat replaces an earlier one, so entry 1 beats
    // entry 0. Entry 2 must not clear that result.
    pet.m_Equips[0] = ZyDB::PetEquipData(702, 1);
    pet.m_Equips[1] = ZyDB::PetEquipData(703, 1);  // hat_straw, also a hat
    pet.m_Equips[2] = ZyDB::PetEquipData(999, 1);  // no item row: ignored
    auto* g = MakeGraphic();
    g->Init(&pet, true);
    EXPECT_EQ(g->CurrentName(CatGraphic::kHat), "hat_straw");
    EXPECT_FALSE(g->Applied(CatGraphic::kCap));
    // The placement copy shows the straw hat's picture for the society pose.
    auto* slot = g->Figure()->Skeleton()->FindSlot("06_H1");
    ASSERT_TRUE(slot && slot->attachment());
    // Drawing from the runtime atlas shows that the slot holds the repacked copy, not the
    // attachment on the source sheet.
    EXPECT_EQ(slot->attachment()->sprite()->texture(), g->RuntimeAtlas());
}

TEST_F(PetTest, NoEquipmentDrawsTheExteriorSheet) {
    pet.m_Equips[0] = ZyDB::PetEquipData(702, 0);  // amount 0: not worn
    auto* g = MakeGraphic();
    g->Init(&pet, true);
    EXPECT_FALSE(g->Applied(CatGraphic::kHat));
    ASSERT_TRUE(g->SourceMaterial());
    EXPECT_EQ(g->SourceMaterial()->name(), "cat001_Material");
    EXPECT_EQ(g->Figure()->overrideTexture(), sheet);
}

TEST_F(PetTest, AnExteriorDrawsItsOwnSheetAndAMissingSkeletonIsAskedForAgain) {
    // The atlas holds the default sheet and the black coat's.
    auto black = pettest::Solid("cat001_black", 64, 64, {20, 20, 20, 255});
    // The sprite is registered before FromJson runs, because the added skin refers to it as
    // sprite:black.
    sprites["black"] = std::make_shared<engine::Sprite>("black", black, engine::Rect(0, 0, 40, 40));
    std::string json = pettest::FixtureSkeleton();
    // Marks the end of the skin list, where the second skin is spliced in. If the fixture's
    // formatting changes, the assert below stops the test before replace gets an invalid position.
    const std::string end = "}}], \"animations\"";
    const size_t at = json.find(end);
    ASSERT_NE(at, std::string::npos);
    json.replace(at, end.size(),
                 R"(}}, {"name": "black", "attachments": {"body": {"body": {"sprite": "sprite:black", "width": 40, "height": 40}}}}], "animations")");
    std::string error;
    auto coats = engine::SkeletonDataAsset::FromJson("cat001_SkeletonData", json, &resolver, &error);
    ASSERT_TRUE(coats) << error;
    pet.m_Skin = 501;  // cat001 with the material "cat001_black"
    auto* g = MakeGraphic();
    bool there = false;
    int asked = 0;
    g->SetDataRequest([&](const std::string& name, std::function<void(std::shared_ptr<engine::DataAsset>)> cb) {
        ++asked;
        // Until there is set, a request is counted but not answered, as with a skeleton that can't
        // be loaded.
        if (there && name == "cat001_SkeletonData") cb(coats);
    });
    g->Init(&pet, true);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(g->CurrentExterior(), nullptr) << "no skeleton: nothing drawn, nothing remembered";
    g->Refresh();
    EXPECT_EQ(asked, 2) << "every refresh tries again";
    there = true;
    g->Refresh();
    ASSERT_TRUE(g->CurrentExterior());
    EXPECT_EQ(g->CurrentExterior()->m_Id, 501);
    ASSERT_TRUE(g->SourceMaterial());
    EXPECT_EQ(g->SourceMaterial()->name(), "cat001_black_Material");
    EXPECT_EQ(g->Figure()->overrideTexture(), black);
    // The primary exterior keeps the atlas's first sheet.
    g->SetExterior(QueryDB::PetExterior()->GetDataByID(500));
    EXPECT_EQ(g->SourceMaterial()->name(), "cat001_Material");
}

TEST_F(PetTest, HiddenEquipmentRebuildsTheSkinOnEveryClipChange) {
    pet.m_Equips[0] = ZyDB::PetEquipData(702, 1);
    auto* g = MakeGraphic();
    g->Init(&pet, true);
    g->DisableEquip();
    // These clips differ from one another and from the Society clip that Init starts, so none is
    // skipped as unchanged. With equipment hidden, each change costs one rebuild.
    for (Ani a : {Ani::Walk, Ani::WalkBack, Ani::JumpDown}) {
        const int before = g->RebuildCount();
        g->SetAnimation(a, false, false);
        EXPECT_EQ(g->RebuildCount(), before + 1) << static_cast<int>(a);
        EXPECT_EQ(SlotShows(g, CatGraphic::PoseOf(CatGraphic::kHat, a, false).slot), "");
    }
    // Shown again: a clip change only moves the hat.
    g->EnableEquip();
    // Read after EnableEquip, so a rebuild caused by showing the equipment is not counted against
    // the clip change.
    const int before = g->RebuildCount();
    g->SetAnimation(Ani::Stand, false, false);
    EXPECT_EQ(g->RebuildCount(), before);
    EXPECT_EQ(SlotShows(g, "01_H1"), "01_cap_A");
}
