/*
 * Checks what SendData requests hand to the Lua scripts in the unusual cases: empty lists, a
 * record without combos or helper, search text that is no number, stores that are not registered,
 * a script that raises an error and a closed Lua state. A test sends a request and then reads the
 * recorded calls through Calls(), which also empties the record, so an expectation covers only
 * what was sent since the previous look. The store hooks are static, so FillStore fills them on
 * demand and TearDown clears them after each test.
 */
#include <gtest/gtest.h>

#include <lua.hpp>

#include <string>
#include <vector>

#include "client/net/NativeBridge.h"
#include "client/net/NetServices.h"
#include "client/net/ReceiveData.h"
#include "client/net/SendData.h"
#include "engine/core/DeviceSettings.h"
#include "tests/client/net/FlowTestSupport.h"
#include "tests/support/NetTestSupport.h"

namespace {

struct Friend {
    int32_t ID = 0;  // a plain field works as well as an accessor
};
// The tests fill this record by position, so the order of the fields matters: in {..., nullptr,
// nullptr, 2, 0, 0, 0} the 2 is m_Select.
struct StageRecord {
    std::vector<int32_t> m_CardIDs;
    std::vector<int32_t> m_ExpertsID;
    const std::vector<int32_t>* m_ComboList = nullptr;  // the rhythm result is kept by reference
    const Friend* m_FriendData = nullptr;
    int32_t m_Select = 0, m_Nice = 0, m_Normal = 0, m_Fail = 0;
};

class SendDataShapesTest : public zytest::NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        ASSERT_TRUE(OpenState());
        Run("ScriptCalls = {}");
    }
    void TearDown() override {
        // The filled hooks are static and two of them capture this, so they must be cleared before
        // the fixture object is destroyed.
        DBService::IsValid.Clear();
        DBService::DataVersionDict.Clear();
        ItemmallService::PlatformID.Clear();
        ItemmallService::Country.Clear();
        ItemmallService::SetCountry.Clear();
        ItemmallService::StoreTimeVersion.Clear();
        engine::DeviceSettings::Remove("qmsdk.device_lang");
        NetTest::TearDown();
    }
    std::vector<std::string> Calls() {
        std::vector<std::string> out = zytest::RecordedScriptCalls(NativeBridge::luaState, true);
        Run("ScriptCalls = {}");
        return out;
    }
    void FillStore(uint32_t storeVersion) {
        DBService::IsValid.Fill([] { return true; });
        // The pairs are not in key order, yet the expected text is 1=7,3=100: the recorded text is
        // ordered by key.
        DBService::DataVersionDict.Fill([] { return std::vector<SendData::DataVersion>{{3, 100}, {1, 7}}; });
        ItemmallService::PlatformID.Fill([] { return 2; });
        ItemmallService::Country.Fill([this] { return m_Country; });
        ItemmallService::SetCountry.Fill([this](const std::string& c) { m_Country = c; });
        ItemmallService::StoreTimeVersion.Fill([storeVersion] { return storeVersion; });
    }
    std::string m_Country = "JP";
};

TEST_F(SendDataShapesTest, AnEmptyListStillWritesItsTableAndSendsACountOfZero) {
    SendData::SetTeamMembers(1, std::vector<int32_t>{5, 6});
    // Drops the record of the first request but not the CardIDMap it wrote, so the next request
    // has old entries to replace.
    Calls();
    SendData::SetTeamMembers(1, {});
    EXPECT_EQ(Calls(), (std::vector<std::string>{"UISetTeamMembers(1,0) CardIDMap={}"}));
    SendData::UseExpItem(9, SendData::ItemCountMap{});
    EXPECT_EQ(Calls(), (std::vector<std::string>{"UIAddCardExp(9,0) UseExpItem={}"}));
}

TEST_F(SendDataShapesTest, ACompletionWithoutEntriesSendsFreshEmptyTablesAndZeroCounts) {
    const std::vector<int32_t> combos{1, 2};
    const Friend helper{5};
    // Fills the tables and globals first, so that anything left over would show in the second
    // request's record.
    SendData::PerformanceStageComplete(10, 500, StageRecord{{1001}, {7, 8}, &combos, &helper, 1, 2, 3, 4}, 0);
    Calls();
    // No experts, no combos and no assisting friend: empty tables beside the counts of 0, the helper is 0.
    SendData::PerformanceStageComplete(11, 600, StageRecord{{1002, 1003}, {}, nullptr, nullptr, 2, 0, 0, 0}, 1);
    // After the stage, the 600 and the closing 1 come the sizes of the lists: 2 cards, 0 experts,
    // 0 combos.
    EXPECT_EQ(Calls(), (std::vector<std::string>{
                           "UICompletePerformanceStage(11,600,1,2,0,0) CardIDMap={1=1002,2=1003} ExpertIDMap={} "
                           "ComboMap={} HelperID=0 PerformanceSelect=2 MusicNice=0 MusicNormal=0 MusicFail=0"}));
    SendData::CompleteActivityPerformanceStage(900, 1, 12, 700, StageRecord{});
    EXPECT_EQ(Calls(), (std::vector<std::string>{"UICompleteActivityPerformanceStage(900,1,12,700,0,0,0,0) "
                                                 "CardIDMap={} ExpertIDMap={}"}));
    // A second show game without taps after one with taps: an empty map, not the first game's.
    SendData::FinishShowGame(3, std::vector<int32_t>{4, 21}, 5);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"UIFinishEntertainment(3,2,5) BubbleMap={1=4,2=21}"}));
    SendData::FinishShowGame(3, {}, 0);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"UIFinishEntertainment(3,0,0) BubbleMap={}"}));
}

