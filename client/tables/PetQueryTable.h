/*
 * Declares the pet row and its table. A row joins a pet's class and exterior with the icons for
 * its states and the texts and background of its outing. The table adds no lookup of its own, so
 * rows are reached through what the base class offers, keyed by ID().
 */
#pragma once
// The pets.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "client/tables/IQueryTable.h"

// Pet classes.
enum class EPetClass : int32_t {
    ePC_None = 0,
    ePC_Cat = 1,
    ePC_Dog = 2,
};

class PetQueryRow : public IQueryData {
public:
    static constexpr std::string_view TypeName = "PetQueryRow";

    int32_t m_Id = 0;
    EPetClass m_PetClass{};
    // A number, as are the outing title and content below, while icons and the background are
    // strings.
    int32_t m_Name = 0;
    int32_t m_Exterior = 0;
    std::string m_Icon;
    std::string m_HungryIcon;
    std::string m_IdleIcon;
    std::string m_OutDoorIcon;
    std::string m_ShadowIcon;
    int32_t m_OutDoorTitle = 0;
    int32_t m_OutDoorContent = 0;
    std::string m_OutDoorBackground;
    std::string m_InnerRewardIcon;

    int32_t ID() const override { return m_Id; }
    static QueryFields Fields();
};

class PetQueryTable : public IQueryTable<PetQueryRow> {
public:
    static constexpr std::string_view TypeName = "PetQueryTable";
    PetQueryTable() : IQueryTable(TypeName) {}
    static std::string GetTableAssetName() { return "C_Pet"; }
    std::string_view GetTableName() const override { return "寵物表"; }
};
