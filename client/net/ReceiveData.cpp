/*
 * Routes a script flow to its handler slot and then moves the login flags that depend on that
 * flow. Init hooks UpdateData into the network event, and each flow passes the reconnect gate, a
 * range check and the slot lookup before its handler runs. The session switch comes after the
 * handler, inside the same try block, so a handler that throws also stops the flag change for its
 * flow. The static flags of ReceiveData are the state shared with the reconnect component and the
 * senders.
 */
#include "client/net/ReceiveData.h"

#include <array>
#include <exception>

#include <lua.hpp>

#include "client/boot/LoadingUI.h"
#include "client/net/FlowHandlers.h"
#include "client/net/LuaHelper.h"
#include "client/net/NetworkStatus.h"
#include "client/net/SendData.h"
#include "client/net/UpdateNetwork.h"
#include "client/tables/MissingRowLog.h"
#include "client/tables/VarDefine.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/text/Format.h"

namespace {

using S = SessionFlowHandlers;
using C = StoreCoreFlowHandlers;
using I = ItemFlowHandlers;
using P = PlayerFlowHandlers;
using O = SocialFlowHandlers;

// Flow -> its handler; null where a flow has none.
const std::array<FlowHandlerSlot*, 72> kHandlers = {
    nullptr,  // 0 eNone
    nullptr, nullptr, nullptr, nullptr, nullptr,  // 1..5: NetworkStatus
    nullptr,  // 6 eGetWorldServerList: only the flag
    &P::UpdateCurrency_OnUpdateCurrency,
    &P::UpdatePlayerData_OnUpdatePlayerData,
    &P::UpdateCardInfo_OnUpdateCardInfo,
    &P::UpdateCardInfo_OnUpdateTeamInfo,
    &P::UpdatePlayerData_OnMirgationEnd,
    &S::UpdateSystem_OnResetTime,
    nullptr,  // 13 eErrorResult
    nullptr,  // 14 eHandleBoolean
    &S::UpdateNetwork_OnShowReconnectWorldUI,
    &S::UpdateNetwork_OnInternetCheckerStart,
    &S::UpdateNetwork_OnEnforceReturnLogin,
    &S::UpdateNetwork_OnAutoLogin,
    &S::UpdateNetwork_OnCheckLogin,
    nullptr,  // 20 eOnWorldConnected
    &I::UpdateItemData_OnUpdateItemData,
    &P::UpdateStageData_OnUpdateStageData,
    &P::UpdateExpertData_OnUpdateExpertData,
    &P::UpdateCompanyData_OnUpdateCompanyData,
    &O::UpdateFriendData_OnUpdateFriendData,
    &O::UpdatePhoneData_OnUpdatePhoneData,
    &P::UpdateEntertainmentData_OnUpdateEntertainmentData,
    &O::UpdatePVPData_OnUpdatePVPData,
    &S::UpdateSystem_OnErrorCode,
    &P::UpdateAchievementData_OnUpdateAchievementData,
    &P::UpdateMissionData_OnUpdateMissionData,
    &I::UpdateItemmallData_OnUpdateItemmallData,
    &O::UpdateMailData_OnUpdateMailData,
    &P::UpdateSignData_OnUpdateSignData,
    &P::UpdateActivityData_OnUpdateActivityData,
    &I::UpdateStoreData_OnUpdateStoreData,
    &I::UpdateRechargeRewardData_OnUpdateRechargeRewardData,
    &O::UpdateCatData_OnUpdateCatData,
    &O::UpdateOutDoorData_OnUpdateOutDoorData,
    &P::UpdateFavorData_OnUpdateFavorData,
    &O::UpdateARData_OnUpdateARData,
    &P::UpdateBuffData_OnUpdateBuffData,
    &P::UpdateMemoryData_OnUpdateMemoryData,
    &S::UpdateNetwork_OnCheckGameData,
    &O::UpdateLiveData_OnUpdateLiveData,
    &C::UpdateLockData_OnUpdateLockData,
    &C::UpdateRedPointData_OnUpdateRedPointData,
    &P::UpdateStarTrainingData_OnUpdateStarTrainingData,
    &O::UpdateConcertTourData_OnUpdateConcertTourData,
    &O::UpdateNewVoiceData_OnUpdateNewVoiceData,
    &P::UpdatePsychoTestData_OnUpdatePsychoTestData,
    &I::UpdateGachaCounterData_OnUpdateGachaCounterData,
    &I::UpdateWelfareData_OnUpdateWelfareData,
    &I::UpdateFundData_OnUpdateFundData,
    &I::UpdateBookmarkData_OnUpdateBookmarkData,
    &I::UpdateStepData_OnUpdateStepData,
    &I::UpdateExchangeActivityData_OnUpdateExchangeActivityData,
    &I::UpdateRewardBuffData_OnUpdateRewardBuffData,
    &I::UpdateLuckyTreeData_OnUpdateLuckyTreeData,
    &P::UpdateAvatarFrameData_OnUpdateAvatarFrameData,
    &S::ShowMessageData_OnShowMessageData,
    &I::UpdateGiftData_OnUpdateGiftData,
    nullptr,  // 63 eMigrationAfterDone: LoadingUI::LoginLoadingFinish
    &P::UpdateCardMessageData_OnUpdateCardMessageData,
    &C::UpdateDataVersionData_OnUpdateDataVersionData,
    &I::UpdateRecommendActivityData_OnUpdateRecommendActivityData,
    &O::UpdateFurnitureData_OnUpdateFurnitureData,
    &P::UpdateDailyDialogGiftData_OnUpdateDailyDialogGiftData,
    &I::UpdateOnlineRewardData_OnUpdateOnlineRewardData,
    &I::UpdatePuzzleGachaData_OnUpdatePuzzleGachaData,
    &I::UpdateDailyDrawData_OnUpdateDailyDrawData,
};

using Flow = NetworkStatus::ENetFlow;

// A flow without a slot, such as 6 or 63, is logged under ReceiveData.UpdateData, because handler
// is null there and has no name to give.
void LogFailure(int32_t flow, const FlowHandlerSlot* handler, const std::string& message) {
    // No C++ stack trace survives the throw: the stack names the handler that raised.
    const std::string stack = handler ? engine::Format("  at {0}", handler->name()) : std::string("  at ReceiveData.UpdateData");
    engine::Debug::LogError(engine::Format("ID:{0} UpdateData Error:{1}\nErrorStack: {2}", NetworkStatus::FlowName(flow),
                                           message, stack));
}

}  // namespace

