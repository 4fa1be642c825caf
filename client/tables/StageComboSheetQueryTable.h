#pragma once
// Notes of the rhythm sheets, played in table order.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "client/tables/IQueryTable.h"

class StageComboSheetQueryRow : public IQueryData {
public:
    static constexpr std::string_view TypeName = "StageComboSheetQueryRow";

    int32_t m_Id = 0;
    int32_t m_SheetGroupId = 0;
    std::string m_Icon;
    int32_t m_Score = 0;
    int32_t m_Speed = 0;

    int32_t ID() const override { return m_Id; }
    static QueryFields Fields();
};

class StageComboSheetQueryTable : public IQueryTable<StageComboSheetQueryRow> {
public:
    static constexpr std::string_view TypeName = "StageComboSheetQueryTable";
    StageComboSheetQueryTable() : IQueryTable(TypeName) {}
    static std::string GetTableAssetName() { return "C_StageComboSheet"; }
    std::string_view GetTableName() const override { return "單擊節奏表演表"; }

    // The id index, then the notes by sheet; the sheets are built only when
    // the id index build succeeded.
    bool RuntimeInitQueryTable() override;

    // The notes of a sheet in table order, or nothing.
    const std::vector<const StageComboSheetQueryRow*>* GetStageComboSheetBySheetGroup(int32_t sheetGroup) const;

private:
    std::unordered_map<int32_t, std::vector<const StageComboSheetQueryRow*>> m_SheetGroup;
};
