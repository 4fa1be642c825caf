#pragma once
// Goals of the mission event.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/tables/ActivityGoalIndex.h"
#include "client/tables/IQueryTable.h"

// What a mission-event row is.
enum class EMissionConditionProgram : int32_t {
    eECP_None = 0,
    eECP_TargetStage = 1,
    eECP_TargetMission1 = 2,
    eECP_TargetMission2 = 3,
    eECP_UseItem = 4,
    eECP_NormalReward = 5,
    eECP_SeparatePage = 6,
    eECP_GuideStory = 7,
};

// Conditions of a mission-event row.
enum class EMissionConditionType : int32_t {
    eECT_None = 0,
    eECT_GoStage = 1,
    eECT_StarWin = 2,
    eECT_StarFinish = 3,
    eECT_NormalComplete = 4,
    eECT_Normal3Star = 5,
    eECT_HardComplete = 6,
    eECT_Hard3Star = 7,
    eECT_FanLvUp = 8,
    eECT_CardDecompose = 9,
    eECT_CardLvUp = 10,
    eECT_DesignateComplete = 11,
    eECT_Designate3Star = 12,
    eECT_Reward = 13,
    eECT_NormalReward = 14,
    eECT_GoStar = 15,
};

// Rewards of a mission-event row.
enum class EMissionActivityRewardType : int32_t {
    eMART_None = 0,
    eMART_Item = 1,
    eMART_ActivityItem = 2,
    eMART_ActivityScore = 3,
    eMART_Buff = 4,
    eMART_OutDoor = 5,
    eMART_Film = 6,
    eMART_Mail = 7,
};

// The character a mission-event goal belongs to.
enum class EMissionTargetType : int32_t {
    eMTT_None = 0,
    eMTT_Character1 = 1,
    eMTT_Character2 = 2,
    eMTT_Character3 = 3,
    eMTT_Character4 = 4,
    eMTT_NPC = 5,
};

class MissionActivityQueryRow : public IQueryData {
public:
    static constexpr std::string_view TypeName = "MissionActivityQueryRow";

    int32_t m_ID = 0;
    int32_t m_Group = 0;
    std::string m_InterfaceIcon;
    EMissionConditionProgram m_Program{};
    EMissionConditionType m_Condition{};
    int32_t m_Value1 = 0;
    std::string m_Value2;
    int32_t m_ConditionMsgID = 0;
    EMissionActivityRewardType m_RewardType{};
    int32_t m_RewardValue1 = 0;
    int32_t m_RewardValue2 = 0;
    int32_t m_RewardMsgID = 0;
    EMissionTargetType m_MissionTargetType{};

    int32_t ID() const override { return m_ID; }
    static QueryFields Fields();
};

class MissionActivityQueryTable : public IQueryTable<MissionActivityQueryRow> {
public:
    static constexpr std::string_view TypeName = "MissionActivityQueryTable";
    MissionActivityQueryTable() : IQueryTable(TypeName) {}
    static std::string GetTableAssetName() { return "C_MissionActivity"; }
    std::string_view GetTableName() const override { return "任務活動表"; }

    // The id index, then the group index; the group index is built only when
    // the id index build succeeded.
    bool RuntimeInitQueryTable() override;

    using GoalIndex = ActivityGoalIndex<MissionActivityQueryRow, EMissionTargetType, &MissionActivityQueryRow::m_MissionTargetType>;
    // The group's rows by target type, or nothing.
    const GoalIndex::TargetMap* GetDataByGroup(int32_t group) const;
    // The rows of that group and target type in table order, or nothing.
    const GoalIndex::RowList* GetDataByGroupTargetType(int32_t group, int32_t targetType) const;
    // The first of those rows whose m_Program equals the program, or nothing.
    const MissionActivityQueryRow* GetDataByGroupTargetTypeConditionProgram(int32_t group, int32_t targetType,
                                                                            int32_t conditionProgram) const;
    // The first of those rows whose m_Condition equals the type, or nothing.
    const MissionActivityQueryRow* GetDataByGroupTargetTypeConditionType(int32_t group, int32_t targetType, int32_t conditionType) const;
    // Every row of that group and target type whose m_Program equals the program, in
    // table order: empty when none matches, nothing when the group or type is absent.
    std::optional<std::vector<const MissionActivityQueryRow*>> GetDataByGroupTargetTypeConditionPrograms(int32_t group, int32_t targetType,
                                                                                                         int32_t conditionProgram) const;

private:
    GoalIndex m_MissionActivityGroupMap;
};
