#pragma once
// Test helpers for the tables' indexes: the ids of an index list, and a fixture
// over the registry filled from the packed sample tables.
#include <cstdint>
#include <vector>

#include "tests/client/tables/TableSheets.h"

namespace tabletest {

// The ids of the rows of an index list, in its order; empty for nothing.
template <class Row>
std::vector<int32_t> Ids(const std::vector<const Row*>* rows) {
    std::vector<int32_t> ids;
    if (rows)
        for (const Row* row : *rows) ids.push_back(row ? row->ID() : -1);
    return ids;
}
template <class Row>
std::vector<int32_t> Ids(const std::vector<const Row*>& rows) {
    return Ids(&rows);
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

// The registry filled from the packed sample tables; the fill logged nothing.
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

}  // namespace tabletest
