/*
 * Feeds network flows to the client the way the scripts do and checks where each one ends up. The
 * helper Flow pushes a flow number and its values on the Lua stack and calls the bridge; flows 1
 * to 5 are answered by NetworkStatus, and 6 to 71 go on through ReceiveData to the handler slots.
 * The slots, the session flags and the services are static state, so each test fills what it needs
 * and TearDown empties it again. SetUp has to put the real dispatcher in place before a test sends
 * its first flow.
 */
#include <gtest/gtest.h>

#include <lua.hpp>

#include <map>
#include <string>
#include <vector>

#include "client/boot/LoadingUI.h"
#include "client/net/FlowHandlers.h"
#include "client/net/LuaHelper.h"
#include "client/net/LuaTableGuard.h"
#include "client/net/Mainentry.h"
#include "client/net/NativeBridge.h"
#include "client/net/NetServices.h"
#include "client/net/NetworkStatus.h"
#include "client/net/ReceiveData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "native/sdk/QmSdkStandIn.h"
#include "tests/client/net/FlowTestSupport.h"
#include "tests/support/NetTestSupport.h"
#include "tests/support/TableTestSupport.h"

namespace {

// Every flow with a handler, as the flow table names it.
const std::map<int32_t, std::string> kHandlerNames = {
    {7, "UpdateCurrency.OnUpdateCurrency"},
    {8, "UpdatePlayerData.OnUpdatePlayerData"},
    {9, "UpdateCardInfo.OnUpdateCardInfo"},
    {10, "UpdateCardInfo.OnUpdateTeamInfo"},
    {11, "UpdatePlayerData.OnMirgationEnd"},
    {12, "UpdateSystem.OnResetTime"},
    {15, "UpdateNetwork.OnShowReconnectWorldUI"},
    {16, "UpdateNetwork.OnInternetCheckerStart"},
    {17, "UpdateNetwork.OnEnforceReturnLogin"},
    {18, "UpdateNetwork.OnAutoLogin"},
    {19, "UpdateNetwork.OnCheckLogin"},
    {21, "UpdateItemData.OnUpdateItemData"},
    {22, "UpdateStageData.OnUpdateStageData"},
    {23, "UpdateExpertData.OnUpdateExpertData"},
    {24, "UpdateCompanyData.OnUpdateCompanyData"},
    {25, "UpdateFriendData.OnUpdateFriendData"},
    {26, "UpdatePhoneData.OnUpdatePhoneData"},
    {27, "UpdateEntertainmentData.OnUpdateEntertainmentData"},
    {28, "UpdatePVPData.OnUpdatePVPData"},
    {29, "UpdateSystem.OnErrorCode"},
    {30, "UpdateAchievementData.OnUpdateAchievementData"},
    {31, "UpdateMissionData.OnUpdateMissionData"},
    {32, "UpdateItemmallData.OnUpdateItemmallData"},
    {33, "UpdateMailData.OnUpdateMailData"},
    {34, "UpdateSignData.OnUpdateSignData"},
    {35, "UpdateActivityData.OnUpdateActivityData"},
    {36, "UpdateStoreData.OnUpdateStoreData"},
    {37, "UpdateRechargeRewardData.OnUpdateRechargeRewardData"},
    {38, "UpdateCatData.OnUpdateCatData"},
    {39, "UpdateOutDoorData.OnUpdateOutDoorData"},
    {40, "UpdateFavorData.OnUpdateFavorData"},
    {41, "UpdateARData.OnUpdateARData"},
    {42, "UpdateBuffData.OnUpdateBuffData"},
    {43, "UpdateMemoryData.OnUpdateMemoryData"},
    {44, "UpdateNetwork.OnCheckGameData"},
    {45, "UpdateLiveData.OnUpdateLiveData"},
    {46, "UpdateLockData.OnUpdateLockData"},
    {47, "UpdateRedPointData.OnUpdateRedPointData"},
    {48, "UpdateStarTrainingData.OnUpdateStarTrainingData"},
    {49, "UpdateConcertTourData.OnUpdateConcertTourData"},
    {50, "UpdateNewVoiceData.OnUpdateNewVoiceData"},
    {51, "UpdatePsychoTestData.OnUpdatePsychoTestData"},
    {52, "UpdateGachaCounterData.OnUpdateGachaCounterData"},
    {53, "UpdateWelfareData.OnUpdateWelfareData"},
    {54, "UpdateFundData.OnUpdateFundData"},
    {55, "UpdateBookmarkData.OnUpdateBookmarkData"},
    {56, "UpdateStepData.OnUpdateStepData"},
    {57, "UpdateExchangeActivityData.OnUpdateExchangeActivityData"},
    {58, "UpdateRewardBuffData.OnUpdateRewardBuffData"},
    {59, "UpdateLuckyTreeData.OnUpdateLuckyTreeData"},
    {60, "UpdateAvatarFrameData.OnUpdateAvatarFrameData"},
    {61, "ShowMessageData.OnShowMessageData"},
    {62, "UpdateGiftData.OnUpdateGiftData"},
    {64, "UpdateCardMessageData.OnUpdateCardMessageData"},
    {65, "UpdateDataVersionData.OnUpdateDataVersionData"},
    {66, "UpdateRecommendActivityData.OnUpdateRecommendActivityData"},
    {67, "UpdateFurnitureData.OnUpdateFurnitureData"},
    {68, "UpdateDailyDialogGiftData.OnUpdateDailyDialogGiftData"},
    {69, "UpdateOnlineRewardData.OnUpdateOnlineRewardData"},
    {70, "UpdatePuzzleGachaData.OnUpdatePuzzleGachaData"},
    {71, "UpdateDailyDrawData.OnUpdateDailyDrawData"},
};

// One call as a recorder saw it: the first two stack values and the stack height at that moment,
// copied out because the stack is emptied once the flow is over.
struct Reached {
    int32_t flow;
    int32_t op;
    int height;
};

// The fixture around one real dispatcher. Tests fill the slots they care about, send flows with
// Flow, then look at the recorded calls, the flags, the log and the stack height.
class DispatchTest : public zytest::NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        ASSERT_TRUE(OpenState());
        // The real dispatcher in the bridge's slots, in place of the fixture's recorder.
        NetworkStatusService::UpdateNetFlow.Clear();
        // Emptied so that a state reported by the scripts reaches what Init installs and not an
        // earlier subscriber as well.
        NetworkStatusService::SetNetStatus.Clear();
        m_Receive.Init();
        // The sample scripts' record starts as an empty list, so a test can compare it whole with
        // the calls it caused.
        Run("ScriptCalls = {}");
        qmsdk::StandIn::Reset();
        // Tests compare the complete list of errors, so anything logged while the state was opened
        // has to go first.
        m_Log->Clear();
    }
    void TearDown() override {
        // Handlers filled by a test capture the fixture or the test's own locals by reference.
        // They are emptied here so that no flow of a later test can run one.
        zytest::ResetFlowDispatch();
        ScreenService::LoginUI_CloseWaitLoading.Clear();
        ScreenService::DialogSystemUI_ServerGetName.Clear();
        // The status lives in a single static instance and would otherwise carry over from the
        // test that sets it through the scripts.
        NetworkStatus::m_kInst.m_eStatus = NetworkStatus::ENetStatus::eNone;
        NetTest::TearDown();
    }
    // Fills every handler slot with a recorder of what reached it.
    void RecordAll() {
        // The range takes in both ends around the dispatched flows, 0 to 5 below and 72 above.
        // Numbers without a slot give null and are skipped.
        for (int32_t f = 0; f <= 72; ++f)
            if (FlowHandlerSlot* s = FlowHandlerOf(f))
                s->Fill([this](lua_State* L) {
                    // Index 1 is the flow and index 2 the operation, counted from the bottom of
                    // the stack, which Flow empties before it pushes.
                    m_Reached.push_back({LuaHelper::GetValue<int32_t>(L, 1), LuaHelper::GetValue<int32_t>(L, 2), lua_gettop(L)});
                });
    }
    // The scripts report a flow: its values pushed, then the client function itself.
    // Height() is what the dispatch left on the stack.
    void Flow(std::initializer_list<LuaArg> values) {
        lua_State* L = NativeBridge::luaState;
        // Leftovers would shift the flow number away from index 1, where it is read.
        lua_settop(L, 0);
        for (const LuaArg& v : values) {
            switch (v.kind()) {
                case LuaArg::Kind::String: lua_pushlstring(L, v.asString().data(), v.asString().size()); break;
                case LuaArg::Kind::Bool: lua_pushboolean(L, v.asInt()); break;
                default: lua_pushinteger(L, v.asInt()); break;
            }
        }
        // Called directly as a C++ function and not through lua_call, so there is no Lua frame to
        // discard on return and whatever the dispatch left behind can be counted.
        NativeBridge::Lua_SetNetworkFlow(L);
        m_Height = lua_gettop(L);
        lua_settop(L, 0);
    }
    int Height() const { return m_Height; }
    // Minus one means that no flow has been sent yet, which keeps it apart from 0, an empty stack
    // after a flow.
    int m_Height = -1;
    // Reading the record also empties the Lua stack, so a handler that calls this must take its
    // own values first.
    std::vector<std::string> ScriptCalls() { return zytest::RecordedScriptCalls(NativeBridge::luaState); }

    ReceiveData m_Receive;
    std::vector<Reached> m_Reached;
};

