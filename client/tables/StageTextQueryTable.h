/*
 * Declares a table of plain texts, each row pairing an id with one string. The table defines no
 * index beyond the base class's, so a text is reached by id, and nothing in the row tells what
 * kind of text it is.
 */
#pragma once
// Chapter names, stage names and stage descriptions.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "client/tables/IQueryTable.h"

class ZyStageTextQueryRow : public IQueryData {
public:
    static constexpr std::string_view TypeName = "ZyStageTextQueryRow";

    int32_t m_Id = 0;
    std::string m_Content;

    int32_t ID() const override { return m_Id; }
    static QueryFields Fields();
};

class StageTextQueryTable : public IQueryTable<ZyStageTextQueryRow> {
public:
    static constexpr std::string_view TypeName = "StageTextQueryTable";
    StageTextQueryTable() : IQueryTable(TypeName) {}
    static std::string GetTableAssetName() { return "C_ZyStageText"; }
    std::string_view GetTableName() const override { return "Zy關卡文字表"; }
};
