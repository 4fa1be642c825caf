#pragma once
// Enumerations shared by the table rows, the stores and the screens. Table
// cells and server data carry the numbers, so every value stands as it is,
// duplicates and markers included.
#include <cstdint>

// Currency kinds: currency-table ids, shop price units, indexes of the player's amounts.
// eCI_Begin shares 1 with eCI_Gold; eCI_Max counts them.
enum class ECurrencyType : int32_t {
    eCI_None = -1,
    eCI_Cash = 0,
    eCI_Begin = 1,
    eCI_Gold = 1,
    eCI_PayGem = 2,
    eCI_FreeGem = 3,
    eCI_Date = 4,
    eCI_CardPay = 5,
    eCI_CardFree = 6,
    eCI_CardExchange = 7,
    eCI_Star = 8,
    eCI_ExchangeTicket = 9,
    eCI_Show = 10,
    eCI_TourConcert = 11,
    eCI_NewVoice = 12,
    eCI_Coin13 = 13,
    eCI_PuzzleGacha = 14,
    eCI_Max = 15,
    eCI_CardExchangeMax = 99,
};

// Item kinds (item table m_Type); eIT_Max counts them.
enum class EZyItemType : int32_t {
    eIT_None = 0,
    eIT_Exp = 1,
    eIT_Star = 2,
    eIT_Evolve = 3,
    eIT_Part = 4,
    eIT_CardClip = 5,
    eIT_Card = 6,
    eIT_Currency = 7,
    eIT_Hp = 8,
    eIT_GachaTicket = 9,
    eIT_RouteItem = 10,
    eIT_Expert = 11,
    eIT_VIP = 12,
    eIT_CatFood = 13,
    eIT_CatDeco = 14,
    eIT_OutDoor = 15,
    eIT_Memory = 16,
    eIT_ChangeActor = 17,
    eIT_Film = 18,
    eIT_LuckyBag = 19,
    eIT_ChallengeTimes = 20,
    eIT_Normal = 21,
    eIT_CatTreasure = 22,
    eIT_AR = 23,
    eIT_Fund = 24,
    eIT_Pass = 25,
    eIT_AvatarFrame = 26,
    eIT_PetExterior = 27,
    eIT_Favor = 28,
    eIT_CatDialog = 29,
    eIT_Pet = 30,
    eIT_Furniture = 31,
    eIT_FurnitureClip = 32,
    eIT_Max = 33,
};

// Kinds of lockable feature (feature-unlock table m_Type).
enum class ESystemLockType : int32_t {
    eSUT_None = 0,
    eSUT_BackMain = 1,
    eSUT_CharSystem = 2,
    eSUT_CardSystem = 3,
    eSUT_Phone = 4,
    eSUT_NoteBook = 5,
    eSUT_Option = 6,
    eSUT_OutDoor = 7,
    eSUT_Date = 8,
    eSUT_Star = 9,
    eSUT_Entertainment = 10,
    eSUT_Cat = 11,
    eSUT_Itemmall = 12,
    eSUT_Gacha = 13,
    eSUT_Calendar = 14,
    eSUT_Achivement = 15,
    eSUT_DifficultStage = 16,
    eSUT_StarTraining = 17,
    eSUT_RecommendActivity = 18,
    eSUT_TourConcert = 19,
    eSUT_NewVoice = 20,
    eSUT_StageCombo = 21,
    eSUT_StageRandom = 22,
    eSUT_EntertainmentGame = 23,
    eSUT_MusicGame = 24,
    eSUT_NormalGame = 25,
    eSUT_NormalGameFans = 26,
    eSUT_BulletGame = 27,
    eSUT_CatTravel = 28,
    eSUT_DailyStage = 29,
};

// Character kinds.
enum class ECharType : int32_t {
    ECT_None = 0,
    ECT_Player = 1,
    ECT_Man = 2,
    ECT_Other = 3,
    ECT_Multiple = 4,
};

// Contents that a card, stage or outing unlocks.
enum class EZyEventType : int32_t {
    eRE_None = 0,
    eRE_Line = 1,
    eRE_FB = 2,
    eRE_Phone = 3,
    eRE_News = 4,
    eRE_Film = 5,
};

