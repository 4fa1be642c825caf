#pragma once
// The player's progress on the story map: completed stages with their best
// scores, how far each stage class is open, the route and its branch, route
// scores, chapter stars and the star rewards taken; beside it the stage
// screens' selections and the record of the running performance. Flow 22 is
// the only writer of server state. Records are shared and rewritten in place,
// so a screen that keeps one sees later changes.
//
//   const StageCompleteData* done = DB::Stage()->GetCompleteStageData(1002);
//   if (done && done->CanAuto()) ...
//
// The queries over the map table (stage lists, route tests, the drop list) are
// in StageLookups.cpp. Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "client/store/core/ListIndex.h"
#include "client/store/player/CharRecords.h"
#include "client/tables/MainMapQueryTable.h"
#include "engine/core/OrderedMap.h"

class FriendData;
class RecommendActivityQueryData;

// The male lead whose route the player follows.
enum class EStageWayType : int32_t {
    eSWT_None = 0,
    eSWT_Boy1 = 1,
    eSWT_Boy2 = 2,
    eSWT_Boy3 = 3,
    eSWT_Boy4 = 4,
    eSWT_NPC = 5,
};

// The modes of the stage map.
enum class EMenuUIMapMode : int32_t {
    eMM_Normal = 0,
    eMM_Hard = 1,
    eMM_Daily = 2,
};

// Choice group -> option chosen, shared with the record that holds it.
using DialogSelectDict = std::unordered_map<int32_t, int32_t>;
using DialogSelectPtr = std::shared_ptr<DialogSelectDict>;

// The server's record of one stage.
class StageCompleteData {
public:
    StageCompleteData(int32_t id, int32_t score, int32_t select, bool isComplete, bool isReward, int32_t playTimes,
                      int32_t additionalTimes, DialogSelectPtr dialogSelect);
    // Rewrites the whole record; the map row is looked up again by id.
    void SetCompleteData(int32_t id, int32_t score, int32_t select, bool isComplete, bool isReward,
                         int32_t playTimes, int32_t additionalTimes, DialogSelectPtr dialogSelect);

    // 3 to 0 by the row's star scores, tested from 3 down; 0 without a row.
    int32_t GetStar() const;
    // Completed with the best score at the two-star score: cleared automatically.
    bool CanAuto() const;

    const ZyMainMapQueryRow* StageData() const { return m_Data; }
    int32_t MaxScore() const { return m_MaxScore; }
    int32_t StageSelect() const { return m_StageSelect; }
    bool IsComplete() const { return m_IsComplete; }
    bool IsReward() const { return m_IsReward; }
    int32_t DailyPlayTimes() const { return m_DailyPlayTimes; }
    int32_t DailyAdditionalTimes() const { return m_DailyAdditionalTimes; }
    // Never null.
    const DialogSelectDict& DialogSelect() const { return *m_DialogSelect; }

    const ZyMainMapQueryRow* m_Data = nullptr;
    int32_t m_MaxScore = 0;
    int32_t m_StageSelect = 0;
    bool m_IsComplete = false;
    bool m_IsReward = false;
    int32_t m_DailyPlayTimes = 0;
    int32_t m_DailyAdditionalTimes = 0;
    DialogSelectPtr m_DialogSelect;
};
using StageCompleteDataPtr = std::shared_ptr<StageCompleteData>;

// The furthest open position of one stage class.
class OpenChapterStage {
public:
    void SetData(int32_t chapter, int32_t stage) {
        m_Chapter = chapter;
        m_Stage = stage;
    }
    int32_t m_Chapter = 0;
    int32_t m_Stage = 1;
};

// A route's points towards its normal and its good end, from story and extra stages.
class WayScore {
public:
    int32_t m_StoryNormalEnd = 0;
    int32_t m_StoryGoodEnd = 0;
    int32_t m_ExtraNormalEnd = 0;
    int32_t m_ExtraGoodEnd = 0;
};

// The performance being prepared or played, filled by the stage screens and sent
// by the completion request.
class StageRecordData {
public:
    void Clear();
    // The list is kept as given.
    void SetMusicResult(std::vector<int32_t> comboList, int32_t nice, int32_t normal, int32_t fail);

    int32_t m_MainMapID = 0;
    // The helper lending a card; shared with the friend store, which may drop it meanwhile.
    std::shared_ptr<FriendData> m_FriendData;
    std::vector<int32_t> m_CardIDs;
    std::vector<int32_t> m_ExpertsID;
    int32_t m_Select = 0;
    std::vector<int32_t> m_ComboList;
    int32_t m_Nice = 0;
    int32_t m_Normal = 0;
    int32_t m_Fail = 0;
};

// The last performance's score.
class StageScoreData {
public:
    int32_t TotalScore() const { return m_TotalScore; }
    void Clear();
    // Clears, stores the four parts and their sum (wrapping as 32-bit values do).
    void SetData(int32_t charScore, int32_t eventScore, int32_t cardScore, int32_t fanScore);

    int32_t m_CharScore = 0;
    int32_t m_EventScore = 0;
    int32_t m_CardScore = 0;
    int32_t m_FanScore = 0;
    int32_t m_TotalScore = 0;
};

