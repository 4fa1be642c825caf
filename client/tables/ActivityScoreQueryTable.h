/*
 * Describes a score check as a personal and a partner limit with stages for two branches, and the
 * table that holds such rows from C_ActivityScore. The row's id is m_ID, and the table adds no
 * index or lookup to what IQueryTable gives it.
 */
#pragma once
// Score checks of the plot event.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "client/tables/IQueryTable.h"

class ActivityScoreQueryRow : public IQueryData {
public:
    static constexpr std::string_view TypeName = "ActivityScoreQueryRow";

    int32_t m_ID = 0;
    int32_t m_PersonalScoreLimit = 0;
    int32_t m_PartnerScoreLimit = 0;
    int32_t m_PersonalStageBranchA = 0;
    int32_t m_PartnerStageBranchA = 0;
    int32_t m_PersonalStageBranchB = 0;
    int32_t m_PartnerStageBranchB = 0;

    int32_t ID() const override { return m_ID; }
    static QueryFields Fields();
};

class ActivityScoreQueryTable : public IQueryTable<ActivityScoreQueryRow> {
public:
    static constexpr std::string_view TypeName = "ActivityScoreQueryTable";
    ActivityScoreQueryTable() : IQueryTable(TypeName) {}
    static std::string GetTableAssetName() { return "C_ActivityScore"; }
    std::string_view GetTableName() const override { return "活動數值表"; }
};
