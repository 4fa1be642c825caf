/*
 * Packs five small keys into one 32-bit key and stores integers under it; setting, reading and
 * removing by parts share the same packing, so they agree on the key.
 */
#include "client/common/HashTableQuery.h"

#include "engine/core/Log.h"

namespace {
uint32_t Part(int32_t k) { return static_cast<uint16_t>(k); }
int32_t Wrap(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v)); }
}  // namespace

int32_t HashTableQuery::CombineToUniKey(int32_t k1, int32_t k2, int32_t k3, int32_t k4, int32_t k5) {
    // Parts 1, 2, 3, 4, 5 give 102030405. The last four must stay below 100 to keep keys apart: k5
    // = 100 gives the same key as k4 = 1.
    const uint32_t key = Part(k1) * 100000000u + Part(k2) * 1000000u + Part(k3) * 10000u + Part(k4) * 100u + Part(k5);
    return static_cast<int32_t>(key);
}

void HashTableQuery::SetData(int32_t value, int32_t k1, int32_t k2, int32_t k3, int32_t k4, int32_t k5) {
    m_Table.Set(CombineToUniKey(k1, k2, k3, k4, k5), value);
}

int32_t HashTableQuery::GetData(int32_t k1, int32_t k2, int32_t k3, int32_t k4, int32_t k5) const {
    return GetDataByUniKey(CombineToUniKey(k1, k2, k3, k4, k5));
}

int32_t HashTableQuery::GetDataByUniKey(int32_t key) const {
    const int32_t* v = m_Table.Find(key);
    return v ? *v : 0;
}

bool HashTableQuery::ContinsKey(int32_t k1, int32_t k2, int32_t k3, int32_t k4, int32_t k5) const {
    return m_Table.Contains(CombineToUniKey(k1, k2, k3, k4, k5));
}

void HashTableQuery::RemoveData(int32_t k1, int32_t k2, int32_t k3, int32_t k4, int32_t k5) {
    m_Table.Remove(CombineToUniKey(k1, k2, k3, k4, k5));
}

std::vector<int32_t> HashTableQuery::GetKeys() const {
    std::vector<int32_t> keys;
    keys.reserve(m_Table.size());
    for (const auto& [key, value] : m_Table) keys.push_back(key);
    return keys;
}

void HashTableQuery::SetTableValue(const HashTableQuery& other, bool plus) {
    if (&other == this) {
        const HashTableQuery copy = other;  // the walk below changes this table
        SetTableValue(copy, plus);
        return;
    }
    for (const auto& [key, value] : other.m_Table) {
        // Skipping zeros keeps the merge from adding keys that hold nothing.
        if (value == 0) continue;
        int32_t& here = m_Table[key];
        // Computed in 64 bits because signed 32-bit overflow is undefined; 2147483647 plus 1 wraps
        // to -2147483648.
        here = Wrap(plus ? int64_t{here} + value : int64_t{here} - value);
    }
}

bool HashTableQuery::ValueIsInVaild(int32_t value) {
    // -1 reads as 65535 and is reported, while 65537 reads as 1 and passes.
    if (static_cast<uint16_t>(value) < 100) return false;
    engine::Debug::LogWarning("Hash Query Value Need < 100");
    return true;
}
