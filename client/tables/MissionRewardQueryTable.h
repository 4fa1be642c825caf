#pragma once
// Activity-point chests that the missions fill.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "client/tables/IQueryTable.h"
#include "client/tables/MissionQueryTable.h"

// Rewards of an activity-point chest.
enum class EMissionRewardType : int32_t {
    eAR_None = 0,
    eAR_Itemmall = 1,
    eAR_Coin = 2,
    eAR_Item = 3,
    eAR_HP = 4,
    eAR_Date = 5,
    eAR_Line = 6,
    eAR_FB = 7,
    eAR_News = 8,
};

class MissionRewardQueryRow : public IQueryData {
public:
    static constexpr std::string_view TypeName = "MissionRewardQueryRow";

    int32_t m_ID = 0;
    EMissionType m_Type{};
    int32_t m_RewardNeed = 0;
    EMissionRewardType m_RewardType{};
    int32_t m_RewardValue01 = 0;
    int32_t m_RewardValue02 = 0;

    int32_t ID() const override { return m_ID; }
    static QueryFields Fields();
};

class MissionRewardQueryTable : public IQueryTable<MissionRewardQueryRow> {
public:
    static constexpr std::string_view TypeName = "MissionRewardQueryTable";
    MissionRewardQueryTable() : IQueryTable(TypeName) {}
    static std::string GetTableAssetName() { return "C_MissionReward"; }
    std::string_view GetTableName() const override { return "活躍獎勵表"; }

    // The id index, then the type index over every row, whatever the id index
    // build reported (its result is the table's).
    bool RuntimeInitQueryTable() override;

    using RowList = std::vector<const MissionRewardQueryRow*>;
    // The daily or weekly chests in table order, or nothing.
    const RowList* GetTypeListByType(EMissionType type) const;

private:
    std::unordered_map<EMissionType, RowList> m_MissionType;
};
