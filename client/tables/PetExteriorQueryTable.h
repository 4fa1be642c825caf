#pragma once
// Pet skins.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "client/tables/IQueryTable.h"

// Pet exterior classes.
enum class EExteriorClass : int32_t {
    eEC_None = 0,
    eEC_Begin = 1,
    eEC_Cat = 1,
    eEC_Max = 2,
};

// Pet exterior sub-classes.
enum class EExteriorSubClass : int32_t {
    eESC_None = 0,
};

class PetExteriorQueryRow : public IQueryData {
public:
    static constexpr std::string_view TypeName = "PetExteriorQueryRow";

    int32_t m_Id = 0;
    std::string m_Name;
    std::string m_Icon;
    EExteriorClass m_Class{};
    EExteriorSubClass m_SubClass{};
    int32_t m_Sort = 0;
    std::string m_SpineName;
    std::string m_ExteriorName;
    int32_t m_InfoID = 0;
    std::string m_GetWay;
    int32_t m_GetWayValue = 0;
    int32_t m_Show = 0;

    int32_t ID() const override { return m_Id; }
    static QueryFields Fields();
};

class PetExteriorQueryTable : public IQueryTable<PetExteriorQueryRow> {
public:
    static constexpr std::string_view TypeName = "PetExteriorQueryTable";
    PetExteriorQueryTable() : IQueryTable(TypeName) {}
    static std::string GetTableAssetName() { return "C_PetExterior"; }
    std::string_view GetTableName() const override { return "寵物外觀表"; }

    // The id index, then the class index; that is built only when the id index
    // build succeeded.
    bool RuntimeInitQueryTable() override;

    using RowList = std::vector<const PetExteriorQueryRow*>;
    // The skins of a class in table order, or nothing.
    const RowList* GetDataByClass(EExteriorClass exteriorClass) const;

private:
    std::unordered_map<EExteriorClass, RowList> m_ClassMap;
};