// The four base attributes; Start, End and Size bound loops over them.
enum class EBaseAttrDataType : int32_t {
    eBAD_None = 0,
    eBAD_Attr1 = 1,
    eBAD_Attr2 = 2,
    eBAD_Attr3 = 3,
    eBAD_Attr4 = 4,
    eBAD_Start = 1,
    eBAD_End = 4,
    eBAD_Size = 4,
};

// Stage modes.
enum class EStageClassType : int32_t {
    eSC_None = 0,
    eSC_Main = 1,
    eSC_Hard = 2,
    eSC_Date = 3,
    eSC_Entertainment = 4,
    eSC_Activity = 5,
    eSC_TourConcert = 6,
    eSC_Multi = 7,
    eSC_PlotActivity = 8,
    eSC_Daily = 9,
};

// Stage kinds. 3 to 26: the leads' routes, six each (story, stage, story A, stage A, story B,
// stage B).
enum class EStageType : int32_t {
    eST_NoneStage = 0,
    eST_MainStory = 1,
    eST_MainStage = 2,
    eST_Char1Story = 3,
    eST_Char1Stage = 4,
    eST_Char1StoryA = 5,
    eST_Char1StageA = 6,
    eST_Char1StoryB = 7,
    eST_Char1StageB = 8,
    eST_Char2Story = 9,
    eST_Char2Stage = 10,
    eST_Char2StoryA = 11,
    eST_Char2StageA = 12,
    eST_Char2StoryB = 13,
    eST_Char2StageB = 14,
    eST_Char3Story = 15,
    eST_Char3Stage = 16,
    eST_Char3StoryA = 17,
    eST_Char3StageA = 18,
    eST_Char3StoryB = 19,
    eST_Char3StageB = 20,
    eST_Char4Story = 21,
    eST_Char4Stage = 22,
    eST_Char4StoryA = 23,
    eST_Char4StageA = 24,
    eST_Char4StoryB = 25,
    eST_Char4StageB = 26,
    eST_Challenge = 27,
    eST_Entertainment = 28,
    eST_CommonActivityStory = 29,
    eST_Char1ActivityStory = 30,
    eST_Char1ActivityStoryA = 31,
    eST_Char1ActivityStoryB = 32,
    eST_Char2ActivityStory = 33,
    eST_Char2ActivityStoryA = 34,
    eST_Char2ActivityStoryB = 35,
    eST_Char3ActivityStory = 36,
    eST_Char3ActivityStoryA = 37,
    eST_Char3ActivityStoryB = 38,
    eST_Char4ActivityStory = 39,
    eST_Char4ActivityStoryA = 40,
    eST_Char4ActivityStoryB = 41,
    eST_NPCActivityStory = 42,
    eST_NPCActivityStoryA = 43,
    eST_NPCActivityStoryB = 44,
    eST_ActivityStage = 45,
    eST_Char1ActivityStage = 46,
    eST_Char2ActivityStage = 47,
    eST_Char3ActivityStage = 48,
    eST_Char4ActivityStage = 49,
    eST_NPCActivityStage = 50,
    eST_CollectionStage = 51,
    eST_MainActor1CollectionStage = 52,
    eST_MainActor2CollectionStage = 53,
    eST_MainActor3CollectionStage = 54,
    eST_MainActor4CollectionStage = 55,
    eST_ConcertTourStage = 56,
    eST_NewVoice = 57,
    eST_DailyGoldStage = 58,
    eST_DailyExpStage = 59,
    eST_DailyMaterialStage = 60,
};

// Features that gate notification dots, by number.
enum class ERedPointSystem : int32_t {
    eRPS_0_None = 0,
    eRPS_1_Privilege = 1,
    eRPS_2_Calendar = 2,
    eRPS_3_Gacha = 3,
    eRPS_4_Card = 4,
    eRPS_5_Cat = 5,
    eRPS_6_None = 6,
    eRPS_7_Phone = 7,
    eRPS_8_Part = 8,
    eRPS_9_Fan = 9,
    eRPS_10_None = 10,
    eRPS_11_Entertainment = 11,
    eRPS_12_Achievement = 12,
    eRPS_13_Outdoor = 13,
    eRPS_14_Mail = 14,
    eRPS_15_Firend = 15,
    eRPS_16_StarTraining = 16,
    eRPS_17_CharacterState = 17,
    eRPS_18_RecommendActivities = 18,
    eRPS_19_TourConcert = 19,
    eRPS_20_NewVoice = 20,
    eRPS_21_Kuji = 21,
};

