/*
 * Defines the new-voice NPC row and its table, which takes its loading and id lookup from the base
 * table and adds only names.
 */
#pragma once
// New-voice NPCs (loaded and indexed; nothing reads them).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "client/tables/IQueryTable.h"

class NewVoiceNPCQueryRow : public IQueryData {
public:
    static constexpr std::string_view TypeName = "NewVoiceNPCQueryRow";

    int32_t m_Id = 0;
    std::string m_Name;
    int32_t m_CharacterLevel = 0;
    int32_t m_CardRarity = 0;
    int32_t m_CardLevel = 0;
    int32_t m_CardStar = 0;
    bool m_IsCardEvolved = false;

    // The id the base table sees for this row comes straight from the m_Id column.
    int32_t ID() const override { return m_Id; }
    static QueryFields Fields();
};

class NewVoiceNPCQueryTable : public IQueryTable<NewVoiceNPCQueryRow> {
public:
    static constexpr std::string_view TypeName = "NewVoiceNPCQueryTable";
    NewVoiceNPCQueryTable() : IQueryTable(TypeName) {}
    // Static, so the asset name can be had without a table object, unlike GetTableName.
    static std::string GetTableAssetName() { return "C_NewVoiceNPC"; }
    std::string_view GetTableName() const override { return "新聲代路人表"; }
};