// Checks the slot table against the names first, then the routing. A flow missing from the map
// must have no slot at all, 63 included, whose effect is a flag with a test of its own.
TEST_F(DispatchTest, EveryFlowInRangeReachesItsOwnHandlerAndNothingElseDoes) {
    for (int32_t f = 0; f <= 72; ++f) {
        const FlowHandlerSlot* s = FlowHandlerOf(f);
        auto it = kHandlerNames.find(f);
        if (it == kHandlerNames.end()) {
            EXPECT_EQ(s, nullptr) << f;
        } else {
            ASSERT_NE(s, nullptr) << f;
            EXPECT_EQ(s->name(), it->second) << f;
        }
    }
    RecordAll();
    // The operation is ten times the flow, so flow 7 carries 70 and flow 71 carries 710. A handler
    // given another flow's values would show in the comparison below.
    for (int32_t f = 6; f <= 71; ++f) Flow({f, f * 10, "extra"});
    std::vector<int32_t> reached;
    for (const Reached& r : m_Reached) {
        reached.push_back(r.flow);
        EXPECT_EQ(r.op, r.flow * 10);
        EXPECT_EQ(r.height, 3);  // flow, operation and the value, as the scripts pushed them
    }
    std::vector<int32_t> expected;
    // The map is ordered by flow and the flows were sent in rising order, so comparing the two
    // lists finds a missing, a doubled and a misplaced call alike.
    for (const auto& [f, name] : kHandlerNames) expected.push_back(f);
    EXPECT_EQ(reached, expected);  // 6, 13, 14 and 20 are accepted and do nothing
    EXPECT_EQ(Height(), 0);

    m_Reached.clear();
    for (int32_t out : {0, 72, -1, 1000}) Flow({out});
    // A string that merely starts with a digit is not a number and must not be taken for flow 9.
    Flow({"9x"});
    EXPECT_TRUE(m_Reached.empty());
    EXPECT_EQ(NetworkStatus::m_kInst.m_eFlow, NetworkStatus::ENetFlow::eNone);
    EXPECT_TRUE(m_Log->errors().empty());
}