// Server-pushed notification dots; mail is 21.
enum class ERedPointType : int32_t {
    eRPT_None = 0,
    eRPT_Line = 1,
    eRPT_FB = 2,
    eRPT_Record = 3,
    eRPT_News = 4,
    eRPT_Channel = 5,
    eRPT_Memory = 6,
    eRPT_OutDoor = 7,
    eRPT_Cat = 8,
    eRPT_MainCharacter = 9,
    eRPT_Fans = 10,
    eRPT_Mail = 21,
};

// Recommended activities listed on the home screen.
enum class ERecommendActivityType : int32_t {
    eRAT_None = 0,
    eRAT_SquareupActivity = 1,
    eRAT_MissionActivity = 2,
    eRAT_ScoreActivity = 3,
    eRAT_ComplexActivity = 4,
    eRAT_Itemmall = 5,
    eRAT_Star = 6,
    eRAT_Entertainment = 7,
    eRAT_RechargeReward = 8,
    eRAT_Live = 9,
    eRAT_TourConcert = 10,
    eRAT_NewVoice = 11,
    eRAT_PsychoTest = 12,
    eRAT_Fund = 13,
    eRAT_Bookmark = 14,
    eRAT_Step = 15,
    eRAT_Pass = 16,
    eRAT_LuckyTree = 17,
    eRAT_ExchangeActivity = 18,
    eRAT_RewardBuff = 19,
    eRAT_PlotActivity = 20,
    eRAT_PetTreasure = 21,
    eRAT_Questionnaire = 22,
    eRAT_OnlineReward = 23,
    eRAT_DailyDraw = 24,
};

// Display flags of a recommended activity.
enum class ESpecialFlag : int32_t {
    eSF_None = 0,
    eSF_ActivityNotShow = 1,
    eSF_AccumulateRechargeShow = 2,
    eSF_DailyRechargeShow = 3,
    eSF_AccumulateConsumeShow = 4,
    eSF_DailyConsumeShow = 5,
    eSF_AccumulateOnlineShow = 6,
    eSF_DailyOnlineShow = 7,
};

// Item-mall shelf classes.
enum class EShelvesGoodsClass : int32_t {
    eSHC_None = 0,
    eSHC_EVOL = 1,
    eSHC_Diamond = 2,
    eSHC_Pay = 3,
    eSHC_OnSale = 4,
    eSHC_CardGacha = 5,
    eSHC_Exchange = 6,
    eSHC_Pass = 7,
    eSHC_ActivityPackage = 8,
    eSHC_PuzzleGacha = 9,
    eSHC_Max = 10,
};

// Goods types of an item-mall shelf.
enum class EShelvesGoodsType : int32_t {
    eEGT_None = 0,
    eEGT_Recharge = 1,
    eEGT_GiftPackage = 2,
    eEGT_NormalGiftPackage = 3,
    eEGT_Privilege = 4,
    eEGT_RechargeEvent = 5,
    eEGT_NormalEvent = 6,
    eEGT_Gacha = 7,
    eEGT_MAX = 8,
};

// Purchase-limit periods of a shelf.
enum class EShelvesLimitedType : int32_t {
    eELT_None = 0,
    eELT_LifeLong = 1,
    eELT_Daily = 2,
    eELT_Weelky = 3,
    eELT_MonthCard = 4,
    eELT_HalfDay = 5,
    eELT_Max = 6,
};

// Tip labels of a shelf.
enum class EShelvesGoodsTipType : int32_t {
    eGTT_None = 0,
    eGTT_New = 1,
    eGTT_Recommend = 2,
    eGTT_SR = 3,
    eGTT_TimeLimit = 4,
    eGTT_GachaDiscount = 5,
    eGTT_Max = 6,
};

// When a welfare package is offered.
enum class EWelfarePackageType : int32_t {
    eWPT_None = 0,
    eWPT_StageFailed = 1,
    eWPT_Stage1Star = 2,
    eWPT_Stage2Star = 3,
    eWPT_ChangeActor = 4,
    eWPT_OutOfAP = 5,
    eWPT_PassChapter = 6,
    eWPT_NoCond = 7,
};

