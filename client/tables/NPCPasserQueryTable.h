/*
 * Defines a passer-by row and its table, which adds no index of its own and so relies on the base
 * table's lookups. One column, the designated stages, holds several numbers and goes through
 * ProcessSpecialRowData.
 */
#pragma once
// NPC passers-by offered as stage partners.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "client/tables/IQueryTable.h"

class NPCPasserQueryRow : public IQueryData {
public:
    static constexpr std::string_view TypeName = "NPCPasserQueryRow";
    // Zero-based place of m_DesignateStage in Fields(); a field added or removed before it must
    // change this number too.
    static constexpr int32_t DesinateStageIndex = 9;

    // Marks column 9 as special for this row through the static list that all rows share.
    NPCPasserQueryRow() { m_SpecialProcessRowIndex = kSpecialColumns; }

    int32_t m_Id = 0;
    std::string m_Name;
    int32_t m_Level = 0;
    int32_t m_AvatarId = 0;
    bool m_AvatarEvolve = false;
    int32_t m_MainCardId = 0;
    int32_t m_MainCardLv = 0;
    int32_t m_MainCardStar = 0;
    bool m_MainCardEvolve = false;
    std::vector<int32_t> m_DesignateStage;

    int32_t ID() const override { return m_Id; }
    void ProcessSpecialRowData(QueryCells queryRowStr, int32_t& index) override;
    static QueryFields Fields();

private:
    static constexpr int32_t kSpecialColumns[] = {DesinateStageIndex};
};

class NPCPasserQueryTable : public IQueryTable<NPCPasserQueryRow> {
public:
    static constexpr std::string_view TypeName = "NPCPasserQueryTable";
    NPCPasserQueryTable() : IQueryTable(TypeName) {}
    static std::string GetTableAssetName() { return "C_NPCPasser"; }
    std::string_view GetTableName() const override { return "NPC路人表"; }
};
