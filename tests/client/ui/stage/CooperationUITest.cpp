// The partner choice over the packed sample world: the cool-down text, the order
// in which its ten cells are filled from each source, and a choice.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/store/social/FriendDB.h"
#include "client/store/social/FriendData.h"
#include "client/ui/stage/CooperationUI.h"
#include "tests/client/ui/stage/MapTest.h"

namespace maptest {
namespace {

TEST(CooperationCoolDownTest, MinutesAndSecondsWithTheHoursDropped) {
    struct Case {
        double seconds;
        const char* text;
    };
    const std::vector<Case> cases = {{3600 + 120 + 5, "02:05"}, {59, "00:59"}, {3599, "59:59"}, {3600, "00:00"},
                                     {0, ""},                   {-3, ""}};
    for (const Case& c : cases) EXPECT_EQ(CooperationUI::CoolDownText(c.seconds), c.text) << c.seconds;
}

class CooperationUITest : public MapTest {
protected:
    void SetUp() override {
        MapTest::SetUp();
        m_Row = *QueryDB::MainMap()->GetDataByID(1002);
        Stage().m_NowSelecetMainMapStage = &m_Row;
        FriendDB& f = *DB::Friend();
        for (auto tab : {EFriendTabType::eFTT_Friend, EFriendTabType::eFTT_Recommend}) f.ClearFriendList(tab);
        f.m_NPCStageDataDict.Clear();
        Home();
    }
    void TearDown() override {
        Stage().m_NowSelecetMainMapStage = nullptr;
        MapTest::TearDown();
    }
    static std::shared_ptr<FriendData> Player(int32_t id) {
        auto p = std::make_shared<FriendData>();
        p->ID = id;
        p->Name = "p" + std::to_string(id);
        return p;
    }
    CooperationUI* Open() {
        UIManager::LoadUI<CooperationUI>(EUI::ui_cooperation, true);
        EXPECT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_cooperation); }));
        return UIManager::GetUI<CooperationUI>(EUI::ui_cooperation);
    }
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
    f.m_NPCStageDataDict.Set(m_Row.ID(), {Player(1), Player(2)});
    f.m_NPCStageDataDict.Set(0, {Player(90), Player(91), Player(92), Player(93), Player(94), Player(95)});
    for (int32_t id = 10; id < 15; ++id) f.AddFriendData(EFriendTabType::eFTT_Friend, Player(id));  // exactly 5: all, in order
    f.AddFriendData(EFriendTabType::eFTT_Recommend, Player(20));
    CooperationUI* ui = Open();
    ASSERT_TRUE(ui);
    std::vector<bool> friends;
    const std::vector<int32_t> ids = Shown(ui, &friends);
    ASSERT_EQ(ids.size(), 10u);
    EXPECT_EQ(std::vector<int32_t>(ids.begin(), ids.begin() + 8), (std::vector<int32_t>{1, 2, 10, 11, 12, 13, 14, 20}));
    // Two drawn from the pool, different ones; the pool itself is unchanged.
    EXPECT_GE(ids[8], 90);
    EXPECT_GE(ids[9], 90);
    EXPECT_NE(ids[8], ids[9]);
    EXPECT_EQ(f.m_NPCStageDataDict.Find(0)->size(), 6u);
    EXPECT_EQ(friends, (std::vector<bool>{false, false, true, true, true, true, true, false, false, false}));
    // The first cell became the partner; a tap on another stores that one.
    ASSERT_TRUE(Stage().m_StageData.m_FriendData);
    EXPECT_EQ(Stage().m_StageData.m_FriendData->ID, 1);
    EXPECT_EQ(Stage().m_StageData.m_MainMapID, m_Row.ID());
    ui->m_CooperationFriendList[3]->Select();
    EXPECT_EQ(Stage().m_StageData.m_FriendData->ID, 11);
}

TEST_F(CooperationUITest, TenStageCharactersFillEveryCellAndASmallPoolLeavesCellsHidden) {
    FriendDB& f = *DB::Friend();
    std::vector<std::shared_ptr<FriendData>> ten;
    for (int32_t id = 1; id <= 11; ++id) ten.push_back(Player(id));
    f.m_NPCStageDataDict.Set(m_Row.ID(), ten);
    f.AddFriendData(EFriendTabType::eFTT_Friend, Player(50));
    CooperationUI* ui = Open();
    ASSERT_TRUE(ui);
    EXPECT_EQ(Shown(ui), (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));

    f.m_NPCStageDataDict.Set(m_Row.ID(), {});
    f.m_NPCStageDataDict.Set(0, {Player(90), Player(91)});
    ui->SetFriendData();
    EXPECT_EQ(Shown(ui), (std::vector<int32_t>{50, 90, 91}));
}

}  // namespace
}  // namespace maptest