// The exchange shops.
enum class EShopGoodsClass : int32_t {
    eSGC_None = 0,
    eSGC_Star = 1,
    eSGC_Recharge = 2,
    eSGC_Show = 3,
    eSGC_Cat = 4,
    eSGC_TourConcert = 5,
    eSGC_NewVoice = 6,
    eSGC_ActivityShop = 7,
    eSGC_PuzzleGacha = 8,
};

// Tip labels of an exchange-shop good.
enum class EShopTipType : int32_t {
    eSTT_None = 0,
    eSTT_LimitTime = 1,
};

// Reward kinds of top-up milestones.
enum class ERechargeRewardType : int32_t {
    eRRT_None = 0,
    eRRT_Card = 1,
    eRRT_Item = 2,
    eRRT_Exchange = 3,
};

// Fund kinds.
enum class EFundType : int32_t {
    eFT_None = 0,
    eFT_Grow = 1,
    eFT_Pass = 2,
};

// Lucky-tree event kinds.
enum class ELuckyTreeType : int32_t {
    eLT_None = 0,
    eLT_End = 1,
    eLT_Cycle = 2,
};

// Special flags of a bookmark event.
enum class EBookmarkSpecialFlag : int32_t {
    eBSF_None = 0,
    eBSF_CreateCharTime = 1,
    eBSF_DayOpen = 2,
    eBSF_WeeklyResetReward = 3,
    eBSF_DailyReset = 4,
    eBSF_WeeklyReset = 5,
    eBSF_EndReward = 6,
};

// Goal conditions of a bookmark event.
enum class EBookmarkCondition : int32_t {
    eBC_None = 0,
    eBC_MainStageFinish = 1,
    eBC_MainStage3Star = 2,
    eBC_HardStageFinish = 3,
    eBC_HardStage3Star = 4,
    eBC_Date = 5,
    eBC_Star = 6,
    eBC_ActorCardDecompose = 7,
    eBC_GetActorCard = 8,
    eBC_ActorCardLevelUp = 9,
    eBC_ActorCardLevel = 10,
    eBC_ActorCardAscendStar = 11,
    eBC_ActorCardEvolve = 12,
    eBC_GetCard = 13,
    eBC_CardLevel = 14,
    eBC_CardStarLevel = 15,
    eBC_CardEvolve = 16,
    eBC_FanLevelUp = 17,
    eBC_SendFriendAP = 18,
    eBC_TotalFriend = 19,
    eBC_GetCurrencyAccumulateAmount = 20,
    eBC_GetCurrencyAccumulateyDay = 21,
    eBC_GetCurrencyAccumulateTimes = 22,
    eBC_UseCurrencyAccumulateAmount = 23,
    eBC_UseCurrencyAccumulateDay = 24,
    eBC_UseCurrencyAccumulateTimes = 25,
    eBC_GetCurrencyAmount = 26,
    eBC_GetCurrencyDay = 27,
    eBC_GetCurrencyTimes = 28,
    eBC_UseCurrencyAmount = 29,
    eBC_UseCurrencyDay = 30,
    eBC_UseCurrencyTimes = 31,
    eBC_AccumulateLogin = 32,
    eBC_AccumulateUseAP = 33,
    eBC_CharLevel = 34,
    eBC_CharTraining = 35,
    eBC_BookmarkFinish = 36,
    eBC_Gacha = 37,
    eBC_CatDispatch = 38,
    eBC_BuyCatItem = 39,
    eBC_UseCatItem = 40,
    eBC_ShowFinish = 41,
    eBC_StarTrainingFinish = 42,
    eBC_GetRechargeAccumulateAmount = 43,
    eBC_GetRechargeAccumulateDay = 44,
    eBC_GetRechargeAccumulateTimes = 45,
    eBC_GetRechargeDay = 46,
    eBC_GetRechargeTimes = 47,
    eBC_BindAccount = 48,
};

