#pragma once
// Names and colours of the base attributes, abilities and personality traits.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "client/tables/IQueryTable.h"
#include "engine/core/Math.h"
#include "engine/core/OrderedMap.h"

// Which vocabulary an attribute-name row belongs to.
enum class EAllAttrType : int32_t {
    eAA_None = 0,
    eAA_BaseAttrDataType = 1,
    eAA_AbilityType = 2,
    eAA_PersonalityType = 3,
};

class AllAttrQueryRow : public IQueryData {
public:
    static constexpr std::string_view TypeName = "AllAttrQueryRow";

    int32_t m_Id = 0;
    EAllAttrType m_Type{};
    int32_t m_Num = 0;
    std::string m_Name;
    std::string m_Color;

    int32_t ID() const override { return m_Id; }
    static QueryFields Fields();
};

class AllAttrQueryTable : public IQueryTable<AllAttrQueryRow> {
public:
    static constexpr std::string_view TypeName = "AllAttrQueryTable";
    AllAttrQueryTable() : IQueryTable(TypeName) {}
    static std::string GetTableAssetName() { return "C_ZyAllAttr"; }
    std::string_view GetTableName() const override { return "Zy屬性統整表"; }

    // The id index, then the index by (vocabulary, member), built even when the
    // id index build fails (its result is passed on). A repeated pair keeps its
    // first row and is logged.
    bool RuntimeInitQueryTable() override;

    // The member's display name; empty for an absent pair.
    const std::string& GetAttrTxtByTypeID(EAllAttrType type, int32_t num) const;
    // The member's colour: white for an absent pair, opaque black for an empty
    // colour text, otherwise the text read as an HTML colour ("#" + RGB, RRGGBB,
    // RGBA or RRGGBBAA in hexadecimal), transparent black when it does not read.
    engine::Color GetAttrColorByTypeID(EAllAttrType type, int32_t num) const;

    // Vocabulary -> member -> row.
    engine::OrderedMap<EAllAttrType, engine::OrderedMap<int32_t, const AllAttrQueryRow*>> m_GroupMapping;

private:
    const AllAttrQueryRow* Find(EAllAttrType type, int32_t num) const;
};
