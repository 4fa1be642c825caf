#pragma once
// The bubbles each show stage releases.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "client/tables/IQueryTable.h"

class EntertainmentPerformanceQueryRow : public IQueryData {
public:
    static constexpr std::string_view TypeName = "EntertainmentPerformanceQueryRow";

    int32_t m_Id = 0;
    int32_t m_Group = 0;
    std::string m_AppearTime;
    int32_t m_AppearLoc = 0;
    int32_t m_MoveSpeed = 0;
    int32_t m_MoveMode = 0;
    int32_t m_ExtraScore = 0;

    int32_t ID() const override { return m_Id; }
    static QueryFields Fields();
};

class EntertainmentPerformanceQueryTable : public IQueryTable<EntertainmentPerformanceQueryRow> {
public:
    static constexpr std::string_view TypeName = "EntertainmentPerformanceQueryTable";
    EntertainmentPerformanceQueryTable() : IQueryTable(TypeName) {}
    static std::string GetTableAssetName() { return "C_EntertainmentPerformance"; }
    std::string_view GetTableName() const override { return "娛樂通告表演表"; }

    // The id index, then the group index over every row, whatever the id index
    // build reported (its result is the table's).
    bool RuntimeInitQueryTable() override;

    using RowList = std::vector<const EntertainmentPerformanceQueryRow*>;
    // The bubbles of a show stage in table order, or nothing.
    const RowList* GetListByGroup(int32_t group) const;
    // Their number; 0 for a stage without bubbles.
    int32_t GetCountByGroup(int32_t group) const;

private:
    std::unordered_map<int32_t, RowList> m_ShowPerformanceDic;
};
