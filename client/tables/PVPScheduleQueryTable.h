/*
 * Declares a schedule row, which pairs an id with a PVP id and a reset point, and its table. The
 * table adds no index or lookup of its own: it gives the base class its names, and rows are keyed
 * by ID().
 */
#pragma once
// Arena schedule entries; not in the registry, so nothing loads it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "client/tables/IQueryTable.h"

class PVPScheduleQueryRow : public IQueryData {
public:
    static constexpr std::string_view TypeName = "PVPScheduleQueryRow";

    int32_t m_Id = 0;
    int32_t m_PVPId = 0;
    int32_t m_ResetPoint = 0;

    int32_t ID() const override { return m_Id; }
    static QueryFields Fields();
};

class PVPScheduleQueryTable : public IQueryTable<PVPScheduleQueryRow> {
public:
    static constexpr std::string_view TypeName = "PVPScheduleQueryTable";
    PVPScheduleQueryTable() : IQueryTable(TypeName) {}
    static std::string GetTableAssetName() { return "C_PVPSchedule"; }
    std::string_view GetTableName() const override { return "PVP排程表"; }
};
