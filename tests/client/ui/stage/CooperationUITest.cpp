// The partner choice over the packed sample world: the cool-down text, the order
// in which its ten cells are filled from each source, and a choice.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "client/common/Util.h"
#include "client/store/player/CardData.h"
#include "client/store/player/StageDB.h"
#include "client/store/social/FriendDB.h"
#include "client/store/social/FriendData.h"
#include "client/tables/CardQueryTable.h"
#include "client/ui/stage/CooperationUI.h"
#include "engine/text/Format.h"
#include "tests/client/ui/stage/MapTest.h"

namespace maptest {
namespace {

// The text is minutes and seconds within the hour. 3725 seconds is 1 hour, 2 minutes and 5 seconds
// and reads "02:05", so a full hour reads "00:00" although time is left.
TEST(CooperationCoolDownTest, MinutesAndSecondsWithTheHoursDropped) {
    struct Case {
        double seconds;
        const char* text;
    };
    const std::vector<Case> cases = {{3600 + 120 + 5, "02:05"}, {59, "00:59"}, {3599, "59:59"}, {3600, "00:00"},
                                     {0, ""},                   {-3, ""}};
    for (const Case& c : cases) EXPECT_EQ(CooperationUI::CoolDownText(c.seconds), c.text) << c.seconds;
}

// Sets up one chosen stage and empty partner sources, so that each test decides alone who can fill
// the cells. The sources are the stage's own characters, the friends, the recommended players and
// the shared pool.
class CooperationUITest : public MapTest {
protected:
    void SetUp() override {
        MapTest::SetUp();
        // The row is copied into the fixture, so a test can change its event without touching the
        // table. The stage store then points at this copy, and a change to m_Row is what the next
        // opened screen sees.
        m_Row = *QueryDB::MainMap()->GetDataByID(1002);
        Stage().m_NowSelecetMainMapStage = &m_Row;
        FriendDB& f = *DB::Friend();
        // Both lists and the character dictionary are emptied, because the tests compare the exact
        // IDs in the cells and one left-over entry would shift them.
        for (auto tab : {EFriendTabType::eFTT_Friend, EFriendTabType::eFTT_Recommend}) f.ClearFriendList(tab);
        f.m_NPCStageDataDict.Clear();
        Home();
    }
    void TearDown() override {
        // The store holds a bare pointer to m_Row, which dies with the fixture, so it is cleared
        // before the rest is taken down.
        Stage().m_NowSelecetMainMapStage = nullptr;
        MapTest::TearDown();
    }
    // A partner with only an ID and a name. Tests that look at level, frame or card set those
    // fields themselves.
    static std::shared_ptr<FriendData> Player(int32_t id) {
        auto p = std::make_shared<FriendData>();
        p->ID = id;
        p->Name = "p" + std::to_string(id);
        return p;
    }
    // Loads the screen and waits until it is on top. It checks with EXPECT because gtest's ASSERT
    // needs a function without a return value; callers assert the pointer instead.
    CooperationUI* Open() {
        UIManager::LoadUI<CooperationUI>(EUI::ui_cooperation, true);
        EXPECT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_cooperation); }));
        return UIManager::GetUI<CooperationUI>(EUI::ui_cooperation);
    }
    // Lists the partner IDs of the filled cells in cell order, skipping the hidden ones. If
    // friends is given, it receives the friend mark of the same cells, so both lists share their
    // indexes.
    static std::vector<int32_t> Shown(CooperationUI* ui, std::vector<bool>* friends = nullptr) {
        std::vector<int32_t> ids;
        for (auto& c : ui->m_CooperationFriendList)
            if (c->IsValid()) {
                ids.push_back(c->m_FrienData->ID);
                if (friends) friends->push_back(c->IsFriend);
            }
        return ids;
    }
    ZyMainMapQueryRow m_Row;
};

