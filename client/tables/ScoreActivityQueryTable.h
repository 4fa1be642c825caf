#pragma once
// Goals of the score event.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/tables/ActivityGoalIndex.h"
#include "client/tables/IQueryTable.h"

// What a score-event row is.
enum class EScoreConditionProgram : int32_t {
    eSCP_None = 0,
    eSCP_TargetStage = 1,
    eSCP_LevelScore = 2,
    eSCP_RankReward = 3,
    eSCP_GuideStory = 4,
    eSCP_SeparatePage = 5,
};

// Conditions of a score-event row.
enum class EScoreConditionType : int32_t {
    eSCT_None = 0,
    eSCT_GoStage = 1,
    eSCT_FullGoal = 2,
    eSCT_Score = 3,
    eSCT_NormalReward = 4,
    eSCT_RewardAfterFullGoal = 5,
};

// Rewards of a score-event row.
enum class EScoreRewardType : int32_t {
    eSRT_None = 0,
    eSRT_Item = 1,
    eSRT_ActivityItem = 2,
    eSRT_ActivityScore = 3,
    eSRT_Buff = 4,
    eSRT_Outdoor = 5,
    eSRT_Film = 6,
};

// The character a score-event goal belongs to.
enum class EScoreTargetType : int32_t {
    eSTT_None = 0,
    eSTT_Character1 = 1,
    eSTT_Character2 = 2,
    eSTT_Character3 = 3,
    eSTT_Character4 = 4,
    eSTT_NPC = 5,
};

class ScoreActivityQueryRow : public IQueryData {
public:
    static constexpr std::string_view TypeName = "ScoreActivityQueryRow";

    int32_t m_ID = 0;
    int32_t m_Group = 0;
    std::string m_InterfaceIcon;
    EScoreConditionProgram m_Program{};
    EScoreConditionType m_Condition{};
    int32_t m_Value1 = 0;
    std::string m_Value2;
    int32_t m_ConditionMsgID = 0;
    EScoreRewardType m_RewardType{};
    int32_t m_RewardValue1 = 0;
    int32_t m_RewardValue2 = 0;
    int32_t m_RewardMsgID = 0;
    EScoreTargetType m_ScoreTargetType{};

    int32_t ID() const override { return m_ID; }
    static QueryFields Fields();
};

class ScoreActivityQueryTable : public IQueryTable<ScoreActivityQueryRow> {
public:
    static constexpr std::string_view TypeName = "ScoreActivityQueryTable";
    ScoreActivityQueryTable() : IQueryTable(TypeName) {}
    static std::string GetTableAssetName() { return "C_ScoreActivity"; }
    std::string_view GetTableName() const override { return "分數活動表"; }

    // The id index, then the group index; the group index is built only when
    // the id index build succeeded.
    bool RuntimeInitQueryTable() override;

    using GoalIndex = ActivityGoalIndex<ScoreActivityQueryRow, EScoreTargetType, &ScoreActivityQueryRow::m_ScoreTargetType>;
    // The group's rows by target type, or nothing.
    const GoalIndex::TargetMap* GetDataByGroup(int32_t group) const;
    // The rows of that group and target type in table order, or nothing.
    const GoalIndex::RowList* GetDataByGroupTargetType(int32_t group, int32_t targetType) const;
    // The first of those rows whose m_Program equals the program, or nothing.
    const ScoreActivityQueryRow* GetDataByGroupTargetTypeConditionProgram(int32_t group, int32_t targetType,
                                                                          int32_t conditionProgram) const;
    // The first of those rows whose m_Condition equals the type, or nothing.
    const ScoreActivityQueryRow* GetDataByGroupTargetTypeConditionType(int32_t group, int32_t targetType, int32_t conditionType) const;

private:
    GoalIndex m_ScoreActivityGroupMap;
};
