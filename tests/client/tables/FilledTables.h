#pragma once
// Test helpers for the tables' own indexes: the registry filled from the packed
// sample tables, and the ids of the row lists the lookups hand out.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tests/client/tables/TableSheets.h"

namespace tabletest {

// The registry filled from the packed "dbs" bundle, without a logged fault.
class FilledTablesTest : public PackedTablesTest {
protected:
    void SetUp() override {
        PackedTablesTest::SetUp();
        Fill();
        ASSERT_TRUE(m_Filled);
        ASSERT_TRUE(m_Log->errors().empty()) << m_Log->errors().front();
    }
};

template <class Row>
std::vector<int32_t> Ids(const std::vector<const Row*>& rows) {
    std::vector<int32_t> ids;
    for (const Row* row : rows) ids.push_back(row->ID());
    return ids;
}

// A list that must be there.
template <class Row>
std::vector<int32_t> Ids(const std::vector<const Row*>* rows) {
    EXPECT_NE(rows, nullptr);
    return rows ? Ids(*rows) : std::vector<int32_t>{};
}
template <class Row>
std::vector<int32_t> Ids(const std::optional<std::vector<const Row*>>& rows) {
    EXPECT_TRUE(rows.has_value());
    return rows ? Ids(*rows) : std::vector<int32_t>{};
}

// The id of a row that may be missing (0 for none).
template <class Row>
int32_t IdOf(const Row* row) {
    return row ? row->ID() : 0;
}

// A table of test rows imported from sheet text and indexed.
template <class Table>
struct Sheet {
    explicit Sheet(const std::string& text) { built = (table.ImportSheet(text, "test.tsv"), table.BuildOnce()); }
    Table table;
    bool built = false;
};

}  // namespace tabletest
