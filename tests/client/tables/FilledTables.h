#pragma once
// Test helpers for the tables' own indexes: the registry filled from the packed
// sample tables, and the ids and keys of the row lists and maps the lookups hand out.
// The one place these are defined: the folder is one binary, and two definitions of
// one name would be merged by the linker, one body silently winning.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tests/client/tables/TableSheets.h"

namespace tabletest {

// The registry filled from the packed "dbs" bundle; the fill logged no error or warning.
class FilledTablesTest : public PackedTablesTest {
protected:
    void SetUp() override {
        PackedTablesTest::SetUp();
        Fill();
        ASSERT_TRUE(m_Filled);
        ASSERT_TRUE(m_Log->errors().empty()) << m_Log->errors().front();
        ASSERT_TRUE(m_Log->warnings().empty()) << m_Log->warnings().front();
    }
};

// The ids of the rows of a list, in its order (-1 for a null entry).
template <class Row>
std::vector<int32_t> Ids(const std::vector<const Row*>& rows) {
    std::vector<int32_t> ids;
    for (const Row* row : rows) ids.push_back(row ? row->ID() : -1);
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

// The ids of the rows of a keyed index (an ordered map of rows), in its order.
template <class Map>
std::vector<int32_t> MapIds(const Map* map) {
    std::vector<int32_t> ids;
    if (map)
        for (const auto& entry : *map) ids.push_back(entry.second->ID());
    return ids;
}

// The keys of an ordered map, in its order.
template <class Key, class Map>
std::vector<Key> Keys(const Map* map) {
    std::vector<Key> keys;
    if (map)
        for (const auto& entry : *map) keys.push_back(entry.first);
    return keys;
}

// A table of test rows imported from sheet text and indexed.
template <class Table>
struct Sheet {
    explicit Sheet(const std::string& text) { built = (table.ImportSheet(text, "test.tsv"), table.BuildOnce()); }
    Table table;
    bool built = false;
};

}  // namespace tabletest
