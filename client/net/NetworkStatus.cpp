/*
 * Receives network flow numbers through a service slot and routes each one to its handler. Install
 * connects the single instance m_kInst to the slots, so calls made through them reach this code
 * only after it has run. UpdateNetFlow deals with the login and character flows itself and passes
 * the rest, together with the calling Lua state, to d_UpdateNetworkData. Handlers take their
 * arguments from fixed positions on that state's stack, which stays intact until the dispatch
 * ends. The two tables turn flow numbers and login results into names and player texts.
 */
#include "client/net/NetworkStatus.h"

#include <lua.hpp>

#include <array>
#include <string_view>

#include "client/common/Util.h"
#include "client/net/LuaHelper.h"
#include "client/net/NetServices.h"
#include "client/net/sdk/QmSDKLog.h"
#include "client/tables/ETextIndex.h"
#include "engine/core/GameObject.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"

namespace {

// The position is the flow number, so a name inserted or dropped midway shifts all later ones:
// eInternetCheckerStart must stay at 16 and eCheckGameData at 44.
constexpr std::array<std::string_view, 73> kFlowNames = {
    "eNone",
    "eCheckName",
    "eLoginToRequestAccount",
    "eDiskCannotWriteOrRead",
    "eLoginFail",
    "eInputNameTooShort",
    "eGetWorldServerList",
    "eUpdateCurrencyData",
    "eUpdatePlayerData",
    "eUpdateCardInfo",
    "eUpdateTeamInfo",
    "eWorldServerMirgationEnd",
    "eResettime",
    "eErrorResult",
    "eHandleBoolean",
    "eShowReconnectWorldUI",
    "eInternetCheckerStart",
    "eEnforceReturnLogin",
    "eAutoLogin",
    "eCheckLogin",
    "eOnWorldConnected",
    "eUpdateItemData",
    "eUpdateStageData",
    "eUpdateExpertInfo",
    "eUpdateCompanyData",
    "eUpdateFriendData",
    "eUpdatePhoneData",
    "eUpdateEntertainmentData",
    "eUpdatePVPData",
    "eErrorCode",
    "eUpdateAchievement",
    "eUpdateMission",
    "eUpdateItemmall",
    "eUpdateMailData",
    "eUpdateSignData",
    "eUpdateActivityData",
    "eUpdateStoreData",
    "eUpdateRechargeRewardData",
    "eUpdateCatData",
    "eUpdateOutDoorData",
    "eUpdateFavorData",
    "eUpdateARData",
    "eUpdateBuffData",
    "eUpdateMemoryData",
    "eCheckGameData",
    "eUpdateLiveData",
    "eUpdateLockData",
    "eUpdateRedPointData",
    "eUpdateStarTrainingData",
    "eUpdateConcertTourData",
    "eUpdateNewVoiceData",
    "eUpdatePsychoTestData",
    "eUpdateGachaCounterData",
    "eUpdateWelfareData",
    "eUpdateFundData",
    "eUpdateBookmarkData",
    "eUpdateStepData",
    "eUpdateExchangeActivityData",
    "eUpdateRewardBuffData",
    "eUpdateLuckyTreeData",
    "eUpdateAvatarFrameData",
    "eShowMessage",
    "eUpdateGiftData",
    "eMigrationAfterDone",
    "eUpdateCardMessageData",
    "eUpdateDataVersionData",
    "eUpdateRecommendActivityData",
    "eUpdateFurnitureData",
    "eUpdateDailyDialogData",
    "eUpdateOnlineRewardData",
    "eUpdatePuzzleGachaData",
    "eUpdateDailyDrawData",
    "eMax",
};

struct LoginResult {
    int32_t code;
    std::string_view name;
    int32_t textId;  // 0: "Login Error: {0}" with the name
};

// The codes have gaps (12 is followed by 32, 62 by 999), so rows are found by searching on the
// code, not by index.
constexpr LoginResult kLoginResults[] = {
    {1, "eALIOK", 0},
    {2, "eALIUsernameError", 19001},
    {3, "eALIPasswordError", 19002},
    {4, "eALIServerError", 19003},
    {5, "eALIAccountDisabled", 19004},
    {6, "eALIVersionUnmatch", 19005},
    {7, "eALICommunicateLock", 0},
    {8, "eALIOTPLock", 0},
    {9, "eALIWorldServerDown", 19006},
    {10, "eALINeedVerification", 0},
    {11, "eALINoMorePoint", 0},
    {12, "eALITimeExpired", 0},
    {32, "eALITicketInvalid", 0},
    {33, "eALIBillingGatewayError", 0},
    {34, "eALIWorldServerError", 19007},
    {35, "eALISQLError", 19008},
    {50, "eALIServerNoReady", 0},
    {51, "eALIAlreadyLogin", 0},
    {52, "eALIRepeatedLogin", 0},
    {60, "eALICryptLoginFail", 19009},
    {61, "eALIMappingAccountFail", 0},
    {62, "eALIAutoSelectWorldFail", 0},
    {999, "eALIDBSaveLocked", 19011},
    {1000, "eALIUndefined", 19010},
};

// Returns a pointer into the constant table, or null for a code without a row; callers must test
// it.
const LoginResult* FindLoginResult(int32_t code) {
    for (const LoginResult& r : kLoginResults)
        if (r.code == code) return &r;
    return nullptr;
}

// Empties the stack however the dispatch ends; handlers without a guard leave values behind.
struct StackReset {
    lua_State* L;
    NetworkStatus& status;
    // Runs on a normal return and when an exception unwinds. It sets the flow to eNone rather than
    // to its earlier value, and a null state skips only the stack part.
    ~StackReset() {
        status.m_eFlow = NetworkStatus::ENetFlow::eNone;
        if (L) lua_settop(L, 0);
    }
};

}  // namespace

