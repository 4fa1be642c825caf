/*
 * Pairs a row type of id, title and text with the table type that QueryDB fetches and publishes
 * through Push().
 */
#pragma once
// Titles and texts of the local push notifications, by push kind.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "client/tables/IQueryTable.h"

class PushQueryRow : public IQueryData {
public:
    static constexpr std::string_view TypeName = "PushQueryRow";

    int32_t m_Id = 0;
    std::string m_Title;
    std::string m_Content;

    int32_t ID() const override { return m_Id; }
    static QueryFields Fields();
};

class PushQueryTable : public IQueryTable<PushQueryRow> {
public:
    // QueryDB hands this name to its fetcher, so it must match the class name the loader knows.
    static constexpr std::string_view TypeName = "PushQueryTable";
    PushQueryTable() : IQueryTable(TypeName) {}
    static std::string GetTableAssetName() { return "C_Push"; }
    std::string_view GetTableName() const override { return "推播訊息表"; }
};
