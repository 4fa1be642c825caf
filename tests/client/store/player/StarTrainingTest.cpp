// Star training against a fixed server clock: the derived list (trainings
// first, then idle friends' cards), the filters and sort kinds, and flow 48
// through the client's dispatcher with its refresh codes.
#include "client/store/player/CardData.h"
#include "client/store/player/StarTrainingDB.h"
#include "client/store/social/FriendDB.h"
#include "tests/client/store/player/PlayerTestSupport.h"

namespace {

constexpr int32_t kNow = 1797500000;

class StarTrainingTest : public playertest::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        World();
        DB::System()->SetSyncServerTime(kNow);
    }
    StarTrainingDB& Training() { return *DB::StarTraining(); }
    void F48(int32_t op, const std::string& table) { Flow(48, op, "StarTrainingInfo = " + table); }
    std::vector<int32_t> Friends(const std::vector<StarTrainingDataPtr>& rows) {
        std::vector<int32_t> ids;
        for (const StarTrainingDataPtr& r : rows) ids.push_back(r->m_FriendID);
        return ids;
    }
    std::vector<int32_t> States() {
        std::vector<int32_t> states;
        for (const StarTrainingDataPtr& r : Training().m_StarTrainingData) states.push_back(r->m_State);
        return states;
    }
    static StarTrainingDB::TrainingFilter Filter(std::vector<bool> sort) {
        return {{0, std::move(sort)}, {1, {true, true, true, true}}, {2, {true, true, true, true, true}}};
    }
};

