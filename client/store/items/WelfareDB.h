#pragma once
// The server-sent definitions of the eleven welfare and event kinds, with
// their group indexes, and the player's progress in them (DB::Welfare()).
//
// Each kind keeps its rows by id in the order they were added (or restored by
// the local cache, which replaces the by-id dictionary and then calls the
// kind's Reload) and a group index rebuilt from that order. An add never
// replaces a known id; where an index keeps one row per key (a step number, a
// (type, type value) pair, a fund group's pass) the first row in by-id order
// wins. Rows are shared: the open-activity list and screens may hold them past
// a clear.
//
//   if (const auto* steps = DB::Welfare()->GetStepDataByGroup(group)) ...   // the store's own index
//
// A group list or index handed out is the store's own (a screen that sorts it
// changes what later callers see); it stays valid until its kind is cleared or
// reloaded. Main thread only.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "client/store/core/PairDictionary.h"
#include "client/store/items/RecommendActivityQueryData.h"
#include "client/store/items/WelfareOfferData.h"
#include "client/store/items/WelfareProgress.h"
#include "client/store/items/WelfareQueryData.h"
#include "engine/core/OrderedMap.h"

class WelfareDB {
public:
    template <class Row>
    using QueryById = engine::OrderedMap<int32_t, std::shared_ptr<Row>>;
    template <class Row>
    using QueryList = std::vector<std::shared_ptr<Row>>;
    template <class Row>
    using QueryGroups = std::unordered_map<int32_t, QueryList<Row>>;
    using RecommendByTypeValue = engine::OrderedMap<int32_t, std::shared_ptr<RecommendActivityQueryData>>;
    using BookmarkByNumbering = engine::OrderedMap<int32_t, QueryList<BookmarkQueryData>>;
    using StepByNumber = engine::OrderedMap<int32_t, std::shared_ptr<StepQueryData>>;

    WelfareDB();

    // --- recommended activities ---
    void AddRecommendActivityQueryData(std::shared_ptr<RecommendActivityQueryData> row);
    void ReloadRecommendActivity();
    void ClearRecommendActivityQueryData();
    std::shared_ptr<RecommendActivityQueryData> GetRecommendActivityData(int32_t id) const;
    RecommendByTypeValue* GetRecommendDataByType(ERecommendActivityType type);
    std::shared_ptr<RecommendActivityQueryData> GetRecommendDataByTypeID(ERecommendActivityType type,
                                                                         int32_t typeValue) const;
    // --- growth funds ---
    void AddFundQueryData(std::shared_ptr<FundQueryData> row);
    void ReloadFund();
    void ClearFundQueryData();
    std::shared_ptr<FundQueryData> GetFundData(int32_t id) const;
    QueryList<FundQueryData>* GetFundDataByGroup(int32_t group);
    // --- passes ---
    void AddPassQueryData(std::shared_ptr<PassQueryData> row);
    void ReloadPass();
    void ClearPassQueryData();
    std::shared_ptr<PassQueryData> GetPassData(int32_t id) const;
    // The pass that uses the fund group, 0 for none.
    int32_t GetPassIdByFundGroup(int32_t fundGroup) const;
    // --- lucky trees ---
    void AddLuckyTreeQueryData(std::shared_ptr<LuckyTreeQueryData> row);
    void ReloadLuckyTree();
    void ClearLuckyTreeData();
    QueryList<LuckyTreeQueryData>* GetLuckyTreeDataByGroup(int32_t group);
    // --- bookmark missions ---
    void AddBookmarkQueryData(std::shared_ptr<BookmarkQueryData> row);
    void ReloadBookmark();
    void ClearBookmarkQueryData();
    BookmarkByNumbering* GetBookmarkDataByGroup(int32_t group);
    // --- steps ---
    void AddStepQueryData(std::shared_ptr<StepQueryData> row);
    void ReloadStep();
    void ClearStepQueryData();
    StepByNumber* GetStepDataByGroup(int32_t group);
    // The step the player is on: the first in the group not both complete and
    // taken, the last when all are; nothing for an empty or unknown group.
    std::shared_ptr<StepQueryData> GetCurrentStepQueryRow(int32_t recommendID, int32_t group) const;
    // --- exchanges ---
    void AddExchangeQueryData(std::shared_ptr<ExchangeQueryData> row);
    void ReloadExchange();
    void ClearExchangeQueryData();
    QueryList<ExchangeQueryData>* GetExchangeDataByGroup(int32_t group);
    // --- reward buffs ---
    void AddRewardBuffQueryData(std::shared_ptr<RewardBuffQueryData> row);
    // Room for `more` rows and as many groups: a long message grows its lookups once.
    void ReserveRewardBuffQueryData(size_t more);
    void ReloadRewardBuff();
    void ClearRewardBuffQueryData();
    std::shared_ptr<RewardBuffQueryData> GetRewardBuffData(int32_t id) const;
    QueryList<RewardBuffQueryData>* GetRewardBuffDataByGroup(int32_t group);
    // --- online rewards ---
    void AddOnlineRewardQueryData(std::shared_ptr<OnlineRewardQueryData> row);
    void ReloadOnlineReward();
    void ClearOnlineRewardQueryData();
    QueryList<OnlineRewardQueryData>* GetOnlineRewardQueryDataByGroup(int32_t group);
    // --- puzzle gachas (grouped by character type) ---
    void AddPuzzleGachaQueryData(std::shared_ptr<PuzzleGachaQueryData> row);
    void ReloadPuzzleGacha();
    void ClearPuzzleGachaQueryData();
    QueryList<PuzzleGachaQueryData>* GetPuzzleGachaDataByGroup(int32_t charType);
    // --- daily draws ---
    void AddDailyDrawQueryData(std::shared_ptr<DailyDrawQueryData> row);
    void ReloadDailyDraw();
    void ClearDailyDrawQueryData();
    QueryList<DailyDrawQueryData>* GetDailyDrawQueryDataByGroup(int32_t group);