TEST_F(CooperationUITest, CellsFillFromStageCharactersFriendsRecommendedThenThePool) {
    FriendDB& f = *DB::Friend();
    // The dictionary is keyed by main map ID. Key 0 holds the pool that fills what the other
    // sources leave free.
    f.m_NPCStageDataDict.Set(m_Row.ID(), {Player(1), Player(2)});
    f.m_NPCStageDataDict.Set(0, {Player(90), Player(91), Player(92), Player(93), Player(94), Player(95)});
    for (int32_t id = 10; id < 15; ++id) f.AddFriendData(EFriendTabType::eFTT_Friend, Player(id));  // exactly 5: all, in order
    f.AddFriendData(EFriendTabType::eFTT_Recommend, Player(20));
    CooperationUI* ui = Open();
    ASSERT_TRUE(ui);
    std::vector<bool> friends;
    const std::vector<int32_t> ids = Shown(ui, &friends);
    ASSERT_EQ(ids.size(), 10u);
    // 2 stage characters, 5 friends and 1 recommended player take eight of the ten cells. The last
    // two come from the pool at random, so only their range and their being different can be
    // checked.
    EXPECT_EQ(std::vector<int32_t>(ids.begin(), ids.begin() + 8), (std::vector<int32_t>{1, 2, 10, 11, 12, 13, 14, 20}));
    // Two drawn from the pool, different ones; the pool itself is unchanged.
    EXPECT_GE(ids[8], 90);
    EXPECT_GE(ids[9], 90);
    EXPECT_NE(ids[8], ids[9]);
    EXPECT_EQ(f.m_NPCStageDataDict.Find(0)->size(), 6u);
    // Only cells filled from the friend list carry the mark. Recommended players and both kinds of
    // characters do not.
    EXPECT_EQ(friends, (std::vector<bool>{false, false, true, true, true, true, true, false, false, false}));
    // The first cell became the partner; a tap on another stores that one.
    ASSERT_TRUE(Stage().m_StageData.m_FriendData);
    EXPECT_EQ(Stage().m_StageData.m_FriendData->ID, 1);
    EXPECT_EQ(Stage().m_StageData.m_MainMapID, m_Row.ID());
    // Cell 3 holds the fourth partner of 1, 2, 10, 11, which is ID 11.
    ui->m_CooperationFriendList[3]->Select();
    EXPECT_EQ(Stage().m_StageData.m_FriendData->ID, 11);
}

// Covers both ends: more partners than cells, then fewer.
TEST_F(CooperationUITest, TenStageCharactersFillEveryCellAndASmallPoolLeavesCellsHidden) {
    FriendDB& f = *DB::Friend();
    std::vector<std::shared_ptr<FriendData>> ten;
    // Eleven characters for ten cells. ID 11 is cut off, and friend 50 finds no cell left.
    for (int32_t id = 1; id <= 11; ++id) ten.push_back(Player(id));
    f.m_NPCStageDataDict.Set(m_Row.ID(), ten);
    f.AddFriendData(EFriendTabType::eFTT_Friend, Player(50));
    CooperationUI* ui = Open();
    ASSERT_TRUE(ui);
    EXPECT_EQ(Shown(ui), (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));

    // With the stage's own list empty, friend 50 moves into the first cell and nine are free. The
    // pool has just two, so both are taken in their own order and the other seven cells stay
    // hidden.
    f.m_NPCStageDataDict.Set(m_Row.ID(), {});
    f.m_NPCStageDataDict.Set(0, {Player(90), Player(91)});
    ui->SetFriendData();
    EXPECT_EQ(Shown(ui), (std::vector<int32_t>{50, 90, 91}));
}


// Name of the sprite an image shows now. A missing image or sprite gives an empty name, so the
// function can be polled while a picture is still loading.
static std::string SpriteName(const engine::Image* image) {
    const auto sprite = image ? image->sprite() : nullptr;
    return sprite ? sprite->name() : std::string();
}