// The table is positional: the entry at index 21 serves flow 21, eUpdateItemData. An entry added
// or removed in the middle would shift every later flow to a wrong handler, so new flows go at the
// end together with the array size. Numbers outside 0 to 71 give null, the same answer as a flow
// without a handler.
FlowHandlerSlot* FlowHandlerOf(int32_t flow) {
    if (flow < 0 || flow >= static_cast<int32_t>(kHandlers.size())) return nullptr;
    return kHandlers[static_cast<size_t>(flow)];
}

void ReceiveData::Init() {
    ZY_HOTFIX("ReceiveData.Init");
    m_Subscription = NetworkStatus::d_UpdateNetworkData.Add(&ReceiveData::UpdateData);
    // Comes after the subscription, so the listener is already in place when the bridge's slots
    // are filled.
    NetworkStatus::Install();
    UpdateNetwork::RegisterHandlers();  // the session flows of this subsystem
}

// Reading the flag can also change it: the reset happens here, on demand, and not when the scene
// finishes loading. While the login scene is absent or still loading, the flag stays as it is.
bool ReceiveData::IsReconnectLogin() {
    ZY_HOTFIX_SR("ReceiveData.IsReconnectLogin");
    const engine::Scene* login = engine::SceneManager::GetSceneByName(VarDefine::Zy_LOGIN_SCENE);
    if (login && login->isLoaded()) ms_ReconnectLogin = false;
    return ms_ReconnectLogin;
}

void ReceiveData::UpdateData(int32_t flow, lua_State* L) {
    ZY_HOTFIX_S("ReceiveData.UpdateData", flow, L);
    // A flow dropped here is not queued, and its session flag does not move either. The flow that
    // finds the login scene loaded clears the flag inside this call and is itself handled.
    if (IsReconnectLogin()) return;
    // Flows 0 to 5 and those from 72 up end here without a log line.
    if (flow < static_cast<int32_t>(Flow::eGetWorldServerList) || flow > static_cast<int32_t>(Flow::eUpdateDailyDrawData))
        return;
    FlowHandlerSlot* handler = FlowHandlerOf(flow);
    // A message of many records naming rows the tables lack logs a few and one line for the rest.
    const int32_t op = L && lua_type(L, 2) == LUA_TNUMBER ? static_cast<int32_t>(lua_tointeger(L, 2)) : 0;
    // With flow 21 and the number 3 at stack position 2 the label reads "ID:eUpdateItemData op 3".
    // The op is 0 when that position holds no number. Both scope objects stand outside the try
    // block, so they are still alive while a catch block logs.
    MissingRowLog::Message rows([flow, op] { return engine::Format("ID:{0} op {1}", NetworkStatus::FlowName(flow), op); });
    LuaHelper::KeyScope keys(L);
    try {
        if (handler) {
            // An unfilled slot does not end the method: the switch below still runs for that flow.
            if (handler->Filled()) {
                handler->Call(L);
            } else if (handler->FirstMiss()) {
                // The handler's subsystem has not registered it yet: the flow is dropped.
                engine::Debug::LogWarning(engine::Format("ID:{0} is not handled: {1} is not registered",
                                                         NetworkStatus::FlowName(flow), handler->name()));
            }
        }
        // Runs after the handler, so flow 8 clears the create-character flag only once the player
        // data handler has returned without throwing.
        switch (static_cast<Flow>(flow)) {
            case Flow::eGetWorldServerList: ms_SelectServer = true; break;
            case Flow::eUpdatePlayerData: ms_NeedCreateNewCharacter = false; break;
            case Flow::eMigrationAfterDone: LoadingUI::LoginLoadingFinish(); break;
            case Flow::eWorldServerMirgationEnd:
                // Set before the request goes out, so the flag stays true even if MigrationAfter
                // throws. ReconnectWorld::Update and SendData::CheckConnection send nothing until
                // it is true.
                ms_MigrationEnd = true;
                SendData::MigrationAfter();
                break;
            default: break;
        }
    } catch (const std::exception& e) {
        LogFailure(flow, handler, e.what());
    } catch (...) {
        // Catches what does not derive from std::exception and so carries no text to log.
        LogFailure(flow, handler, "unknown failure");
    }
}
