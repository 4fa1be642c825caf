#pragma once
// The nine-grid event.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "client/tables/IQueryTable.h"

// Cells and lines of the nine-grid.
enum class ESquareupConditionProgram : int32_t {
    eSCP_None = 0,
    eSCP_Grid1 = 1,
    eSCP_Grid2 = 2,
    eSCP_Grid3 = 3,
    eSCP_Grid4 = 4,
    eSCP_Grid5 = 5,
    eSCP_Grid6 = 6,
    eSCP_Grid7 = 7,
    eSCP_Grid8 = 8,
    eSCP_Grid9 = 9,
    eSCP_Stright1 = 10,
    eSCP_Stright2 = 11,
    eSCP_Stright3 = 12,
    eSCP_Cross1 = 13,
    eSCP_Cross2 = 14,
    eSCP_Cross3 = 15,
    eSCP_AllComplete = 16,
};

// Conditions of a nine-grid cell.
enum class ESquareupConditionType : int32_t {
    eSCT_None = 0,
    eSCT_StarWin = 1,
    eSCT_StarComplete = 2,
    eSCT_NormalComplete = 3,
    eSCT_Normal3Star = 4,
    eSCT_HardComplete = 5,
    eSCT_Hard3Star = 6,
    eSCT_FanLvUp = 7,
    eSCT_CardDecompose = 8,
    eSCT_CardLvUp = 9,
};

// Rewards of a nine-grid cell.
enum class ESquareRewardType : int32_t {
    eSRT_None = 0,
    eSRT_Item = 1,
    eSRT_Outdoor = 2,
    eSRT_Film = 3,
    eSRT_Mail = 4,
};

class SquareupActivityQueryRow : public IQueryData {
public:
    static constexpr std::string_view TypeName = "SquareupActivityQueryRow";

    int32_t m_ID = 0;
    int32_t m_Group = 0;
    std::string m_InterfaceIcon;
    ESquareupConditionProgram m_Program{};
    ESquareupConditionType m_Type{};
    int32_t m_Value1 = 0;
    std::string m_Value2;
    int32_t m_ConditionMsgID = 0;
    ESquareRewardType m_RewardType{};
    int32_t m_RewardValue1 = 0;
    int32_t m_RewardValue2 = 0;
    int32_t m_RewardMsgID = 0;

    int32_t ID() const override { return m_ID; }
    static QueryFields Fields();
};

class SquareupActivityQueryTable : public IQueryTable<SquareupActivityQueryRow> {
public:
    static constexpr std::string_view TypeName = "SquareupActivityQueryTable";
    SquareupActivityQueryTable() : IQueryTable(TypeName) {}
    static std::string GetTableAssetName() { return "C_SquareupActivity"; }
    std::string_view GetTableName() const override { return "九宮格活動表"; }

    // The id index, then the group and program indexes; those are built only when
    // the id index build succeeded.
    bool RuntimeInitQueryTable() override;

    using RowList = std::vector<const SquareupActivityQueryRow*>;
    // The group's rows in table order, or nothing.
    const RowList* GetActivitysByGroup(int32_t groupID) const;
    // The first row of that group and program whose m_Type equals the type, or
    // nothing. The launchers ask for eSCP_AllComplete with type 0 for the event's
    // screen template and total reward.
    const SquareupActivityQueryRow* GetDataByGroupProgramType(int32_t group, int32_t program, int32_t type) const;
    // Sets `list` to a new list of every such row, in table order (empty when the
    // group or program is absent).
    void GetListByGroupProgramType(int32_t group, int32_t program, int32_t type, RowList& list) const;

private:
    const RowList* ByGroupProgram(int32_t group, int32_t program) const;

    std::unordered_map<int32_t, RowList> m_ActivityDic;
    std::unordered_map<int32_t, std::unordered_map<ESquareupConditionProgram, RowList>> m_ActivityTypeDic;
};