TEST_F(DispatchTest, TheSessionFlagsFollowTheirFlows) {
    Mainentry::OnCreateNewCharacter();  // what flow 2 calls once the entry has installed it
    // Set back by hand, so that the true seen after flow 2 comes from the slot filled below and
    // not from the direct call above.
    ReceiveData::ms_NeedCreateNewCharacter = false;
    NetworkStatusService::CreateCharacter.Fill(&Mainentry::OnCreateNewCharacter);
    bool flagInHandler = false;
    // The handler copies the flag while it runs, which is how the test tells clearing after the
    // handler from clearing before it.
    PlayerFlowHandlers::UpdatePlayerData_OnUpdatePlayerData.Fill(
        [&](lua_State*) { flagInHandler = ReceiveData::ms_NeedCreateNewCharacter; });

    Flow({6});
    EXPECT_TRUE(ReceiveData::ms_SelectServer);
    Flow({2});
    EXPECT_TRUE(ReceiveData::ms_NeedCreateNewCharacter);
    Flow({8, 1});
    EXPECT_TRUE(flagInHandler);  // cleared only after the player record was read
    EXPECT_FALSE(ReceiveData::ms_NeedCreateNewCharacter);
    EXPECT_EQ(Height(), 0);
}

// Pins the order of the three steps of flow 11: the handler runs while the flag is still false,
// then the flag is set, then the request goes to the scripts.
TEST_F(DispatchTest, TheWorldLoginEndsAfterItsHandlerAndThenSendsTheAfterLoginRequest) {
    std::vector<std::string> seen;
    PlayerFlowHandlers::UpdatePlayerData_OnMirgationEnd.Fill([&](lua_State* L) {
        // The operation is read before ScriptCalls, which empties the stack.
        seen.push_back(std::to_string(LuaHelper::GetValue<int32_t>(L, 2)) + (ReceiveData::ms_MigrationEnd ? " ended" : " open"));
        EXPECT_TRUE(ScriptCalls().empty());
    });
    Flow({11, 5});
    EXPECT_EQ(seen, (std::vector<std::string>{"5 open"}));
    EXPECT_TRUE(ReceiveData::ms_MigrationEnd);
    EXPECT_EQ(ScriptCalls(), (std::vector<std::string>{R"(UIMigrationAfter(0,0,"DEFAULT"))"}));
}

