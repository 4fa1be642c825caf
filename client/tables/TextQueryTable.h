/*
 * Pairs a row type, which answers ID() with its m_Id column, with the table class that supplies
 * the asset name and the table name.
 */
#pragma once
// Every text the player reads, by id (ETextIndex), with "{0}" placeholders.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "client/tables/IQueryTable.h"

class TextQueryRow : public IQueryData {
public:
    static constexpr std::string_view TypeName = "TextQueryRow";

    int32_t m_Id = 0;
    std::string m_txt;

    int32_t ID() const override { return m_Id; }
    // Lists m_Id and m_txt; a column added above needs its own entry there.
    static QueryFields Fields();
};

class TextQueryTable : public IQueryTable<TextQueryRow> {
public:
    static constexpr std::string_view TypeName = "TextQueryTable";
    TextQueryTable() : IQueryTable(TypeName) {}
    static std::string GetTableAssetName() { return "C_ZyText"; }
    std::string_view GetTableName() const override { return "Zy訊息表"; }
};