TEST_F(StarTrainingTest, TrainingsComeFirstThenIdleFriendsEachFriendOnce) {
    auto friend1 = std::make_shared<FriendData>();
    friend1->ID = 1;
    friend1->Name = "小雨";
    DB::Friend()->AddFriendData(EFriendTabType::eFTT_Friend, friend1);
    F48(4, "{DataSet = {"
           "{FriendID = 1, CardID = 1001, Lv = 5, Star = 1},"
           "{FriendID = 2, CardID = 1002, Lv = 6, Star = 2, IsEvolve = true},"
           "{FriendID = 3, CardID = 1003, Lv = 7, Star = 3}}}");
    EXPECT_EQ(Friends(Training().m_StarTrainingData), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(Training().m_StarTrainingData[0]->m_Name, "小雨");
    EXPECT_EQ(Training().m_StarTrainingData[2]->m_Name, "");  // not a friend
    EXPECT_TRUE(Training().m_StarTrainingData[1]->m_FriendTraningCard->IsEvolve);
    EXPECT_EQ(Training().GetNowTrainging(), 0);

    // Friend 2 trains: listed once, as the training, with its name and card.
    F48(5, "{{FriendID = 2, Name = 'B', CardID = 2002, Lv = 9, Star = 1, TrainingTime = 60, EndTime = " +
               std::to_string(kNow) + "},"
               "{FriendID = 4, Name = 'D', CardID = 1004, Lv = 1, Star = 1, EndTime = " +
               std::to_string(kNow + 1) + "}}");
    EXPECT_EQ(Friends(Training().m_StarTrainingData), (std::vector<int32_t>{2, 4, 1, 3}));
    EXPECT_EQ(States(), (std::vector<int32_t>{3, 2, 1, 1}));  // an end time equal to now is finished
    EXPECT_EQ(Training().m_StarTrainingData[0]->m_Name, "B");
    EXPECT_EQ(Training().m_StarTrainingData[0]->m_FriendTraningCard->ID, 2002);
    EXPECT_EQ(Training().m_StarTrainingData[1]->m_TrainingTime, kNow + 1);
    EXPECT_EQ(Training().m_StarTrainingData[2]->m_TrainingTime, 0);
    EXPECT_EQ(Training().GetNowTrainging(), 2);
    // States follow the clock only at a rebuild.
    DB::System()->SetSyncServerTime(kNow + 1);
    EXPECT_EQ(States(), (std::vector<int32_t>{3, 2, 1, 1}));
    Training().UpdateStarTrainingData();
    EXPECT_EQ(States(), (std::vector<int32_t>{3, 3, 1, 1}));

    // A later batch keeps the trainings it does not name; removals go back to idle.
    F48(6, "{{FriendID = 3, Name = 'C', CardID = 1003, Lv = 7, Star = 3, EndTime = " + std::to_string(kNow + 50) + "}}");
    EXPECT_EQ(Friends(Training().m_StarTrainingData), (std::vector<int32_t>{2, 4, 3, 1}));
    F48(8, "{{FriendID = 2}, {FriendID = 77}}");
    EXPECT_EQ(Friends(Training().m_StarTrainingData), (std::vector<int32_t>{4, 3, 1, 2}));
    EXPECT_EQ(Training().m_StarTrainingData[3]->m_FriendTraningCard->ID, 1002);  // its offered card again
}

TEST_F(StarTrainingTest, SortKindsAndTheCardIdTieBreak) {
    F48(4, "{DataSet = {"
           "{FriendID = 1, CardID = 1006, Lv = 10, Star = 3},"
           "{FriendID = 2, CardID = 1002, Lv = 10, Star = 3},"
           "{FriendID = 3, CardID = 1003, Lv = 5, Star = 1},"
           "{FriendID = 4, CardID = 1001, Lv = 20, Star = 2},"
           "{FriendID = 5, CardID = 1004, Lv = 1, Star = 6}}}");
    // Kind 0: rarity, level, star; the SR pair tied on all three goes by card id.
    EXPECT_EQ(Friends(Training().GetTrainingDataByFilter(Filter({false, false, false}))),
              (std::vector<int32_t>{3, 2, 1, 4, 5}));
    EXPECT_EQ(Friends(Training().GetTrainingDataByFilter(Filter({}))), (std::vector<int32_t>{3, 2, 1, 4, 5}));
    EXPECT_EQ(Friends(Training().GetTrainingDataByFilter(Filter({false, true}))), (std::vector<int32_t>{4, 2, 1, 3, 5}));
    // The last toggle that is on names the kind: (off, on, on) is kind 2.
    EXPECT_EQ(Friends(Training().GetTrainingDataByFilter(Filter({false, true, true}))),
              (std::vector<int32_t>{5, 2, 1, 4, 3}));
    // A kind past 2 keeps the list order.
    EXPECT_EQ(Friends(Training().GetTrainingDataByFilter(Filter({false, false, false, true}))),
              (std::vector<int32_t>{1, 2, 3, 4, 5}));
    // State first: a running training leads whatever its card.
    F48(5, "{{FriendID = 5, CardID = 1004, Lv = 1, Star = 1, EndTime = " + std::to_string(kNow + 10) + "}}");
    EXPECT_EQ(Friends(Training().GetTrainingDataByFilter(Filter({}))).front(), 5);
}

TEST_F(StarTrainingTest, FiltersByMainAttributeAndCharacter) {
    F48(4, "{DataSet = {"
           "{FriendID = 1, CardID = 1006, Lv = 1, Star = 1},"   // SR lead 2, attribute 1
           "{FriendID = 2, CardID = 1002, Lv = 1, Star = 1},"   // SR lead 2, attribute 2
           "{FriendID = 3, CardID = 2001, Lv = 1, Star = 1},"   // another character, attribute 2
           "{FriendID = 4, CardID = 9999, Lv = 1, Star = 1}}}");  // no card row
    auto with = [](std::vector<bool> attrs, std::vector<bool> chars) {
        return StarTrainingDB::TrainingFilter{{1, std::move(attrs)}, {2, std::move(chars)}};
    };
    EXPECT_EQ(Friends(Training().GetTrainingDataByFilter(with({true}, {true, true, true, true, true}))),
              std::vector<int32_t>{1});
    EXPECT_EQ(Friends(Training().GetTrainingDataByFilter(with({false, true}, {false, false, false, false, true}))),
              std::vector<int32_t>{3});
    EXPECT_EQ(Friends(Training().GetTrainingDataByFilter(with({true, true}, {false, true}))),
              (std::vector<int32_t>{2, 1}));  // kind 0: both SR level 1 star 1, by card id
    EXPECT_TRUE(Training().GetTrainingDataByFilter(with({true, true, true, true}, {})).empty());
    EXPECT_TRUE(Training().GetTrainingDataByFilter({}).empty());
}

TEST_F(StarTrainingTest, FlowCodesThePlayersCardAndARepeatedFriend) {
    Cards().AddCardByID(1002);
    struct Case {
        int32_t op;
        std::vector<int32_t> codes;
    };
    const Case cases[] = {{0, {}}, {1, {11, 48}}, {2, {11, 48}}, {3, {11, 48}}, {4, {11, 48}}, {5, {11, 48}},
                          {6, {11, 48}}, {7, {11, 48}}, {8, {11, 48, 49}}, {9, {}}, {-1, {}}};
    for (const Case& c : cases) {
        m_Refresh.codes.clear();
        F48(c.op, "{CardID = 1002, Salary = 10, ReceivedSalary = 4, SalaryResetTime = 1}");
        EXPECT_EQ(m_Refresh.codes, c.codes) << "op " << c.op;
    }
    ASSERT_NE(Training().m_PlayerTrainingCard, nullptr);
    EXPECT_EQ(Training().m_PlayerTrainingCard.get(), Cards().GetCardByID(1002));
    EXPECT_EQ(Training().m_SalaryNotGet, 10);
    EXPECT_EQ(Training().m_SalaryGet, 4);
    // A card the player does not own, or id 0, changes nothing, salaries included.
    F48(2, "{CardID = 0, Salary = 99, ReceivedSalary = 99}");
    F48(3, "{CardID = 1003, Salary = 98, ReceivedSalary = 98}");
    EXPECT_EQ(Training().m_PlayerTrainingCard->ID, 1002);
    EXPECT_EQ(Training().m_SalaryNotGet, 10);
    EXPECT_EQ(Training().m_SalaryGet, 4);

    // A friend named twice fails the whole message: the earlier cards stay.
    F48(4, "{DataSet = {{FriendID = 1, CardID = 1001, Lv = 1, Star = 1}}}");
    m_Log->Clear();
    lua_State* L = Lua("StarTrainingInfo = {DataSet = {{FriendID = 2, CardID = 1001}, {FriendID = 2, CardID = 1003}}}");
    lua_pushinteger(L, 48);
    lua_pushinteger(L, 4);
    ReceiveData::UpdateData(48, L);  // the dispatcher logs the failure (the stack is left as the failure left it)
    lua_settop(L, 0);
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Error, "same key"));
    EXPECT_EQ(Friends(Training().m_StarTrainingData), std::vector<int32_t>{1});
}

}  // namespace
