#pragma once
// The flow handlers that ReceiveData::UpdateData calls, one registration point
// per handler, grouped by the subsystem that fills them. A handler takes
// the one Lua state (flow at stack position 1, operation at 2), reads its values
// or its feature's global table and leaves the stack empty; the dispatcher
// catches what it raises and empties the stack after it in any case.
//
//   PlayerFlowHandlers::UpdateCardInfo_OnUpdateCardInfo.Fill(&UpdateCardInfo::OnUpdateCardInfo,
//                                                           EnumValues<EUpdateCardOP>());
//
// A registration names the operation numbers its handler tells apart, read from the
// handler's own enumeration (kNoOperation for a handler that reads none): the message
// sweep (bench/) sends every one of them. Until a slot is filled its flow is logged
// once as not handled and dropped.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "client/net/ServiceSlot.h"

struct lua_State;

class FlowHandlerSlot : public ServiceSlot<void(lua_State*)> {
public:
    using ServiceSlot::ServiceSlot;
    // A handler that reads no operation number: the server sends 0.
    static inline const std::vector<int32_t> kNoOperation{0};

    // A test's recorder: the operations registered before stay.
    using ServiceSlot::Fill;
    void Fill(std::function<void(lua_State*)> fn, std::vector<int32_t> operations) {
        Fill(std::move(fn));
        m_Operations = std::move(operations);
    }
    // The operation numbers of the last registration, rising; empty before one.
    const std::vector<int32_t>& Operations() const { return m_Operations; }

private:
    std::vector<int32_t> m_Operations;
};

// Session flows (connection setup): UpdateSystem, UpdateNetwork, ShowMessageData.
struct SessionFlowHandlers {
    static inline FlowHandlerSlot UpdateSystem_OnResetTime{"UpdateSystem.OnResetTime"};                       // 12
    static inline FlowHandlerSlot UpdateNetwork_OnShowReconnectWorldUI{"UpdateNetwork.OnShowReconnectWorldUI"};  // 15
    static inline FlowHandlerSlot UpdateNetwork_OnInternetCheckerStart{"UpdateNetwork.OnInternetCheckerStart"};  // 16
    static inline FlowHandlerSlot UpdateNetwork_OnEnforceReturnLogin{"UpdateNetwork.OnEnforceReturnLogin"};      // 17
    static inline FlowHandlerSlot UpdateNetwork_OnAutoLogin{"UpdateNetwork.OnAutoLogin"};                        // 18
    static inline FlowHandlerSlot UpdateNetwork_OnCheckLogin{"UpdateNetwork.OnCheckLogin"};                      // 19
    static inline FlowHandlerSlot UpdateSystem_OnErrorCode{"UpdateSystem.OnErrorCode"};                          // 29
    static inline FlowHandlerSlot UpdateNetwork_OnCheckGameData{"UpdateNetwork.OnCheckGameData"};                // 44
    static inline FlowHandlerSlot ShowMessageData_OnShowMessageData{"ShowMessageData.OnShowMessageData"};        // 61
};

// Store core.
struct StoreCoreFlowHandlers {
    static inline FlowHandlerSlot UpdateLockData_OnUpdateLockData{"UpdateLockData.OnUpdateLockData"};              // 46
    static inline FlowHandlerSlot UpdateRedPointData_OnUpdateRedPointData{"UpdateRedPointData.OnUpdateRedPointData"};  // 47
    static inline FlowHandlerSlot UpdateDataVersionData_OnUpdateDataVersionData{
        "UpdateDataVersionData.OnUpdateDataVersionData"};  // 65
};

