#pragma once
// Every stage of every mode.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "client/tables/IQueryTable.h"
#include "client/tables/TableEnums.h"
#include "engine/core/Math.h"
#include "engine/core/OrderedMap.h"

// Whose stages a map group holds.
enum class EStageClass : int32_t {
    eSC_None = 0,
    eSC_Same = 1,
    eSC_Char1 = 2,
    eSC_Char2 = 3,
    eSC_Char3 = 4,
    eSC_Char4 = 5,
    eSC_NPC = 6,
};

// The lead a date stage belongs to.
enum class EDateClass : int32_t {
    eDC_None = 0,
    eDC_Char1 = 1,
    eDC_Char2 = 2,
    eDC_Char3 = 3,
    eDC_Char4 = 4,
};

// Difficulties of a new-voice stage group.
enum class ENewVoiceDifficulty : int32_t {
    eNVD_None = 0,
    eNVD_Easy = 1,
    eNVD_Normal = 2,
    eNVD_Difficult = 3,
    eNVD_Expert = 4,
    eNVD_Challenge = 5,
};

// The mini-game a performance runs.
enum class EStageEventType : int32_t {
    eSET_None = 0,
    eSET_Select = 1,
    eSET_Option = 2,
    eSET_Random = 3,
    eSET_Combo = 4,
    eSET_Music = 5,
    eSET_MessageEliminate = 6,
};

// How a stage ends.
enum class EStageEndJudgeType : int32_t {
    eSEJ_None = 0,
    eSEJ_CharacterSlect = 1,
    eSEJ_WaySelect = 2,
    eSEJ_WayEnd = 3,
    eSEJ_UnReleased = 4,
    eSEJ_PlotActivtyCheck = 5,
    eSEJ_PlotActivtyBranch = 6,
};

// The lead whose favour a stage changes.
enum class EStageFavorType : int32_t {
    eSFT_None = 0,
    eSFT_Char1 = 1,
    eSFT_Char2 = 2,
    eSFT_Char3 = 3,
    eSFT_Char4 = 4,
};

class ZyMainMapQueryRow : public IQueryData {
public:
    static constexpr std::string_view TypeName = "ZyMainMapQueryRow";
    static constexpr int32_t WorldPosDataIndex = 8;
    static constexpr int32_t event1Need = 26;
    static constexpr int32_t event2Need = 27;
    static constexpr int32_t eventType = 37;
    static constexpr int32_t eventID = 38;
    static constexpr int32_t WeekDaysIndex = 52;
    static constexpr int32_t TimePeriodsIndex = 53;
    static constexpr int32_t unlockID = 54;

    ZyMainMapQueryRow() { m_SpecialProcessRowIndex = kSpecialColumns; }

    int32_t m_Id = 0;
    EStageClassType m_Class{};
    EStageType m_Type{};
    int32_t m_Chapter = 0;
    int32_t m_ChapterNameID = 0;
    int32_t m_Stage = 0;
    std::string m_FileName;
    std::string m_MapName;
    engine::Vector2 m_worldMapPos;
    int32_t m_NeedValue = 0;
    int32_t m_NeedHP = 0;
    int32_t m_NeedKey = 0;
    int32_t m_GetItem = 0;
    int32_t m_GetExp = 0;
    int32_t m_GetKizuna = 0;
    int32_t m_GetReputation = 0;
    int32_t m_CoolDownTime = 0;
    int32_t m_TimeLimit = 0;
    int32_t m_StageNameID = 0;
    int32_t m_StageInfoID = 0;
    int32_t m_CardID = 0;
    std::string m_BackGround;
    EStageEventType m_Event{};
    int32_t m_SelectTxtID = 0;
    std::string m_EventIcon;
    int32_t m_SelectID = 0;
    std::vector<int32_t> m_AbilityList;
    std::vector<int32_t> m_PersonalityList;
    int32_t m_PerfectScore = 0;
    int32_t m_NormalScore = 0;
    int32_t m_Attr1Value = 0;
    int32_t m_Attr2Value = 0;
    int32_t m_Attr3Value = 0;
    int32_t m_Attr4Value = 0;
    int32_t m_ScoreStar1 = 0;
    int32_t m_ScoreStar2 = 0;
    int32_t m_ScoreStar3 = 0;
    std::vector<EZyEventType> m_EventType;
    std::vector<int32_t> m_EventID;
    EStageEndJudgeType m_EndJudge{};
    int32_t m_FirstPassGet = 0;
    int32_t m_FirstPassGetNum = 0;
    int32_t m_FirstPassGet2 = 0;
    int32_t m_FirstPassGetNum2 = 0;
    int32_t m_FirstPass3StarGet = 0;
    int32_t m_FirstPass3StarGetNum = 0;
    int32_t m_EndMail = 0;
    int32_t m_FirstPackage = 0;
    int32_t m_OutDoorEventID = 0;
    int32_t m_ActivityGroupID = 0;
    EStageFavorType m_FavorType{};
    int32_t m_Favor = 0;
    std::vector<int32_t> m_WeekDays;
    std::vector<int32_t> m_TimePeriods;
    std::vector<int32_t> m_SystemUnlockID;
    int32_t m_CollectionItemID = 0;

