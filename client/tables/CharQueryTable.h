#pragma once
// Every character who speaks or is shown.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "client/tables/IQueryTable.h"
#include "client/tables/TableEnums.h"
#include "engine/core/OrderedMap.h"

class ZyCharQueryRow : public IQueryData {
public:
    static constexpr std::string_view TypeName = "ZyCharQueryRow";

    int32_t m_Id = 0;
    ECharType m_Type{};
    int32_t m_Num = 0;
    std::string m_Name;
    std::string m_Icon;

    int32_t ID() const override { return m_Id; }
    static QueryFields Fields();
};

class CharQueryTable : public IQueryTable<ZyCharQueryRow> {
public:
    static constexpr std::string_view TypeName = "CharQueryTable";
    CharQueryTable() : IQueryTable(TypeName) {}
    static std::string GetTableAssetName() { return "C_ZyChar"; }
    std::string_view GetTableName() const override { return "Zy角色表"; }

    // Number -> row of one character kind.
    using Members = engine::OrderedMap<int32_t, const ZyCharQueryRow*>;

    // The id index, then the indexes by (kind, number) and by number alone, built
    // even when the id index build fails (its result is passed on). Numbers are
    // unique over the table: a repeat keeps the first row and is logged.
    bool RuntimeInitQueryTable() override;

    // A kind's characters by number, or nothing.
    const Members* GetDataByGroup(ECharType type) const;
    // The character of a kind and number, or nothing.
    const ZyCharQueryRow* GetDataByGroupID(ECharType type, int32_t num) const;
    // The character with this number in any kind, or nothing.
    const ZyCharQueryRow* GetDataByTypeNumber(int32_t num) const;

private:
    engine::OrderedMap<ECharType, Members> m_GroupMapping;
    std::unordered_map<int32_t, const ZyCharQueryRow*> m_TypeNumberMap;
};