// The counterpart of the test above: an error in the handler stops the steps after it, so the
// login does not count as ended and no request goes out.
TEST_F(DispatchTest, AFailingWorldLoginHandlerLeavesTheFlagAndSendsNothing) {
    PlayerFlowHandlers::UpdatePlayerData_OnMirgationEnd.Fill([](lua_State* L) {
        LuaTableGuard guard(L, "NoSuchTable");
        LuaHelper::GetValue<int32_t>(L, "field");  // nil cannot be indexed
    });
    Flow({11});
    EXPECT_FALSE(ReceiveData::ms_MigrationEnd);
    EXPECT_TRUE(ScriptCalls().empty());
    const auto errors = m_Log->errors();
    ASSERT_EQ(errors.size(), 1u);
    // A result of 0 from rfind with position 0 means that the text starts with this prefix. The
    // Lua error text in between is not compared.
    EXPECT_EQ(errors[0].rfind("ID:eWorldServerMirgationEnd UpdateData Error:", 0), 0u) << errors[0];
    EXPECT_NE(errors[0].find("\nErrorStack:   at UpdatePlayerData.OnMirgationEnd"), std::string::npos) << errors[0];
}

TEST_F(DispatchTest, AHandlerThatThrowsIsLoggedAndTheNextFlowGoesOn) {
    int written = 0;
    PlayerFlowHandlers::UpdateCardInfo_OnUpdateCardInfo.Fill([&](lua_State*) {
        written = 1;  // what a handler wrote before it failed stays written
        throw std::runtime_error("card 7 has no row");
    });
    SocialFlowHandlers::UpdateMailData_OnUpdateMailData.Fill([&](lua_State* L) { written = LuaHelper::GetValue<int32_t>(L, 2); });
    Flow({9, 1, "record"});
    EXPECT_EQ(written, 1);
    EXPECT_EQ(Height(), 0);
    EXPECT_EQ(m_Log->errors(), (std::vector<std::string>{
                                   "ID:eUpdateCardInfo UpdateData Error:card 7 has no row\n"
                                   "ErrorStack:   at UpdateCardInfo.OnUpdateCardInfo"}));
    // A different flow right after the failure shows that the exception did not leave the
    // dispatcher stuck.
    Flow({33, 2});
    EXPECT_EQ(written, 2);
    EXPECT_EQ(NetworkStatus::m_kInst.m_eFlow, NetworkStatus::ENetFlow::eNone);
}

// Flow 2 does not go through ReceiveData, so its failure is caught further out and the line
// carries neither the flow's name nor a handler's.
TEST_F(DispatchTest, AFailureInALoginFlowIsLoggedByTheBridge) {
    NetworkStatusService::CreateCharacter.Fill([] { throw std::runtime_error("no scene"); });
    Flow({2, 1, 2, 3});
    EXPECT_EQ(m_Log->errors(), (std::vector<std::string>{"error:no scene"}));
    EXPECT_EQ(Height(), 0);
    EXPECT_EQ(NetworkStatus::m_kInst.m_eFlow, NetworkStatus::ENetFlow::eNone);
}

