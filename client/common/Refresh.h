/*
 * Defines a signed numeric code for each kind of refresh and a polymorphic base from which payload
 * classes derive. A sender picks an ERefresh value and may attach an object derived from
 * IRefreshData; the receiver has to choose the cast from the code, because the base holds no type
 * tag. Code and payload class therefore form a pair that must be changed together on both sides.
 */
#pragma once
// Refresh broadcasts: the codes with which the stores tell open screens and
// windows that data changed, and the base of the payloads that travel with them.
// The framework passes payloads through without reading them; a screen casts the
// payload to the class its code implies.
#include <cstdint>

// The values are written out and run without a gap from −1 to 144, so the order of the lines does
// not matter but the numbers do. As a scoped enum it needs an explicit cast to and from int32_t.
enum class ERefresh : int32_t {
    // The only negative code, which is why the underlying type is signed. Zero is a real code: a
    // zero-initialised ERefresh reads as eER_BackRefresh, not as eER_None.
    eER_None = -1, eER_BackRefresh = 0, eER_PopUpRefresh = 1, eER_BackMainScene = 2,
    eER_PlayerDataUpdate = 3, eER_UpdateCurrency = 4, eER_UpdateNewCard = 5, eER_Menu_All = 6,
    eER_Menu_Key = 7, eER_Menu_Time = 8, eER_Menu_Currency = 9, eER_Menu_Map = 10,
    eER_Menu_Hint = 11, eER_EnterStage = 12, eER_AutoStageCompleted = 13, eER_LoopBegin = 14,
    eER_LoopEnd = 15, eER_DailyEnergy = 16, eER_LimitPackage = 17, eER_DailyDialogGift = 18,
    eER_MainMenuShelve = 19, eER_MainMenuItemmallPackage = 20, eER_Cooperation = 21, eER_CardRefresh = 22,
    eER_TeamRefresh = 23, eER_Player = 24, eER_Expert = 25, eER_FansMainActor = 26,
    eER_FansHint = 27, eER_WayScore = 28, eER_DateData = 29, eER_PhoneLine = 30,
    eER_PhoneLineHint = 31, eER_PhoneFB = 32, eER_PhoneFBHint = 33, eER_PhoneRecord = 34,
    eER_PhoneRecordHint = 35, eER_PhoneNews = 36, eER_PhoneNewsHint = 37, eER_PhoneLive = 38,
    eER_PhoneLiveHint = 39, eER_Mail = 40, eER_MailGetAll = 41, eER_AllFriend = 42,
    eER_GetKey = 43, eER_Apply = 44, eER_Wait = 45, eER_Search = 46,
    eER_UpdateRecommendFriendCD = 47, eER_StarTraining = 48, eER_RewardStarTraining = 49, eER_UpdateStarTrainingCD = 50,
    eER_EnterShow = 51, eER_ShowFinish = 52, eER_CheckShowState = 53, eER_UpdateShowCD = 54,
    eER_UpdateShowRefreshCD = 55, eER_Star = 56, eER_StarChallenge = 57, eER_StarFinish = 58,
    eER_StarRank = 59, eER_UpdateStarMatchCD = 60, eER_AchievementList = 61, eER_AchievementMemoryHint = 62,
    eER_UpdatePart = 63, eER_UpdateTrainingCD = 64, eER_Mission = 65, eER_Sign = 66,
    eER_Recommend = 67, eER_CalendarHint = 68, eER_Squareup = 69, eER_MissionActivity = 70,
    eER_ScoreActivity = 71, eER_ComplexActivity = 72, eER_WatchComplexEvent = 73, eER_CompexActivityCDTime = 74,
    eER_ScoreRanking = 75, eER_UpdateGachaItem = 76, eER_UpdateGachaFreeCDTime = 77, eER_UpdateGachaCounter = 78,
    eER_Itemmall = 79, eER_Shop = 80, eER_Shop_Refresh = 81, eER_RechargeReward = 82,
    eER_Cat = 83, eER_UpdateCatReward = 84, eER_CatHint = 85, eER_UpdateCatTreasure = 86,
    eER_UpdateCatTreasureTime = 87, eER_UpdateCatTravelTime = 88, eER_UpdateCatDialog = 89, eER_WatchCatDialog = 90,
    eER_CatExterior = 91, eER_OutDoor = 92, eER_EnterOutDoor = 93, eER_OutDoorHint = 94,
    eER_FavorLevelUp = 95, eER_FavorGift = 96, eER_FavorGiftRecord = 97, eER_EnterChannel = 98,
    eER_LiveChatRoom = 99, eER_LiveGift = 100, eER_LiveVote = 101, eER_EnterTourConcert = 102,
    eER_EnterTourConcertStage = 103, eER_FinishTourConcertStage = 104, eER_UpdateTourConcertStage = 105, eER_TourConcertDispatch = 106,
    eER_UpdateTourConcertDispatchCD = 107, eER_UpdateProtectCard = 108, eER_TourConcertErrorInterrupt = 109, eER_TourConcertReset = 110,
    eER_TourConcertReward = 111, eER_LoadPlayerNewVoiceData = 112, eER_EnterNewVoiceRoom = 113, eER_LeaveNewVoiceRoom = 114,
    eER_UpdateNewVoiceRoom = 115, eER_NewVoiceInvitePlayer = 116, eER_NewVoiceReplyInvite = 117, eER_UpdateInviteList = 118,
    eER_NewVoiceRequestChangePosition = 119, eER_NewVoiceReplyChangePosition = 120, eER_NewVoiceGameStart = 121, eER_NewVoiceNextPhase = 122,
    eER_NewVoiceSupport = 123, eER_NewVoiceChat = 124, eER_NewVoicePerformComplete = 125, eER_NewVoiceCountDown = 126,
    eER_UpdateLock = 127, eER_StarAMount = 128, eER_UpdateFund = 129, eER_UpdatePass = 130,
    eER_UpdateBookmark = 131, eER_UpdateStep = 132, eER_UpdateOnlineReward = 133, eER_UpdateOnlineRewardTime = 134,
    eER_UpdateDailyDraw = 135, eER_GetDailyDraw = 136, eER_UpdateExchangeActivity = 137, eER_UpdateLuckyTree = 138,
    eER_PerformLuckyTree = 139, eER_UpdateWelfare = 140, eER_UpdatePlotActivity = 141, eER_UpdatePlotActivityRecommendCD = 142,
    // The highest code. A new one continues with 145, and kRefreshCodeCount then has to become
    // 147.
    eER_UpdateCardMessage = 143, eER_UpdatePuzzleGacha = 144,
};
// Counts eER_None too: 145 codes from 0 to 144 plus −1. It is therefore not the highest code plus
// one; a table with a slot for each code needs this size and the index code + 1. Nothing ties the
// number to the enum, so it must be kept in step by hand.
constexpr int32_t kRefreshCodeCount = 146;

// Handle payloads by pointer or reference: copying one into a plain IRefreshData would keep m_ID
// and cut off the derived fields.
class IRefreshData {
public:
    IRefreshData() = default;
    // Being virtual, it lets a derived payload be destroyed through a base pointer, and it makes
    // dynamic_cast from the base possible.
    virtual ~IRefreshData() = default;
    // Stays 0 unless the sender sets it. It is a plain integer, so an ERefresh value does not
    // convert to it without a cast.
    int32_t m_ID = 0;
};