TEST_F(CooperationUITest, ACellShowsItsPartnerFallsBackToFrame999AndWithoutACardRowKeepsItsCardPart) {
    FriendDB& f = *DB::Friend();
    auto withBuff = std::make_shared<CardData>(1002, 12, 3, false);  // partner buff row 2
    // The table's row is copied and only the copy gets the changed buff number, so withBuff keeps
    // its buff. A number without a buff row shows as "No Buff".
    ZyCardQueryRow noBuffRow = *withBuff->data;
    noBuffRow.m_Cooperation = 77;  // no such buff row
    auto noBuff = std::make_shared<CardData>(1002, 7, 1, false);
    noBuff->data = &noBuffRow;
    auto a = Player(1);
    a->LV = 33;
    a->Icon = 1001;
    a->AvatarFrame = 1;
    a->MainCard = withBuff;
    auto b = Player(2);
    b->AvatarFrame = 555;  // not in the table
    b->MainCard = noBuff;
    // One partner goes into each list, so a lands in cell 0 as a friend and b in cell 1 as a
    // recommended player, and both kinds of mark can be checked.
    f.AddFriendData(EFriendTabType::eFTT_Friend, a);
    f.AddFriendData(EFriendTabType::eFTT_Recommend, b);
    CooperationUI* ui = Open();
    ASSERT_TRUE(ui);
    CooperationFriend& ca = *ui->m_CooperationFriendList[0];
    CooperationFriend& cb = *ui->m_CooperationFriendList[1];
    ASSERT_EQ(ca.m_FrienData, a);
    ASSERT_EQ(cb.m_FrienData, b);
    // A filled cell names its item after its index.
    EXPECT_EQ(ca.m_Item->name(), "0");
    // Two different levels are shown: 33 belongs to the player and 12 to that player's main card.
    EXPECT_EQ(ca.m_TxtLv->text(), engine::Format(Util::GetTextIndex(ETextIndex::eTI_232_LvValue), 33));
    EXPECT_EQ(ca.m_CardLv->text(), engine::Format(Util::GetTextIndex(ETextIndex::eTI_232_LvValue), 12));
    EXPECT_EQ(ca.m_TxtBuff->text(), Util::GetTextIndex(ETextIndex::eTI_2096_CoopertationBuff) + "決斷+10%");
    EXPECT_EQ(cb.m_TxtBuff->text(), Util::GetTextIndex(ETextIndex::eTI_2096_CoopertationBuff) + "No Buff");
    int stars = 0;
    // A missing star object counts as off. The three that are on match the star value 3 given to
    // the card.
    for (auto& m : ca.m_Stars) stars += m && m->activeSelf();
    EXPECT_EQ(stars, 3);
    EXPECT_TRUE(ca.m_IsFriend->activeSelf());
    EXPECT_FALSE(cb.m_IsFriend->activeSelf());
    // The frame pictures arrive some frames after the cell is filled, so their names are polled.
    // Frame 1 has its own picture, and the unknown 555 ends up with the default one.
    EXPECT_TRUE(Until([&] { return SpriteName(ca.m_AvatarFrameImage.get()) == "frame_star"; })) << SpriteName(ca.m_AvatarFrameImage.get());
    EXPECT_TRUE(Until([&] { return SpriteName(cb.m_AvatarFrameImage.get()) == "frame_default"; })) << SpriteName(cb.m_AvatarFrameImage.get());
    EXPECT_TRUE(ca.m_ImgAvatar->gameObject()->activeSelf());
    EXPECT_FALSE(cb.m_ImgAvatar->gameObject()->activeSelf()) << "no avatar card: no picture";

    // A partner whose main card has no row: name and level change, the card part keeps what it showed.
    auto c = Player(3);
    c->LV = 5;
    c->MainCard = std::make_shared<CardData>(1002, 1, 1, false);
    // Without a row SetData stops before the card part. Card level 12 and the buff text of the
    // earlier partner therefore stay, while name and player level already belong to the new one.
    c->MainCard->data = nullptr;
    ca.m_FrienData = c;
    ca.IsFriend = false;
    ca.SetData(ui->IALoader, 0);
    EXPECT_EQ(ca.m_TxtName->text(), "p3");
    EXPECT_EQ(ca.m_TxtLv->text(), engine::Format(Util::GetTextIndex(ETextIndex::eTI_232_LvValue), 5));
    EXPECT_EQ(ca.m_CardLv->text(), engine::Format(Util::GetTextIndex(ETextIndex::eTI_232_LvValue), 12));
    EXPECT_EQ(ca.m_TxtBuff->text(), Util::GetTextIndex(ETextIndex::eTI_2096_CoopertationBuff) + "決斷+10%");
    // The friend mark is among the parts left as they were: it is still on although IsFriend was
    // set to false above.
    EXPECT_TRUE(ca.m_IsFriend->activeSelf());
    // A cell without a partner is renamed "Empty" and no longer carries its index.
    ca.m_FrienData = nullptr;
    ca.SetData(ui->IALoader, 0);
    EXPECT_EQ(ca.m_Item->name(), "Empty");
}