TEST_F(DispatchTest, AHandlerWithoutAGuardStillLeavesAnEmptyStack) {
    int heightInside = -1;
    ItemFlowHandlers::UpdateItemData_OnUpdateItemData.Fill([&](lua_State* L) {
        lua_getglobal(L, "UserInfo");  // pushed and never popped
        lua_pushinteger(L, 3);
        heightInside = lua_gettop(L);
    });
    Flow({21, 1});
    // Two values from Flow, 21 and 1, plus the global and the 3 pushed here make four.
    EXPECT_EQ(heightInside, 4);
    EXPECT_EQ(Height(), 0);
}

// Flow 9 is sent twice and dropped twice, yet the line appears once.
TEST_F(DispatchTest, AFlowWithoutARegisteredHandlerIsLoggedOnceAndDropped) {
    Flow({9, 1, "a", "b"});
    Flow({9, 1});
    EXPECT_EQ(Height(), 0);
    EXPECT_EQ(m_Log->Count("ID:eUpdateCardInfo is not handled: UpdateCardInfo.OnUpdateCardInfo is not registered"), 1u);
    // The session still moves on without the player store: the world login ends.
    Flow({11});
    EXPECT_TRUE(ReceiveData::ms_MigrationEnd);
    EXPECT_EQ(ScriptCalls().size(), 1u);
    // The lines about unregistered handlers, for flows 9 and 11 here, are not logged as errors.
    EXPECT_TRUE(m_Log->errors().empty());
}

TEST_F(DispatchTest, FlowsAreDroppedWhileAReturnToLoginIsPendingUntilTheLoginSceneHasLoaded) {
    RecordAll();
    engine::SceneManager::RegisterScene("Zy1Login", [] { engine::GameObject::Create("UI_Login"); });
    ReceiveData::ms_ReconnectLogin = true;  // what the return to login sets
    Flow({9, 1});
    Flow({6});
    Flow({71, 2});
    EXPECT_TRUE(m_Reached.empty());
    EXPECT_FALSE(ReceiveData::ms_SelectServer);
    EXPECT_EQ(Height(), 0);
    NetworkStatusService::CreateCharacter.Fill(&Mainentry::OnCreateNewCharacter);
    Flow({2});  // the login flows are NetworkStatus's own and are not held back
    EXPECT_TRUE(ReceiveData::ms_NeedCreateNewCharacter);

    ASSERT_TRUE(engine::SceneManager::LoadScene("Zy1Login"));
    // A frame passes between the load and the next flow, so the check below would notice if the
    // load itself cleared the flag.
    Frames(1);
    EXPECT_TRUE(ReceiveData::ms_ReconnectLogin);  // cleared by the first flow, not by the load
    Flow({22, 3});
    EXPECT_FALSE(ReceiveData::ms_ReconnectLogin);
    ASSERT_EQ(m_Reached.size(), 1u);  // and that flow is dispatched
    EXPECT_EQ(m_Reached[0].flow, 22);
}

