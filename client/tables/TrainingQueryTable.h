/*
 * Couples the row of training numbers, found by m_ID, with the table class that names its asset
 * and its display name.
 */
#pragma once
// Training costs of a card; row 1 serves every card without a row of its own.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "client/tables/IQueryTable.h"

class TrainingQueryRow : public IQueryData {
public:
    static constexpr std::string_view TypeName = "TrainingQueryRow";

    int32_t m_ID = 0;
    // Every number starts at 0, so a row that has not been filled costs nothing and drops nothing.
    // A new column also needs an entry in Fields().
    int32_t m_Training1Cost = 0;
    int32_t m_Training2Cost = 0;
    int32_t m_Training3Cost = 0;
    int32_t m_Training2Extra = 0;
    int32_t m_Training3Extra = 0;
    int32_t m_Drop = 0;
    int32_t m_StarUpDrop = 0;
    int32_t m_EvolveDrop = 0;

    int32_t ID() const override { return m_ID; }
    static QueryFields Fields();
};

class TrainingQueryTable : public IQueryTable<TrainingQueryRow> {
public:
    static constexpr std::string_view TypeName = "TrainingQueryTable";
    TrainingQueryTable() : IQueryTable(TypeName) {}
    static std::string GetTableAssetName() { return "C_Training"; }
    std::string_view GetTableName() const override { return "培訓表"; }
};