    int32_t ID() const override { return m_Id; }
    void ProcessSpecialRowData(QueryCells queryRowStr, int32_t& index) override;
    // The event-type reader of the import: any text is kept, as ToInt reads it.
    static bool SetEeventType(std::string_view text, EZyEventType& value);
    // The world-position reader of the import: "x,y" as ToVector2 reads it.
    static engine::Vector2 StringToVector2(std::string_view text);
    static QueryFields Fields();

    // A main story or main stage.
    bool IsMainStage() const;
    // A story stage: the odd types from the main story to the fourth lead's
    // route-B story, and the event stories up to the fourth lead's (not the NPC's).
    bool IsDialogStage() const;
    // A performance stage: the even types from the main stage to the fourth
    // lead's route-B stage, the challenge, the event stages but the NPC's, the
    // collection stages and the daily stages.
    bool IsPerformanceStage() const;
    // A daily gold, experience or material stage.
    bool IsDailyStage() const;
    // The male lead 1 to 4 of a character-route type; 0 for any other type.
    int32_t GetActorType() const;
    // The attribute numbers 1 to 4 of the largest and second-largest of
    // m_Attr1Value to m_Attr4Value: a later equal value takes the lead, and the
    // runner-up stays attribute 1 when every other value is 0 or less.
    void GetMax2Attr(int32_t& first, int32_t& second) const;

private:
    static constexpr int32_t kSpecialColumns[] = {WorldPosDataIndex, event1Need, event2Need, eventType, eventID, WeekDaysIndex, TimePeriodsIndex, unlockID};
};

class MainMapQueryTable : public IQueryTable<ZyMainMapQueryRow> {
public:
    static constexpr std::string_view TypeName = "MainMapQueryTable";
    MainMapQueryTable() : IQueryTable(TypeName) {}
    static std::string GetTableAssetName() { return "C_MainMap"; }
    std::string_view GetTableName() const override { return "主線地圖表"; }

    using Rows = std::vector<const ZyMainMapQueryRow*>;
    // Chapter -> rows in table order.
    using ChapterRows = engine::OrderedMap<int32_t, Rows>;
    // Chapter -> stage class -> rows in table order.
    using ChapterClassRows = engine::OrderedMap<int32_t, engine::OrderedMap<EStageClass, Rows>>;

    // The id index, then the groups by mode below, built whether or not the id
    // index build succeeded (its result is passed on).
    bool RuntimeInitQueryTable() override;

    // The daily stages by stage type, each list sorted by m_Stage.
    const std::unordered_map<EStageType, Rows>& DailyStageMap() const { return m_DailyStageMap; }
    int32_t GetMaxChapter() const { return m_MaxChpter; }
    // A new-voice group's stages by difficulty, or nothing.
    const engine::OrderedMap<ENewVoiceDifficulty, const ZyMainMapQueryRow*>* GetNewVoiceGroupByID(int32_t group) const;
    // The plot-event stages of a lead (or the NPC) and chapter, or nothing.
    const Rows* GetPlotActivityStages(EStageClass stageClass, int32_t chapter) const;
    // The largest stage number of a class, type and chapter; 0 when absent.
    int32_t GetMaxStage(EStageClassType stageClass, EStageType type, int32_t chapter) const;

    // Main mode: chapters 0 to 9 in the normal groups; from chapter 10 on, the
    // route-A and route-B types in their own groups and the other types nowhere.
    ChapterClassRows m_NormalSceneGroups;
    ChapterClassRows m_NormalWayASceneGroups;
    ChapterClassRows m_NormalWayBSceneGroups;
    ChapterRows m_HardSceneGroups;
    // Date class -> chapter -> rows.
    engine::OrderedMap<EDateClass, ChapterRows> m_DataGroups;
    ChapterRows m_EntertainmentSceneGroups;
    ChapterRows m_TourConcertGroups;
    // Group (chapter) -> difficulty (m_Stage) -> row; a repeated difficulty
    // keeps its first row and is logged.
    engine::OrderedMap<int32_t, engine::OrderedMap<ENewVoiceDifficulty, const ZyMainMapQueryRow*>> m_NewVoiceGroups;
    // The highest chapter among the rows placed in the three main-mode groups.
    int32_t m_MaxChpter = 0;

private:
    engine::OrderedMap<EStageClass, ChapterRows> m_PlotActivityMap;
    std::unordered_map<EStageType, Rows> m_DailyStageMap;
    std::unordered_map<EStageClassType, std::unordered_map<EStageType, std::unordered_map<int32_t, int32_t>>> m_MaxStageMap;
};