// Follows five failures through the text lookup. Codes 2, 999 and 4 find a row of the table; 7 has
// a name but no text and 123 has neither, so those two show the name or the bare number after
// "Login Error: ".
TEST_F(DispatchTest, ALoginFailureShowsTheTextOfItsCode) {
    zytest::SheetRegistry texts(std::map<std::string, std::string>{{"TextQueryTable", "10201\t系統\n19001\t帳號錯誤\n19003\t伺服器錯誤\n19011\t存檔鎖定"}});
    ASSERT_TRUE(texts.ok());
    std::vector<std::string> shown;
    HintUIService::ShowWithErrorLog.Fill([&](const std::string& title, const std::string& text) { shown.push_back(title + "|" + text); });
    int spinnersClosed = 0;
    // Counts a call only when it comes with the UI_Login object. That object is created after the
    // third failure, so the last two of the five make the expected 2.
    ScreenService::LoginUI_CloseWaitLoading.Fill([&](engine::GameObject* go) { spinnersClosed += go && go->name() == "UI_Login"; });

    Flow({4, 7, 1});
    Flow({4, 123, 0});
    // 65537 is 65536 + 1, so its low 16 bits give the 1 expected in errors[5].
    Flow({4, 2, 65537});  // the flag is logged as the 16-bit number it is
    engine::GameObject::Create("UI_Login");
    Flow({4, 999, 0});
    // The scripts name the cause of a lost link after the flag; the failure's line carries it.
    Flow({4, 4, 0, "no world-server list: closed by peer"});
    EXPECT_EQ(shown, (std::vector<std::string>{"系統|Login Error: eALICommunicateLock", "系統|Login Error: 123",
                                               "系統|帳號錯誤", "系統|存檔鎖定", "系統|伺服器錯誤"}));
    EXPECT_EQ(spinnersClosed, 2);
    const auto errors = m_Log->errors();
    // Each failure logs two lines, the flow's own and then the details, so five give ten and the
    // details of failure k, counted from 0, are at 2k + 1.
    ASSERT_EQ(errors.size(), 10u);
    EXPECT_EQ(errors[0], "<color=magenta> UpdateNetFlow : eLoginFail </color>");
    EXPECT_EQ(errors[1], "OnServerLoginFail!\nErrorCode:eALICommunicateLock nIsEnCrypt:1");
    EXPECT_EQ(errors[3], "OnServerLoginFail!\nErrorCode:123 nIsEnCrypt:0");
    EXPECT_EQ(errors[5], "OnServerLoginFail!\nErrorCode:eALIUsernameError nIsEnCrypt:1");
    EXPECT_EQ(errors[9], "OnServerLoginFail!\nErrorCode:eALIServerError nIsEnCrypt:0\nReason: no world-server list: closed by peer");
    EXPECT_EQ(Height(), 0);
    // TearDown does not empty this slot, and its handler refers to the local list above.
    HintUIService::ShowWithErrorLog.Clear();
}

TEST_F(DispatchTest, TheNameCheckTellsTheDialogueAndSendsTheAnalytics) {
    int told = 0;
    ScreenService::DialogSystemUI_ServerGetName.Fill([&] { ++told; });
    Flow({1});
    Flow({3});
    Flow({5});
    EXPECT_EQ(told, 1);
    const auto events = qmsdk::StandIn::AnalyticsEvents();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].name, "222");
    EXPECT_EQ(events[0].json, "");
    EXPECT_EQ(events[0].logPlatform, "0");
    EXPECT_NE(events[1].name.find("CreateCharacterSucceed"), std::string::npos);
    EXPECT_NE(events[2].name.find("qmTutorial_begin"), std::string::npos);
    EXPECT_EQ(Height(), 0);
}

TEST_F(DispatchTest, FlowSixtyThreeEndsTheLoginLoading) {
    LoadingUI::ms_IsLoginLoadingFinish = false;
    Flow({63});
    EXPECT_TRUE(LoadingUI::ms_IsLoginLoadingFinish);
    // Lowered again, so that a true after the second flow could come from nowhere else.
    LoadingUI::ms_IsLoginLoadingFinish = false;
    ReceiveData::ms_ReconnectLogin = true;
    Flow({63});  // held back like the others during a return to login
    EXPECT_FALSE(LoadingUI::ms_IsLoginLoadingFinish);
}

// Goes in through the function the scripts call, where the number 8 has to arrive as the matching
// status value.
TEST_F(DispatchTest, TheScriptsReportTheConnectionState) {
    Run("lua_SetNetworkState(8)");
    EXPECT_EQ(NetworkStatus::m_kInst.m_eStatus, NetworkStatus::ENetStatus::eOnWorldConnected);
}

TEST_F(DispatchTest, TheNetworkEntryRoutesFlowsForAsLongAsItLives) {
    RecordAll();
    // Assigning a fresh object drops the subscription made by Init in SetUp, so whatever reaches
    // the recorders now came through the entry.
    m_Receive = ReceiveData();  // only the entry's own subscription from here on
    auto* boot = engine::GameObject::Create("Boot");
    boot->SetActive(false);  // the entry's creation alone subscribes; no start-up needed here
    boot->AddComponent<Mainentry>();
    Flow({9, 1});
    ASSERT_EQ(m_Reached.size(), 1u);  // once, even though the dispatcher was installed twice
    engine::DestroyImmediate(boot);
    Flow({9, 1});
    // Still one: destroying the entry's object ended its subscription, and the second flow reached
    // no recorder.
    EXPECT_EQ(m_Reached.size(), 1u);
}

}  // namespace
