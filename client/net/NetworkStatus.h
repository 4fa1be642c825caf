#pragma once
// Where the scripts' network flows enter the client. Flows 1 to 5 (the login
// flows) are handled here; every other flow goes to the listeners of
// d_UpdateNetworkData, which ReceiveData::Init fills with ReceiveData::UpdateData.
//
//   "lua_SetNetworkFlow"  ->  NetworkStatus::m_kInst.UpdateNetFlow(flow, L)
//
// The stack of L holds the flow at 1 and its values from 2 on; it is empty again
// when UpdateNetFlow returns or raises. A failure in flows 1 to 5 is not caught
// here: the bridge logs it as "error:{0}".
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Event.h"

struct lua_State;

class NetworkStatus {
public:
    enum class ENetStatus : int32_t {
        eNone = -1,
        eOnLoginConnected = 0,
        eOnLoginDisconnected = 1,
        eOnLoginTimeOut = 2,
        eOnLoginConnectedTimeOut = 3,
        eOnLoginSendFail = 4,
        eOnLoginConnectionRefused = 5,
        eOnLoginSocketErrorException = 6,
        eOnLoginNeedReConnect = 7,
        eOnWorldConnected = 8,
        eOnWorldDisconnected = 9,
        eOnWorldTimeOut = 10,
        eOnWorldConnectedTimeOut = 11,
        eOnWorldSendFail = 12,
        eOnWorldConnectionRefused = 13,
        eOnWorldSocketErrorException = 14,
        eOnWorldNeedReConnect = 15,
    };

    enum class ENetFlow : int32_t {
        eNone = 0,
        eCheckName = 1,
        eLoginToRequestAccount = 2,
        eDiskCannotWriteOrRead = 3,
        eLoginFail = 4,
        eInputNameTooShort = 5,
        eGetWorldServerList = 6,
        eUpdateCurrencyData = 7,
        eUpdatePlayerData = 8,
        eUpdateCardInfo = 9,
        eUpdateTeamInfo = 10,
        eWorldServerMirgationEnd = 11,
        eResettime = 12,
        eErrorResult = 13,
        eHandleBoolean = 14,
        eShowReconnectWorldUI = 15,
        eInternetCheckerStart = 16,
        eEnforceReturnLogin = 17,
        eAutoLogin = 18,
        eCheckLogin = 19,
        eOnWorldConnected = 20,
        eUpdateItemData = 21,
        eUpdateStageData = 22,
        eUpdateExpertInfo = 23,
        eUpdateCompanyData = 24,
        eUpdateFriendData = 25,
        eUpdatePhoneData = 26,
        eUpdateEntertainmentData = 27,
        eUpdatePVPData = 28,
        eErrorCode = 29,
        eUpdateAchievement = 30,
        eUpdateMission = 31,
        eUpdateItemmall = 32,
        eUpdateMailData = 33,
        eUpdateSignData = 34,
        eUpdateActivityData = 35,
        eUpdateStoreData = 36,
        eUpdateRechargeRewardData = 37,
        eUpdateCatData = 38,
        eUpdateOutDoorData = 39,
        eUpdateFavorData = 40,
        eUpdateARData = 41,
        eUpdateBuffData = 42,
        eUpdateMemoryData = 43,
        eCheckGameData = 44,
        eUpdateLiveData = 45,
        eUpdateLockData = 46,
        eUpdateRedPointData = 47,
        eUpdateStarTrainingData = 48,
        eUpdateConcertTourData = 49,
        eUpdateNewVoiceData = 50,
        eUpdatePsychoTestData = 51,
        eUpdateGachaCounterData = 52,
        eUpdateWelfareData = 53,
        eUpdateFundData = 54,
        eUpdateBookmarkData = 55,
        eUpdateStepData = 56,
        eUpdateExchangeActivityData = 57,
        eUpdateRewardBuffData = 58,
        eUpdateLuckyTreeData = 59,
        eUpdateAvatarFrameData = 60,
        eShowMessage = 61,
        eUpdateGiftData = 62,
        eMigrationAfterDone = 63,
        eUpdateCardMessageData = 64,
        eUpdateDataVersionData = 65,
        eUpdateRecommendActivityData = 66,
        eUpdateFurnitureData = 67,
        eUpdateDailyDialogData = 68,
        eUpdateOnlineRewardData = 69,
        eUpdatePuzzleGachaData = 70,
        eUpdateDailyDrawData = 71,
        eMax = 72,
    };

    // The login result codes of flow 4.
    enum class EAccountLogin : int32_t {
        eALIOK = 1,
        eALIUsernameError = 2,
        eALIPasswordError = 3,
        eALIServerError = 4,
        eALIAccountDisabled = 5,
        eALIVersionUnmatch = 6,
        eALICommunicateLock = 7,
        eALIOTPLock = 8,
        eALIWorldServerDown = 9,
        eALINeedVerification = 10,
        eALINoMorePoint = 11,
        eALITimeExpired = 12,
        eALITicketInvalid = 32,
        eALIBillingGatewayError = 33,
        eALIWorldServerError = 34,
        eALISQLError = 35,
        eALIServerNoReady = 50,
        eALIAlreadyLogin = 51,
        eALIRepeatedLogin = 52,
        eALICryptLoginFail = 60,
        eALIMappingAccountFail = 61,
        eALIAutoSelectWorldFail = 62,
        eALIDBSaveLocked = 999,
        eALIUndefined = 1000,
    };

    using delegate_Function = std::function<void()>;
    using delegate_Function_UpdateNetworkData = std::function<void(int32_t flow, lua_State* L)>;

    // Every flow from 6 on, with the calling state. The create-character callback
    // (d_CreateCharacter) is the slot NetworkStatusService::CreateCharacter, which the
    // network entry fills with Mainentry::OnCreateNewCharacter.
    static inline engine::Event<int32_t, lua_State*> d_UpdateNetworkData;

    static NetworkStatus m_kInst;

    ENetStatus m_eStatus = ENetStatus::eNone;
    ENetFlow m_eFlow = ENetFlow::eNone;

    void SetNetStatus(int32_t status);
    void UpdateNetFlow(int32_t flow, lua_State* L);
    void OnServerLoginFail(lua_State* L);
    void OnCreateCharacter();

    // Puts this dispatcher into the script bridge's two slots, unless something
    // (a test's recorder) is there already.
    static void Install();

    // "eUpdateCardInfo"; the number as text for a value without a member.
    static std::string FlowName(int32_t flow);
    // "eALICommunicateLock"; the number as text for a code without a member.
    static std::string AccountLoginName(int32_t code);
    // The text flow 4 shows for a login result code.
    static std::string LoginFailText(int32_t code);
};

inline NetworkStatus NetworkStatus::m_kInst;