// Blanks around the number, a sign and leading zeros are accepted; 2147483647 passes and one more
// is refused.
TEST_F(SendDataShapesTest, SearchFriendSendsOnlyA32BitInteger) {
    const struct {
        const char* text;
        // An empty list means that no call goes out at all, not that 0 is sent.
        std::vector<std::string> calls;
    } cases[] = {
        {"0042", {"UISearchFriend(42)"}},
        {" -7 ", {"UISearchFriend(-7)"}},
        {"+15", {"UISearchFriend(15)"}},
        {"2147483647", {"UISearchFriend(2147483647)"}},
        {"-2147483648", {"UISearchFriend(-2147483648)"}},
        {"2147483648", {}},
        {"12ab", {}},
        {"", {}},
        {"  ", {}},
        {"-", {}},
        {"1 2", {}},
        {"４２", {}},  // full-width digits are not digits here
    };
    for (const auto& c : cases) {
        SendData::SearchFriend(c.text);
        EXPECT_EQ(Calls(), c.calls) << "'" << c.text << "'";
    }
}

TEST_F(SendDataShapesTest, TheConnectionCheckWaitsForTheWorldLogin) {
    SendData::CheckConnection();
    EXPECT_TRUE(Calls().empty());
    ReceiveData::ms_MigrationEnd = true;
    // The same call that sent nothing above now sends two requests, the keep-alive first.
    SendData::CheckConnection();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"UIKeepAlive()", "UICheckConnection()"}));
    ASSERT_EQ(m_Flows.size(), 1u);  // the sample scripts have no connection to check
    EXPECT_EQ(m_Flows[0].flow, 19);
}

TEST_F(SendDataShapesTest, TheAfterLoginRequestReadsTheStoresWhenTheyExist) {
    SendData::MigrationAfter();  // the store root has not registered: platform 0, "DEFAULT"
    EXPECT_EQ(Calls(), (std::vector<std::string>{R"(UIMigrationAfter(0,0,"DEFAULT") DataVersionTable={})"}));
    FillStore(0);
    SendData::MigrationAfter();
    EXPECT_EQ(Calls(), (std::vector<std::string>{R"(UIMigrationAfter(2,2,"TW") DataVersionTable={1=7,3=100})"}));
    EXPECT_EQ(m_Country, "TW");  // the device language replaced the stored country
    engine::DeviceSettings::Set("qmsdk.device_lang", "");
    // Set again because the previous request overwrote it with TW.
    m_Country = "HK";
    SendData::MigrationAfter();
    EXPECT_EQ(Calls(), (std::vector<std::string>{R"(UIMigrationAfter(2,2,"HK") DataVersionTable={1=7,3=100})"}));
}

TEST_F(SendDataShapesTest, TheShopPurchaseAddsTheStoreTimeVersionAsItsBits) {
    SendData::ShopPurchase(1, 2);
    // As a signed 32-bit value the bits of 0xFFFFFFFE (4294967294) read as 4294967294 - 4294967296
    // = -2.
    FillStore(0xFFFFFFFEu);
    SendData::ShopPurchase(3, 4);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"UIStorePurchase(1,2,0)", "UIStorePurchase(3,4,-2)"}));
}

TEST_F(SendDataShapesTest, AFailingScriptKeepsTheTablesWrittenBeforeTheCall) {
    Run("UIDispatch = function() error('server busy') end");
    SendData::Dispatch(1, 2, 3, std::vector<int32_t>{44});
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Error, "CallLuaScript: UIDispatch"));
    // The table is written before the function is called, so 44 is still there after the error;
    // the copy into Seen lets Global read it by name.
    Run("Seen = CardIDMap[1]");
    EXPECT_EQ(Global("Seen"), "44");
    // A value left on the stack would pile up with each failed request.
    EXPECT_EQ(lua_gettop(NativeBridge::luaState), 0);
}

TEST_F(SendDataShapesTest, WithoutAStateNothingIsBuiltAndNothingFails) {
    NativeBridge::LuaClose();
    // Drops whatever closing the state logged, so the last check sees only errors from the
    // requests.
    m_Log->Clear();
    SendData::SetTeamMembers(1, std::vector<int32_t>{1});
    SendData::PerformanceStageComplete(1, 2, StageRecord{{1}, {2}}, 0);
    SendData::FinishShowGame(1, std::vector<int32_t>{1}, 0);
    SendData::MigrationAfter();
    SendData::Evolve(1);
    EXPECT_TRUE(m_Log->errors().empty());
}

}  // namespace