// The friends' share is five cells. With six friends one is left out on each fill, and the choice
// must not repeat anyone or take entries out of the friend list itself.
TEST_F(CooperationUITest, SixFriendsGiveFiveDifferentOnesAtRandomAndTheFriendListStaysWhole) {
    FriendDB& f = *DB::Friend();
    for (int32_t id = 10; id < 16; ++id) f.AddFriendData(EFriendTabType::eFTT_Friend, Player(id));
    // The pool is empty, so the cells show friends only and a count of 5 is the friends' share
    // alone.
    f.m_NPCStageDataDict.Set(0, {});
    CooperationUI* ui = Open();
    ASSERT_TRUE(ui);
    std::set<int32_t> seenAcross;
    // Each fill draws again. If the draw is even, a given friend is left out of one fill with
    // chance 1/6 and of all twenty with (1/6)^20, so seeing all six across the rounds does not
    // depend on luck in practice.
    for (int round = 0; round < 20; ++round) {
        ui->SetFriendData();
        const std::vector<int32_t> ids = Shown(ui);
        ASSERT_EQ(ids.size(), 5u);
        const std::set<int32_t> unique(ids.begin(), ids.end());
        EXPECT_EQ(unique.size(), 5u);
        for (int32_t id : ids) {
            EXPECT_GE(id, 10);
            EXPECT_LT(id, 16);
            seenAcross.insert(id);
        }
    }
    EXPECT_EQ(seenAcross.size(), 6u) << "every friend can be drawn";
    EXPECT_EQ(f.FriendList().size(), 6u);
}

// Opening the screen and pressing refresh follow the same rule: a request goes out only at zero or
// below. While time is left, opening stays silent and the button answers with a toast.
TEST_F(CooperationUITest, TheRefreshWaitsOutItsCoolDownAndTheOpeningAsksOnlyWhenItIsOver) {
    FriendDB& f = *DB::Friend();
    struct Case {
        double coolDown;
        bool sentAtOpening;
    };
    for (const Case& c : {Case{0, true}, Case{-1, true}, Case{3725, false}}) {
        // The cool-down has to be set before the screen opens, because the opening itself decides
        // whether to ask for a new list.
        f.RecommendFriendCoolDownTime(c.coolDown);
        ClearSent();
        CooperationUI* ui = Open();
        ASSERT_TRUE(ui);
        const auto sent = Sent();
        // The request is counted and not compared with the whole record, so other calls made while
        // opening do not disturb the check.
        EXPECT_EQ(std::count(sent.begin(), sent.end(), "UIUpdateRecommend()"), c.sentAtOpening ? 1 : 0) << c.coolDown;
        EXPECT_EQ(ui->m_CoolDown->activeSelf(), c.coolDown > 0);
        EXPECT_EQ(ui->m_RefreshIcon->activeSelf(), c.coolDown <= 0);
        if (c.coolDown > 0) {
            EXPECT_EQ(ui->m_CoolDownText->text(), "02:05");
        }
        // Cleared a second time, so that what follows belongs to the button alone.
        ClearSent();
        const size_t toasts = Toasts().size();
        ui->RefreshList();
        if (c.coolDown > 0) {
            EXPECT_TRUE(Sent().empty());
            ASSERT_EQ(Toasts().size(), toasts + 1);
            EXPECT_EQ(Toasts().back(), Util::GetTextIndex(ETextIndex::eTI_2097_CooperationCoolDown));
        } else {
            EXPECT_EQ(Sent(), std::vector<std::string>{"UIUpdateRecommend()"});
        }
        // The countdown's tick redraws the text.
        f.RecommendFriendCoolDownTime(61);
        // 61 seconds read "01:01". In the first two cases the countdown was hidden until now, so
        // this tick also has to switch it on.
        ui->Refresh(ERefresh::eER_UpdateRecommendFriendCD, nullptr);
        EXPECT_EQ(ui->m_CoolDownText->text(), "01:01");
        EXPECT_TRUE(ui->m_CoolDown->activeSelf());
        // The screen is removed and two frames pass, so the next case really opens a new one with
        // its own cool-down.
        UIManager::main->DestroyUI(EUI::ui_cooperation);
        Frames(2);
    }
}

