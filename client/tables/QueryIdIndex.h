#pragma once
// A table's id index: row ids to stored rows in one open-addressed array, so
// building it costs no allocation per row and a lookup touches one cache line.
// The lowest 32-bit value marks an empty slot; the index build refuses that id,
// and looking it up finds nothing.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

template <class V>
class QueryIdIndex {
public:
    struct Slot {
        int32_t first = kEmpty;
        V second{};
    };
    using const_iterator = const Slot*;
    static constexpr int32_t kEmpty = std::numeric_limits<int32_t>::min();

    const_iterator end() const { return nullptr; }
    size_t size() const { return m_Count; }
    bool empty() const { return m_Count == 0; }

    void reserve(size_t count) {
        size_t want = 16;
        while (want < count + count / 2 + 1) want <<= 1;  // at most two thirds full
        if (want > m_Slots.size()) Rehash(want);
    }

    const_iterator find(int32_t key) const {
        if (key == kEmpty || m_Slots.empty()) return end();
        for (size_t i = Home(key);; i = (i + 1) & m_Mask) {
            const Slot& s = m_Slots[i];
            if (s.first == key) return &s;
            if (s.first == kEmpty) return end();
        }
    }

    // Adds key → value unless the key is there; the slot and whether it was added.
    // The empty marker is never stored.
    std::pair<const_iterator, bool> try_emplace(int32_t key, V value) {
        if (key == kEmpty) return {end(), false};
        if ((m_Count + 1) * 3 > m_Slots.size() * 2) Rehash(m_Slots.empty() ? 16 : m_Slots.size() * 2);
        for (size_t i = Home(key);; i = (i + 1) & m_Mask) {
            Slot& s = m_Slots[i];
            if (s.first == key) return {&s, false};
            if (s.first == kEmpty) {
                s.first = key;
                s.second = std::move(value);
                ++m_Count;
                return {&s, true};
            }
        }
    }

private:
    size_t Home(int32_t key) const {
        // Fibonacci hashing spreads runs of consecutive ids over the table.
        return static_cast<size_t>((static_cast<uint64_t>(static_cast<uint32_t>(key)) * 0x9E3779B97F4A7C15ull) >> m_Shift) &
               m_Mask;
    }
    void Rehash(size_t slots) {
        std::vector<Slot> old = std::move(m_Slots);
        m_Slots.assign(slots, Slot{});
        m_Mask = slots - 1;
        m_Shift = 64 - std::countr_zero(slots);
        m_Count = 0;
        for (Slot& s : old)
            if (s.first != kEmpty) try_emplace(s.first, std::move(s.second));
    }

    std::vector<Slot> m_Slots;
    size_t m_Mask = 0;
    int m_Shift = 64;
    size_t m_Count = 0;
};
