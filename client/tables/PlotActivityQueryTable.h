#pragma once
// Goals of the plot event.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/tables/ActivityGoalIndex.h"
#include "client/tables/IQueryTable.h"

// What a plot-event row is.
enum class EPlotConditionProgram : int32_t {
    ePCP_None = 0,
    ePCP_SeparatePage = 1,
    ePCP_InstructionPage = 2,
    ePCP_StageChapter = 3,
    ePCP_RankReward = 4,
    ePCP_TargetStage = 5,
    ePCP_ActivityShop = 6,
    ePCP_GuideStory = 7,
    ePCP_CharacterName = 8,
    ePCP_BranchAInstruction = 9,
    ePCP_BranchBInstruction = 10,
};

// Conditions of a plot-event row.
enum class EPlotConditionType : int32_t {
    ePCT_None = 0,
    ePCT_GoStage = 1,
    ePCT_RankReward = 2,
};

// Rewards of a plot-event row.
enum class EPlotRewardType : int32_t {
    ePSRT_None = 0,
    ePSRT_Item = 1,
    ePSRT_Score = 2,
};

// The character a plot-event goal belongs to.
enum class EPlotTargetType : int32_t {
    ePTT_None = 0,
    ePTT_Character1 = 1,
    ePTT_Character2 = 2,
    ePTT_Character3 = 3,
    ePTT_Character4 = 4,
    ePTT_NPC = 5,
};

class PlotActivityQueryRow : public IQueryData {
public:
    static constexpr std::string_view TypeName = "PlotActivityQueryRow";

    int32_t m_ID = 0;
    int32_t m_Group = 0;
    std::string m_Interface;
    EPlotConditionProgram m_Program{};
    EPlotConditionType m_Condition{};
    int32_t m_ConditionVar1 = 0;
    std::string m_ConditionVar2;
    int32_t m_ConditionMsgID = 0;
    EPlotRewardType m_RewardType{};
    int32_t m_RewardVar1 = 0;
    int32_t m_RewardVar2 = 0;
    int32_t m_RewardMsgID = 0;
    EPlotTargetType m_PlotTargetType{};

    int32_t ID() const override { return m_ID; }
    static QueryFields Fields();
};

class PlotActivityQueryTable : public IQueryTable<PlotActivityQueryRow> {
public:
    static constexpr std::string_view TypeName = "PlotActivityQueryTable";
    PlotActivityQueryTable() : IQueryTable(TypeName) {}
    static std::string GetTableAssetName() { return "C_PlotActivity"; }
    std::string_view GetTableName() const override { return "劇情計分活動表"; }

    // The id index, then the group index over every row, whatever the id index
    // build reported (its result is the table's).
    bool RuntimeInitQueryTable() override;

    using GoalIndex = ActivityGoalIndex<PlotActivityQueryRow, EPlotTargetType, &PlotActivityQueryRow::m_PlotTargetType>;
    // The group's rows by target type, or nothing.
    const GoalIndex::TargetMap* GetDataByGroup(int32_t group) const;
    // The rows of that group and target type in table order, or nothing.
    const GoalIndex::RowList* GetDataByGroupTargetType(int32_t group, int32_t targetType) const;
    // The first of those rows whose m_Program equals the program, or nothing.
    const PlotActivityQueryRow* GetDataByGroupTargetTypeConditionProgram(int32_t group, int32_t targetType, int32_t conditionProgram) const;
    // The first of those rows whose m_Condition equals the type, or nothing.
    const PlotActivityQueryRow* GetDataByGroupTargetTypeConditionType(int32_t group, int32_t targetType, int32_t conditionType) const;

private:
    GoalIndex m_PlotActivityGroupMap;
};
