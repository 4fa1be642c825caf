/*
 * Declares the accessory row, which ties an id to a file name and a slot, and the table that holds
 * such rows. The table only supplies names to the base class and adds no index by slot.
 */
#pragma once
// Pet accessories.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "client/tables/IQueryTable.h"

// Where a pet accessory goes.
enum class EEquipSlot : int32_t {
    eES_None = 0,
    eES_Head = 1,
    eES_Ear = 2,
    eES_Neck = 3,
};

class PetEquipQueryRow : public IQueryData {
public:
    static constexpr std::string_view TypeName = "PetEquipQueryRow";

    int32_t m_Id = 0;
    std::string m_FileName;
    // Empty braces give 0, which is eES_None.
    EEquipSlot m_EquipSlot{};

    int32_t ID() const override { return m_Id; }
    static QueryFields Fields();
};

class PetEquipQueryTable : public IQueryTable<PetEquipQueryRow> {
public:
    static constexpr std::string_view TypeName = "PetEquipQueryTable";
    PetEquipQueryTable() : IQueryTable(TypeName) {}
    static std::string GetTableAssetName() { return "C_PetEquip"; }
    std::string_view GetTableName() const override { return "飾品檔名表"; }
};