// Goal conditions of a step event (the bookmark conditions under another prefix).
enum class EStepActivityCondition : int32_t {
    eSAC_None = 0,
    eSAC_MainStageFinish = 1,
    eSAC_MainStage3Star = 2,
    eSAC_HardStageFinish = 3,
    eSAC_HardStage3Star = 4,
    eSAC_Date = 5,
    eSAC_Star = 6,
    eSAC_ActorCardDecompose = 7,
    eSAC_GetActorCard = 8,
    eSAC_ActorCardLevelUp = 9,
    eSAC_ActorCardLevel = 10,
    eSAC_ActorCardAscendStar = 11,
    eSAC_ActorCardEvolve = 12,
    eSAC_GetCard = 13,
    eSAC_CardLevel = 14,
    eSAC_CardStarLevel = 15,
    eSAC_CardEvolve = 16,
    eSAC_FanLevelUp = 17,
    eSAC_SendFriendAP = 18,
    eSAC_TotalFriend = 19,
    eSAC_GetCurrencyAccumulateAmount = 20,
    eSAC_GetCurrencyAccumulateyDay = 21,
    eSAC_GetCurrencyAccumulateTimes = 22,
    eSAC_UseCurrencyAccumulateAmount = 23,
    eSAC_UseCurrencyAccumulateDay = 24,
    eSAC_UseCurrencyAccumulateTimes = 25,
    eSAC_GetCurrencyAmount = 26,
    eSAC_GetCurrencyDay = 27,
    eSAC_GetCurrencyTimes = 28,
    eSAC_UseCurrencyAmount = 29,
    eSAC_UseCurrencyDay = 30,
    eSAC_UseCurrencyTimes = 31,
    eSAC_AccumulateLogin = 32,
    eSAC_AccumulateUseAP = 33,
    eSAC_CharLevel = 34,
    eSAC_CharTraining = 35,
    eSAC_BookmarkFinish = 36,
    eSAC_Gacha = 37,
    eSAC_CatDispatch = 38,
    eSAC_BuyCatItem = 39,
    eSAC_UseCatItem = 40,
    eSAC_ShowFinish = 41,
    eSAC_StarTrainingFinish = 42,
    eSAC_GetRechargeAccumulateAmount = 43,
    eSAC_GetRechargeAccumulateDay = 44,
    eSAC_GetRechargeAccumulateTimes = 45,
    eSAC_GetRechargeDay = 46,
    eSAC_GetRechargeTimes = 47,
    eSAC_BindAccount = 48,
};

// Reset periods of an exchange event.
enum class EExchangeResetType : int32_t {
    eERT_None = 0,
    eERT_Daily = 1,
    eERT_Weekly = 2,
};

// What a reward bonus raises.
enum class EBuffProject : int32_t {
    eBP_None = 0,
    eBP_MainStageExp = 1,
    eBP_HardStageExp = 2,
    eBP_CardExp = 3,
    eBP_MainStageMoney = 4,
    eBP_HardStageMoney = 5,
    eBP_MainStageDrop = 6,
    eBP_HardStageDrop = 7,
    eBP_Entertainment = 8,
    eBP_ConcertTourDispatch = 9,
    eBP_NewVoice = 10,
    eBP_CatTravel = 11,
    eBP_DateStageExp = 12,
};

// Tabs of the messenger screen.
enum class ELineSystemToggleType : int32_t {
    ELT_All = 0,
    ELT_Story = 1,
    ELT_Card = 2,
    ELT_Dialy = 3,
};

// The four abilities and their total.
enum class ELAbilityType : int32_t {
    EAT_Ability1 = 0,
    EAT_Ability2 = 1,
    EAT_Ability3 = 2,
    EAT_Ability4 = 3,
    EAT_Ability_Total = 4,
};

// Two ranges of expert types, each with start and end markers.
enum class EExpertType : int32_t {
    EET1_Type1 = 0,
    EET1_Type2 = 1,
    EET1_Type3 = 2,
    EET1_Type4 = 3,
    EET1_Type5 = 4,
    EET1_Type6 = 5,
    EET1_Type_Start = 0,
    EET1_Type_End = 5,
    EET2_Type1 = 1000,
    EET2_Type2 = 1001,
    EET2_Type3 = 1002,
    EET2_Type4 = 1003,
    EET2_Type5 = 1004,
    EET2_Type6 = 1005,
    EET2_Type_Start = 1000,
    EET2_Type_End = 1005,
};

// The route ending a route stage leads to.
enum class EStageWayEndType : int32_t {
    eSWT_None = 0,
    eSWT_WayA = 1,
    eSWT_WayB = 2,
};

// Pet classes.
enum class ECatClass : int32_t {
    eCC_None = 0,
    eCC_Cat = 1,
    eCC_Dog = 2,
};

// How a pet exterior is obtained.
enum class EExteriorGetWay : int32_t {
    eEGW_None = 0,
    eEGW_Activity = 1,
    eEGW_Mail = 2,
};
