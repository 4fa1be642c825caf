#pragma once
// Goals of the complex event.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/tables/ActivityGoalIndex.h"
#include "client/tables/IQueryTable.h"

// What a complex-event row is.
enum class EComplexConditionProgram : int32_t {
    eCCP_None = 0,
    eCCP_SeparatePage = 1,
    eCCP_TargetStage = 2,
    eCCP_StageFinish = 3,
    eCCP_UseItem = 4,
    eCCP_TimeReward = 5,
    eCCP_ExtraMission = 6,
    eCCP_RankScore = 7,
    eCCP_CollectReward = 8,
    eCCP_RankReward = 9,
    eCCP_GuideStory = 10,
    eCCP_CharacterName = 11,
};

// Conditions of a complex-event row.
enum class EComplexConditionType : int32_t {
    eCCT_None = 0,
    eCCT_GoStage = 1,
    eCCT_StageFinish = 2,
    eCCT_UnlockStory = 3,
    eCCT_GetCard = 4,
    eCCT_TriggerEvent = 5,
    eCCT_Score = 6,
    eCCT_ActivityStory = 7,
    eCCT_Reward = 8,
};

// Rewards of a complex-event row.
enum class EComplexRewardType : int32_t {
    eCRT_None = 0,
    eCRT_Item = 1,
    eCRT_ActivityItem = 2,
    eCRT_ActivityPoint = 3,
    eCRT_Buff = 4,
    eCRT_OutDoor = 5,
    eCRT_Film = 6,
};

// The character a complex-event goal belongs to.
enum class EComplexTargetType : int32_t {
    eCTT_None = 0,
    eCTT_Character1 = 1,
    eCTT_Character2 = 2,
    eCTT_Character3 = 3,
    eCTT_Character4 = 4,
    eCTT_NPC = 5,
    eCTT_General = 6,
};

class ComplexActivityQueryRow : public IQueryData {
public:
    static constexpr std::string_view TypeName = "ComplexActivityQueryRow";

    int32_t m_ID = 0;
    int32_t m_Group = 0;
    std::string m_InterfaceIcon;
    EComplexConditionProgram m_Program{};
    EComplexConditionType m_Condition{};
    int32_t m_Value1 = 0;
    std::string m_Value2;
    int32_t m_ConditionMsgID = 0;
    EComplexRewardType m_RewardType{};
    int32_t m_RewardValue1 = 0;
    int32_t m_RewardValue2 = 0;
    int32_t m_RewardMsgID = 0;
    EComplexTargetType m_ComplexTargetType{};

    int32_t ID() const override { return m_ID; }
    static QueryFields Fields();
};

class ComplexActivityQueryTable : public IQueryTable<ComplexActivityQueryRow> {
public:
    static constexpr std::string_view TypeName = "ComplexActivityQueryTable";
    ComplexActivityQueryTable() : IQueryTable(TypeName) {}
    static std::string GetTableAssetName() { return "C_ComplexActivity"; }
    std::string_view GetTableName() const override { return "複合型活動表"; }

    // The id index, then the group index; the group index is built only when
    // the id index build succeeded.
    bool RuntimeInitQueryTable() override;

    using GoalIndex = ActivityGoalIndex<ComplexActivityQueryRow, EComplexTargetType, &ComplexActivityQueryRow::m_ComplexTargetType>;
    // The group's rows by target type, or nothing.
    const GoalIndex::TargetMap* GetDataByGroup(int32_t group) const;
    // The rows of that group and target type in table order, or nothing.
    const GoalIndex::RowList* GetDataByGroupTargetType(int32_t group, int32_t targetType) const;
    // The first of those rows whose m_Program equals the program, or nothing.
    const ComplexActivityQueryRow* GetDataByGroupTargetTypeConditionProgram(int32_t group, int32_t targetType,
                                                                            int32_t conditionProgram) const;
    // The first of those rows whose m_Condition equals the type, or nothing.
    const ComplexActivityQueryRow* GetDataByGroupTargetTypeConditionType(int32_t group, int32_t targetType, int32_t conditionType) const;

private:
    GoalIndex m_ComplexActivityGroupMap;
};