// One entry of a stage's reward list.
struct StageDropInfo {
    int32_t m_ID = 0;
    bool m_HaveItem = false;
    bool m_IsFirstPass = false;
    bool m_IsFirstPassGet = false;
    int32_t m_FirstPassAmount = 0;
    bool m_Is3Star = false;
    int32_t m_First3StarPassAmount = 0;
    bool m_IsExtra = false;
};

class StageDB {
public:
    using CompleteDict = engine::OrderedMap<int32_t, StageCompleteDataPtr>;
    using Rows = MainMapQueryTable::Rows;

    StageDB();

    int32_t CurrentStageID() const { return m_NowSelecetMainMapStage ? m_NowSelecetMainMapStage->ID() : 0; }
    int32_t WayType() const { return m_WayType; }

    // --- completed stages ---
    // A known id rewrites its record in place; the choice dictionary is kept as given.
    void AddCompleteStageData(int32_t id, int32_t score, int32_t select, bool isComplete, bool isReward,
                              int32_t playTimes, int32_t additionalTimes, DialogSelectPtr dialogSelect);
    const StageCompleteData* GetCompleteStageData(int32_t id) const;
    StageCompleteDataPtr GetCompleteStageRecord(int32_t id) const;
    void RemoveCompleteStageData(int32_t id);
    int32_t GetCurrentStageDialogSelect(int32_t groupID) const;
    int32_t GetDialogSelect(int32_t stageID, int32_t groupID) const;

    // --- open positions ---
    bool IsStageOpen(EStageClassType classType, const ZyMainMapQueryRow* row) const;
    static EDateClass GetDateClass(EStageType stageType);

    // --- routes ---
    void UpdateWayScore(int32_t wayType, const WayScore& score);
    // The route values of the character store from the current route's scores.
    void UpdateWayValue();

    // --- chapter stars and rewards ---
    void UpdateChapterStar(int32_t classType, int32_t stageType, int32_t chapter, int32_t starAmount);
    const ChapterStarData* GetChapterStar(int32_t classType, int32_t stageType, int32_t chapter,
                                          int32_t starAmount) const;
    void UpdateRewardStar(int32_t id) { m_RewardStarSet.insert(id); }
    void UpdateFirstTime3Star(int32_t stageID) { m_FirstTime3StarSet.insert(stageID); }
    bool HasGotFirstTime3Star(int32_t stageID) const { return m_FirstTime3StarSet.contains(stageID); }

    // --- lookups over the map table (StageLookups.cpp) ---
    // The stages a chapter shows for the player's route, as a new list each
    // call (copies of the table's groups); nothing when the table has none.
    std::optional<Rows> GetTargetStages(int32_t chapter, EMenuUIMapMode mapMode) const;
    std::optional<Rows> GetNewestStages(EMenuUIMapMode mapMode) const;
    const ZyMainMapQueryRow* GetTargetStage(EStageClassType classType, int32_t wayType, int32_t wayEndType,
                                            int32_t chapter, int32_t stage) const;
    bool IsStageSameWay(const ZyMainMapQueryRow* row) const;
    bool IsStageSameABWay(const ZyMainMapQueryRow* row) const;
    static std::string GetStageNameByStageType(const ZyMainMapQueryRow* row);
    // Logs "Unmaintained stage type({0})" for a type that is neither story nor performance.
    static bool IsPerformanceStage(int32_t stageID);
    std::vector<StageDropInfo> GetSceneDropInfo(int32_t stageID) const;
    static std::string GetMainStageLogInfo(int32_t stageID);

    StageRecordData m_StageData;
    StageScoreData m_StageScoreData;
    const ZyMainMapQueryRow* m_NowSelecetMainMapStage = nullptr;
    const ZyMainMapQueryRow* m_NowSelecetCardStage = nullptr;
    std::shared_ptr<RecommendActivityQueryData> m_CurrentRecommendActivity;
    CompleteDict m_StageCompleteData;
    int32_t m_NowMainStageState = 0;
    int32_t m_WayType = 0;
    int32_t m_WayEndType = 0;
    OpenChapterStage m_MainStageOpen;
    OpenChapterStage m_HardStageOpen;
    std::map<EDateClass, OpenChapterStage> m_DateOpen;
    int32_t m_AutoTimes = 0;
    std::map<int32_t, WayScore> m_WayScoreDict;
    std::shared_ptr<WayScore> m_HintWayData;
    std::vector<ChapterStarData> m_ChapterStarList;
    std::set<int32_t> m_RewardStarSet;
    std::set<int32_t> m_FirstTime3StarSet;

private:
    // A chapter's stars by (class, type, chapter): a message of many chapters looks each up once.
    struct ChapterKey {
        int32_t classType, stageType, chapter;
        bool operator==(const ChapterKey&) const = default;
    };
    struct ChapterKeyHash {
        size_t operator()(const ChapterKey& k) const noexcept {
            const uint64_t a = static_cast<uint32_t>(k.classType), b = static_cast<uint32_t>(k.stageType);
            return std::hash<uint64_t>{}((a << 32 | b) * 0x9E3779B97F4A7C15ull ^ static_cast<uint32_t>(k.chapter));
        }
    };
    static ChapterKey KeyOf(const ChapterStarData& c) { return {c.m_StageClassType, c.m_StageType, c.m_Chapter}; }
    ListIndex<ChapterKey, ChapterKeyHash> m_ChapterStarIndex;
};