// The first choice stores the partner and opens the team screen. A choice made while that screen
// is stacked only replaces the partner, so ID 2 becomes 3 and nothing more is opened.
TEST_F(CooperationUITest, AChoiceOpensTheTeamScreenOnceAndTheBackButtonClearsTheRecord) {
    FriendDB& f = *DB::Friend();
    f.m_NPCStageDataDict.Set(m_Row.ID(), {Player(1), Player(2), Player(3)});
    CooperationUI* ui = Open();
    ASSERT_TRUE(ui);
    ui->m_CooperationFriendList[1]->Select();
    EXPECT_EQ(Stage().m_StageData.m_FriendData->ID, 2);
    ASSERT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_mainstage); }));
    // With the team screen stacked a choice only stores the partner.
    ui->m_CooperationFriendList[2]->Select();
    EXPECT_EQ(Stage().m_StageData.m_FriendData->ID, 3);
    // Gives a second opening time to show before the top screen is checked again.
    Frames(5);
    EXPECT_TRUE(UIManager::IsTopUI(EUI::ui_mainstage));
    UIManager::main->DestroyUI(EUI::ui_mainstage);
    Frames(2);
    ASSERT_TRUE(UIManager::IsTopUI(EUI::ui_cooperation));
    // Going back empties the stage record, both partner and map ID, so no old choice stays for the
    // next stage. The record is cleared at once, while the screen itself goes over the next
    // frames.
    ui->Back();
    EXPECT_FALSE(Stage().m_StageData.m_FriendData);
    EXPECT_EQ(Stage().m_StageData.m_MainMapID, 0);
    EXPECT_TRUE(Until([] { return !UIManager::IsExistUI(EUI::ui_cooperation); }));
}


TEST_F(CooperationUITest, TheTipsFollowTheStagesGameAndANewRecommendedListRefillsTheCells) {
    struct Case {
        EStageEventType event;
        bool music, bullet;
    };
    // Each tip belongs to one event type. Combo is an event too but has neither tip, so it gives
    // the same result as None.
    for (const Case& c : {Case{EStageEventType::eSET_None, false, false}, Case{EStageEventType::eSET_Music, true, false},
                          Case{EStageEventType::eSET_MessageEliminate, false, true}, Case{EStageEventType::eSET_Combo, false, false}}) {
        SCOPED_TRACE(static_cast<int>(c.event));
        // The stage store points at m_Row, so the event must be set before the screen is opened.
        m_Row.m_Event = c.event;
        CooperationUI* ui = Open();
        ASSERT_TRUE(ui);
        EXPECT_EQ(ui->m_TipMusic->activeSelf(), c.music);
        EXPECT_EQ(ui->m_TipBullet->activeSelf(), c.bullet);
        UIManager::main->DestroyUI(EUI::ui_cooperation);
        Frames(2);
    }
    m_Row.m_Event = EStageEventType::eSET_None;
    FriendDB& f = *DB::Friend();
    // With all four sources empty the screen opens without a single filled cell, and what appears
    // later can only come from the refresh.
    f.m_NPCStageDataDict.Set(0, {});
    CooperationUI* ui = Open();
    ASSERT_TRUE(ui);
    EXPECT_TRUE(Shown(ui).empty());
    // The recommended list arrives (refresh 44): the cells are filled again, the first becomes the partner.
    f.AddFriendData(EFriendTabType::eFTT_Recommend, Player(20));
    f.AddFriendData(EFriendTabType::eFTT_Recommend, Player(21));
    // Adding players to the store is followed by this refresh, which is what the open screen
    // reacts to. ID 20 comes first and replaces the missing partner in the stage record.
    UIManager::OnRefresh(ERefresh::eER_Apply, nullptr);
    EXPECT_EQ(Shown(ui), (std::vector<int32_t>{20, 21}));
    ASSERT_TRUE(Stage().m_StageData.m_FriendData);
    EXPECT_EQ(Stage().m_StageData.m_FriendData->ID, 20);
}

}  // namespace
}  // namespace maptest