// Items, shops, gacha and welfare.
struct ItemFlowHandlers {
    static inline FlowHandlerSlot UpdateItemData_OnUpdateItemData{"UpdateItemData.OnUpdateItemData"};              // 21
    static inline FlowHandlerSlot UpdateItemmallData_OnUpdateItemmallData{"UpdateItemmallData.OnUpdateItemmallData"};  // 32
    static inline FlowHandlerSlot UpdateStoreData_OnUpdateStoreData{"UpdateStoreData.OnUpdateStoreData"};          // 36
    static inline FlowHandlerSlot UpdateRechargeRewardData_OnUpdateRechargeRewardData{
        "UpdateRechargeRewardData.OnUpdateRechargeRewardData"};  // 37
    static inline FlowHandlerSlot UpdateGachaCounterData_OnUpdateGachaCounterData{
        "UpdateGachaCounterData.OnUpdateGachaCounterData"};                                                         // 52
    static inline FlowHandlerSlot UpdateWelfareData_OnUpdateWelfareData{"UpdateWelfareData.OnUpdateWelfareData"};  // 53
    static inline FlowHandlerSlot UpdateFundData_OnUpdateFundData{"UpdateFundData.OnUpdateFundData"};              // 54
    static inline FlowHandlerSlot UpdateBookmarkData_OnUpdateBookmarkData{"UpdateBookmarkData.OnUpdateBookmarkData"};  // 55
    static inline FlowHandlerSlot UpdateStepData_OnUpdateStepData{"UpdateStepData.OnUpdateStepData"};              // 56
    static inline FlowHandlerSlot UpdateExchangeActivityData_OnUpdateExchangeActivityData{
        "UpdateExchangeActivityData.OnUpdateExchangeActivityData"};  // 57
    static inline FlowHandlerSlot UpdateRewardBuffData_OnUpdateRewardBuffData{
        "UpdateRewardBuffData.OnUpdateRewardBuffData"};  // 58
    static inline FlowHandlerSlot UpdateLuckyTreeData_OnUpdateLuckyTreeData{"UpdateLuckyTreeData.OnUpdateLuckyTreeData"};  // 59
    static inline FlowHandlerSlot UpdateGiftData_OnUpdateGiftData{"UpdateGiftData.OnUpdateGiftData"};                // 62
    static inline FlowHandlerSlot UpdateRecommendActivityData_OnUpdateRecommendActivityData{
        "UpdateRecommendActivityData.OnUpdateRecommendActivityData"};  // 66
    static inline FlowHandlerSlot UpdateOnlineRewardData_OnUpdateOnlineRewardData{
        "UpdateOnlineRewardData.OnUpdateOnlineRewardData"};  // 69
    static inline FlowHandlerSlot UpdatePuzzleGachaData_OnUpdatePuzzleGachaData{
        "UpdatePuzzleGachaData.OnUpdatePuzzleGachaData"};                                                           // 70
    static inline FlowHandlerSlot UpdateDailyDrawData_OnUpdateDailyDrawData{"UpdateDailyDrawData.OnUpdateDailyDrawData"};  // 71
};