std::string NetworkStatus::FlowName(int32_t flow) {
    // The lower bound is tested before the cast to size_t. Flow 4 gives "eLoginFail"; 73 or -1
    // comes back as plain digits.
    if (flow >= 0 && flow < static_cast<int32_t>(kFlowNames.size())) return std::string(kFlowNames[static_cast<size_t>(flow)]);
    return std::to_string(flow);
}

std::string NetworkStatus::AccountLoginName(int32_t code) {
    if (const LoginResult* r = FindLoginResult(code)) return std::string(r->name);
    return std::to_string(code);
}

std::string NetworkStatus::LoginFailText(int32_t code) {
    const LoginResult* r = FindLoginResult(code);
    // Code 2 shows text 19001. Code 7 has a row but no text and gives "Login Error:
    // eALICommunicateLock"; code 13 has no row and gives "Login Error: 13".
    if (r && r->textId != 0) return Util::GetTextIndex(static_cast<ETextIndex>(r->textId));
    return engine::Format("Login Error: {0}", AccountLoginName(code));
}

void NetworkStatus::Install() {
    ZY_HOTFIX_S("NetworkStatus.Install");
    // A slot that is already filled keeps its function, so calling Install again changes nothing.
    if (!NetworkStatusService::UpdateNetFlow.Filled())
        NetworkStatusService::UpdateNetFlow.Fill([](int32_t flow, lua_State* L) { m_kInst.UpdateNetFlow(flow, L); });
    if (!NetworkStatusService::SetNetStatus.Filled())
        NetworkStatusService::SetNetStatus.Fill([](int32_t status) { m_kInst.SetNetStatus(status); });
}

void NetworkStatus::SetNetStatus(int32_t status) {
    ZY_HOTFIX("NetworkStatus.SetNetStatus", status);
    m_eStatus = static_cast<ENetStatus>(status);
}

void NetworkStatus::UpdateNetFlow(int32_t flow, lua_State* L) {
    ZY_HOTFIX("NetworkStatus.UpdateNetFlow", flow, L);
    // Declared ahead of the switch so that its destructor runs after whichever handler was chosen
    // has finished with the stack.
    StackReset reset{L, *this};
    m_eFlow = static_cast<ENetFlow>(flow);
    switch (m_eFlow) {
        case ENetFlow::eCheckName:
            ScreenService::DialogSystemUI_ServerGetName.Call();
            QmSDKLog::API_EventLog(222, "", "0");
            QmSDKLog::API_EventLog_CreateCharacterSucceed("", "");
            QmSDKLog::API_EventLog_qmTutorial_begin("");
            break;
        case ENetFlow::eLoginToRequestAccount: OnCreateCharacter(); break;
        case ENetFlow::eDiskCannotWriteOrRead:
        // These two flows end here without action; without their own cases they would fall to the
        // default and reach the subscribers.
        case ENetFlow::eInputNameTooShort: break;
        case ENetFlow::eLoginFail:
            engine::Debug::LogError("<color=magenta> UpdateNetFlow : eLoginFail </color>");
            OnServerLoginFail(L);
            break;
        // Subscribers get the raw number and must read their arguments during this call, because
        // the stack is emptied on return.
        default: d_UpdateNetworkData.Invoke(flow, L); break;
    }
}

void NetworkStatus::OnServerLoginFail(lua_State* L) {
    ZY_HOTFIX("NetworkStatus.OnServerLoginFail", L);
    // Position 1 holds the flow itself, so the result code is at 2 and the encryption flag at 3.
    const int32_t code = LuaHelper::GetValue<int32_t>(L, 2);
    const int32_t encrypt = LuaHelper::GetValue<int32_t>(L, 3);
    // The scripts may name the cause (a lost link, a time-out) after the flag.
    const std::string reason = lua_type(L, 4) == LUA_TSTRING ? LuaHelper::GetValue<std::string>(L, 4) : std::string();
    const std::string text = LoginFailText(code);
    // Without a login screen there is no wait display to close, but the message below is still
    // shown.
    if (engine::GameObject* login = engine::GameObject::Find("UI_Login")) ScreenService::LoginUI_CloseWaitLoading.Call(login);
    HintUIService::ShowWithErrorLog.Call(Util::GetTextIndex(ETextIndex::eTI_10201_System), text);
    // The flag is logged as a signed 16-bit value made from its low bits: 65535 prints as -1.
    std::string line = engine::Format("OnServerLoginFail!\nErrorCode:{0} nIsEnCrypt:{1}", AccountLoginName(code),
                                      static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(encrypt))));
    // The reason goes to the log only; the player sees just the text chosen by the code.
    if (!reason.empty()) line += "\nReason: " + reason;
    engine::Debug::LogError(line);
}

void NetworkStatus::OnCreateCharacter() {
    ZY_HOTFIX("NetworkStatus.OnCreateCharacter");
    // While no callback is installed, the flow passes without effect.
    if (NetworkStatusService::CreateCharacter.Filled()) NetworkStatusService::CreateCharacter.Call();
}
