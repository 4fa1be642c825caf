#pragma once
// Guard cards and dispatch missions of the tour concert.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "client/tables/IQueryTable.h"
#include "engine/core/OrderedMap.h"

// The guard entry of a tour-concert group, or a dispatch mission.
enum class EDispatchType : int32_t {
    eDT_None = 0,
    eDT_Type1 = 1,
    eDT_Type2 = 2,
};

class DispatchQueryRow : public IQueryData {
public:
    static constexpr std::string_view TypeName = "DispatchQueryRow";

    int32_t m_Id = 0;
    int32_t m_Group = 0;
    EDispatchType m_Type{};
    std::string m_Name;
    std::string m_Info;
    int32_t m_TargetCard1 = 0;
    int32_t m_TargetCard2 = 0;
    int32_t m_TargetCard3 = 0;
    int32_t m_TargetCard4 = 0;
    int32_t m_DispatchTime = 0;
    int32_t m_RewardID = 0;
    int32_t m_Limit = 0;

    int32_t ID() const override { return m_Id; }
    static QueryFields Fields();

    // m_TargetCard1 to m_TargetCard4 for index 0 to 3; 0 for any other index.
    int32_t GetDispachTargetCard(int32_t index) const;
};

class DispatchQueryTable : public IQueryTable<DispatchQueryRow> {
public:
    static constexpr std::string_view TypeName = "DispatchQueryTable";
    DispatchQueryTable() : IQueryTable(TypeName) {}
    static std::string GetTableAssetName() { return "C_Dispatch"; }
    std::string_view GetTableName() const override { return "派遣表"; }

    // The id index, then the group index over every row, whatever the id index
    // build reported (its result is the table's).
    bool RuntimeInitQueryTable() override;

    using RowList = std::vector<const DispatchQueryRow*>;
    // Tour concert group -> its rows in table order. Readable by every part (the
    // registry hands out const tables).
    engine::OrderedMap<int32_t, RowList> m_TourConcertGroups;

    // The group's first guard entry (type 1), or nothing.
    const DispatchQueryRow* GetProtectCard(int32_t group) const;
    // A new list of the group's dispatch missions (type 2) in table order; empty
    // for an absent group.
    RowList GetDispatch(int32_t group) const;
};
