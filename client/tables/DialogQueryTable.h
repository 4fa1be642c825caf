/*
 * Describes a dialogue line and its table, which relies on the id index of IQueryTable and builds
 * no other.
 */
#pragma once
// Dialogue lines of the story scripts.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "client/tables/IQueryTable.h"

class ZyDialogQueryRow : public IQueryData {
public:
    static constexpr std::string_view TypeName = "ZyDialogQueryRow";

    int32_t m_Id = 0;
    std::string m_Content;

    // The id index is keyed by this value, so two lines must have different ids for both to be
    // found by id.
    int32_t ID() const override { return m_Id; }
    static QueryFields Fields();
};

class DialogQueryTable : public IQueryTable<ZyDialogQueryRow> {
public:
    static constexpr std::string_view TypeName = "DialogQueryTable";
    DialogQueryTable() : IQueryTable(TypeName) {}
    static std::string GetTableAssetName() { return "C_ZyDialog"; }
    std::string_view GetTableName() const override { return "Zy對話表"; }
};
