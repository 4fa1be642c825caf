#pragma once
// Integer values under a key made of five small keys:
// k1 × 100000000 + k2 × 1000000 + k3 × 10000 + k4 × 100 + k5, each part read as
// a 16-bit unsigned number and the sum wrapping at 32 bits.
#include <cstdint>
#include <vector>

#include "engine/core/OrderedMap.h"

class HashTableQuery {
public:
    static int32_t CombineToUniKey(int32_t k1, int32_t k2, int32_t k3, int32_t k4, int32_t k5);

    void SetData(int32_t value, int32_t k1, int32_t k2, int32_t k3, int32_t k4, int32_t k5);
    // The value, or 0 when absent.
    int32_t GetData(int32_t k1, int32_t k2, int32_t k3, int32_t k4, int32_t k5) const;
    int32_t GetDataByUniKey(int32_t key) const;
    bool ContinsKey(int32_t k1, int32_t k2, int32_t k3, int32_t k4, int32_t k5) const;
    void RemoveData(int32_t k1, int32_t k2, int32_t k3, int32_t k4, int32_t k5);
    void Clear() { m_Table.Clear(); }
    // The keys in the order they were first set.
    std::vector<int32_t> GetKeys() const;
    // Adds (plus) or subtracts every nonzero value of the other table to the
    // value under the same key here; an absent key counts as 0.
    void SetTableValue(const HashTableQuery& other, bool plus);
    // True, logging "Hash Query Value Need < 100", when the value read as a
    // 16-bit unsigned number is 100 or more.
    static bool ValueIsInVaild(int32_t value);

private:
    engine::OrderedMap<int32_t, int32_t> m_Table;
};

// Names, for one value of an option field of a state-machine action, the
// fields an authoring tool shows with it. The client never reads it.
struct CompoundAttribute {
    int32_t enumIndex = 0;
    std::vector<const char*> fieldNames;  // such as "objectParameter", "intParameter"
};