    // --- progress ---
    // The event's counters, created empty on first use.
    RecommendWelfareData& GetOrNewWelfareData(int32_t recommendID);
    // 0 for a currency not in the kind's dictionary and for any other kind.
    int32_t GetWelfareCurrency(int32_t recommendID, EWelfareCurrencyType kind, int32_t currencyType);

    void AddBookmarkData(int32_t recommendID, int32_t bookmarkID, WelfareData data);
    WelfareData* GetBookmarkData(int32_t recommendID, int32_t bookmarkID);
    PairDictionary<int32_t, int32_t, WelfareData>& BookmarkDict() { return m_BookmarkDict; }
    void AddStepData(int32_t recommendID, int32_t stepID, WelfareData data);
    WelfareData* GetStepData(int32_t recommendID, int32_t stepID);
    const WelfareData* GetStepData(int32_t recommendID, int32_t stepID) const;
    PairDictionary<int32_t, int32_t, WelfareData>& StepDict() { return m_StepDict; }

    void UpdateLuckyTreeState(int32_t recommendID, int32_t group, int32_t state);
    // 1 when none is stored.
    int32_t GetLuckyTreeState(int32_t recommendID, int32_t group) const;
    void UpdateLuckyTreeGetReward(int32_t recommendID, int32_t treeID, std::vector<int32_t> indexes);
    // Appends, also an index already there.
    void AddLuckyTreeGetReward(int32_t recommendID, int32_t treeID, int32_t index);
    const std::vector<int32_t>* GetLuckyTreeGetRewards(int32_t recommendID, int32_t treeID) const;
    int32_t GetLuckyTreeGetRewardCount(int32_t recommendID, int32_t treeID) const;
    bool IsLuckyTreeGetRewards(int32_t recommendID, int32_t treeID, int32_t index) const;
    // The tree's taken list goes; its group's state stays.
    void RemoveLuckyTree(int32_t recommendID, int32_t treeID);
    // Any key 0 clears the result and gives false.
    bool SetLuckyTreeResult(int32_t recommendID, int32_t treeID, int32_t index);
    const ::LuckyTreeResult& LuckyTreeResult() const { return m_LuckyTreeResult; }

    void AddOnlineRewardData(int32_t recommendID, int32_t onlineRewardID, OnlineRewardData data);
    OnlineRewardData* GetOnlineRewardData(int32_t recommendID, int32_t onlineRewardID);
    void AddDailyDrawData(int32_t recommendID, int32_t group, DailyDrawData data);
    DailyDrawData* GetDailyDrawData(int32_t recommendID, int32_t group);

    // --- fields ---
    QueryById<RecommendActivityQueryData> AllRecommendActivityQueryInfo;
    std::unordered_map<ERecommendActivityType, RecommendByTypeValue> AllRecommendActivityQueryGroupInfo;
    QueryById<FundQueryData> AllFundQueryInfo;
    QueryGroups<FundQueryData> AllFundQueryGroupInfo;
    QueryById<PassQueryData> AllPassQueryInfo;
    std::unordered_map<int32_t, int32_t> AllPassQueryGroupInfo;  // fund group -> pass id
    QueryById<LuckyTreeQueryData> AllLuckyTreeQueryInfo;
    QueryGroups<LuckyTreeQueryData> AllLuckyTreeInfoQueryGroupDict;
    QueryById<BookmarkQueryData> AllBookmarkQueryInfo;
    std::unordered_map<int32_t, BookmarkByNumbering> AllBookmarkQueryGroupInfo;
    QueryById<StepQueryData> AllStepQueryInfo;
    std::unordered_map<int32_t, StepByNumber> AllStepQueryGroupInfo;
    QueryById<ExchangeQueryData> AllExchangeQueryInfo;
    QueryGroups<ExchangeQueryData> AllExchangeQueryGroupInfo;
    QueryById<RewardBuffQueryData> AllRewardBuffQueryInfo;
    QueryGroups<RewardBuffQueryData> AllRewardBuffQueryGroupInfo;
    QueryById<OnlineRewardQueryData> AllOnlineRewardQueryInfo;
    QueryGroups<OnlineRewardQueryData> AllOnlineRewardQueryGroupInfo;
    QueryById<PuzzleGachaQueryData> AllPuzzleGachaQueryInfo;
    QueryGroups<PuzzleGachaQueryData> AllPuzzleGachaQueryGroupInfo;
    QueryById<DailyDrawQueryData> AllDailyDrawQueryInfo;
    QueryGroups<DailyDrawQueryData> AllDailyDrawQueryGroupInfo;

    std::unordered_map<int32_t, RecommendWelfareData> m_WelfareDataDict;
    PairDictionary<int32_t, int32_t, WelfareData> m_BookmarkDict;
    PairDictionary<int32_t, int32_t, WelfareData> m_StepDict;
    PairDictionary<int32_t, int32_t, int32_t> m_LuckyTreeState;
    PairDictionary<int32_t, int32_t, std::vector<int32_t>> m_LuckyTreeGets;
    ::LuckyTreeResult m_LuckyTreeResult;
    // Seconds to the next online reward, written by the countdown manager.
    int32_t OnlineRewardCountDown = 0;
    PairDictionary<int32_t, int32_t, OnlineRewardData> m_OnlineRewardDict;
    PairDictionary<int32_t, int32_t, DailyDrawData> m_DailyDrawDict;

private:
    void IndexPass(const PassQueryData& row);
};
