/*
 * Declares the rhythm stage row and its table, which adds no index or lookup of its own and relies
 * on what IQueryTable offers, keyed by the row's id.
 */
#pragma once
// Stage rows of the single-tap rhythm game.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "client/tables/IQueryTable.h"

class StageComboQueryRow : public IQueryData {
public:
    static constexpr std::string_view TypeName = "StageComboQueryRow";

    int32_t m_Id = 0;
    // StageComboSheetQueryTable groups its notes by a column of the same name.
    int32_t m_SheetGroupId = 0;
    int32_t m_Time = 0;
    int32_t m_Speed = 0;
    int32_t m_MaxSpeed = 0;
    int32_t m_MaxScore = 0;

    int32_t ID() const override { return m_Id; }
    static QueryFields Fields();
};

class StageComboQueryTable : public IQueryTable<StageComboQueryRow> {
public:
    static constexpr std::string_view TypeName = "StageComboQueryTable";
    StageComboQueryTable() : IQueryTable(TypeName) {}
    static std::string GetTableAssetName() { return "C_StageCombo"; }
    std::string_view GetTableName() const override { return "單擊節奏關卡表"; }
};