// Player, cards and progress.
struct PlayerFlowHandlers {
    static inline FlowHandlerSlot UpdateCurrency_OnUpdateCurrency{"UpdateCurrency.OnUpdateCurrency"};              // 7
    static inline FlowHandlerSlot UpdatePlayerData_OnUpdatePlayerData{"UpdatePlayerData.OnUpdatePlayerData"};      // 8
    static inline FlowHandlerSlot UpdateCardInfo_OnUpdateCardInfo{"UpdateCardInfo.OnUpdateCardInfo"};              // 9
    static inline FlowHandlerSlot UpdateCardInfo_OnUpdateTeamInfo{"UpdateCardInfo.OnUpdateTeamInfo"};              // 10
    static inline FlowHandlerSlot UpdatePlayerData_OnMirgationEnd{"UpdatePlayerData.OnMirgationEnd"};              // 11
    static inline FlowHandlerSlot UpdateStageData_OnUpdateStageData{"UpdateStageData.OnUpdateStageData"};          // 22
    static inline FlowHandlerSlot UpdateExpertData_OnUpdateExpertData{"UpdateExpertData.OnUpdateExpertData"};      // 23
    static inline FlowHandlerSlot UpdateCompanyData_OnUpdateCompanyData{"UpdateCompanyData.OnUpdateCompanyData"};  // 24
    static inline FlowHandlerSlot UpdateEntertainmentData_OnUpdateEntertainmentData{
        "UpdateEntertainmentData.OnUpdateEntertainmentData"};  // 27
    static inline FlowHandlerSlot UpdateAchievementData_OnUpdateAchievementData{
        "UpdateAchievementData.OnUpdateAchievementData"};                                                          // 30
    static inline FlowHandlerSlot UpdateMissionData_OnUpdateMissionData{"UpdateMissionData.OnUpdateMissionData"};  // 31
    static inline FlowHandlerSlot UpdateSignData_OnUpdateSignData{"UpdateSignData.OnUpdateSignData"};              // 34
    static inline FlowHandlerSlot UpdateActivityData_OnUpdateActivityData{"UpdateActivityData.OnUpdateActivityData"};  // 35
    static inline FlowHandlerSlot UpdateFavorData_OnUpdateFavorData{"UpdateFavorData.OnUpdateFavorData"};          // 40
    static inline FlowHandlerSlot UpdateBuffData_OnUpdateBuffData{"UpdateBuffData.OnUpdateBuffData"};              // 42
    static inline FlowHandlerSlot UpdateMemoryData_OnUpdateMemoryData{"UpdateMemoryData.OnUpdateMemoryData"};      // 43
    static inline FlowHandlerSlot UpdateStarTrainingData_OnUpdateStarTrainingData{
        "UpdateStarTrainingData.OnUpdateStarTrainingData"};  // 48
    static inline FlowHandlerSlot UpdatePsychoTestData_OnUpdatePsychoTestData{
        "UpdatePsychoTestData.OnUpdatePsychoTestData"};  // 51
    static inline FlowHandlerSlot UpdateAvatarFrameData_OnUpdateAvatarFrameData{
        "UpdateAvatarFrameData.OnUpdateAvatarFrameData"};  // 60
    static inline FlowHandlerSlot UpdateCardMessageData_OnUpdateCardMessageData{
        "UpdateCardMessageData.OnUpdateCardMessageData"};  // 64
    static inline FlowHandlerSlot UpdateDailyDialogGiftData_OnUpdateDailyDialogGiftData{
        "UpdateDailyDialogGiftData.OnUpdateDailyDialogGiftData"};  // 68
};

// Social and multiplayer.
struct SocialFlowHandlers {
    static inline FlowHandlerSlot UpdateFriendData_OnUpdateFriendData{"UpdateFriendData.OnUpdateFriendData"};      // 25
    static inline FlowHandlerSlot UpdatePhoneData_OnUpdatePhoneData{"UpdatePhoneData.OnUpdatePhoneData"};          // 26
    static inline FlowHandlerSlot UpdatePVPData_OnUpdatePVPData{"UpdatePVPData.OnUpdatePVPData"};                  // 28
    static inline FlowHandlerSlot UpdateMailData_OnUpdateMailData{"UpdateMailData.OnUpdateMailData"};              // 33
    static inline FlowHandlerSlot UpdateCatData_OnUpdateCatData{"UpdateCatData.OnUpdateCatData"};                  // 38
    static inline FlowHandlerSlot UpdateOutDoorData_OnUpdateOutDoorData{"UpdateOutDoorData.OnUpdateOutDoorData"};  // 39
    static inline FlowHandlerSlot UpdateARData_OnUpdateARData{"UpdateARData.OnUpdateARData"};                      // 41
    static inline FlowHandlerSlot UpdateLiveData_OnUpdateLiveData{"UpdateLiveData.OnUpdateLiveData"};              // 45
    static inline FlowHandlerSlot UpdateConcertTourData_OnUpdateConcertTourData{
        "UpdateConcertTourData.OnUpdateConcertTourData"};  // 49
    static inline FlowHandlerSlot UpdateNewVoiceData_OnUpdateNewVoiceData{"UpdateNewVoiceData.OnUpdateNewVoiceData"};  // 50
    static inline FlowHandlerSlot UpdateFurnitureData_OnUpdateFurnitureData{"UpdateFurnitureData.OnUpdateFurnitureData"};  // 67
};

// The handler slot of a flow (6 to 71), or null for the flows that have none
// (6, 13, 14, 20) and for 63, whose handler (the loading window's end) is
// called directly. Tests walk every flow through it.
FlowHandlerSlot* FlowHandlerOf(int32_t flow);
