/*
 * Describes a currency row and its table, which adds no index of its own, so rows are reached
 * through what IQueryTable offers.
 */
#pragma once
// One row per currency kind (ECurrencyType).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "client/tables/IQueryTable.h"

class CurrencyQueryRow : public IQueryData {
public:
    static constexpr std::string_view TypeName = "CurrencyQueryRow";

    int32_t m_ID = 0;
    // Held as a string despite the ID in its name, so it cannot serve as an int32_t key without
    // conversion.
    std::string m_CurrencyTextID;
    std::string m_CurrencyIcon;
    int32_t m_CurrencyLimit = 0;

    int32_t ID() const override { return m_ID; }
    static QueryFields Fields();
};

class CurrencyQueryTable : public IQueryTable<CurrencyQueryRow> {
public:
    static constexpr std::string_view TypeName = "CurrencyQueryTable";
    CurrencyQueryTable() : IQueryTable(TypeName) {}
    static std::string GetTableAssetName() { return "C_Currency"; }
    std::string_view GetTableName() const override { return "貨幣表"; }
};
