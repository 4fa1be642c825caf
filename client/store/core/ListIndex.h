#pragma once
// Where each key's first entry is in a list that its store keeps open to the screens
// and tests (they change entries in place, push at the end, empty it), so a message
// of many records looks each one up once instead of scanning the list:
//
//   mutable ListIndex<int32_t> m_Index;
//   const Row* row = m_Index.Find(m_List, id, [](const Row& r) { return r.m_Id; });
//
// Entries pushed since the last lookup are indexed at the next one; a list found
// shorter than what was indexed, or an indexed place now holding another key, is
// indexed again from the start. A key an entry had is never changed in place.
//
// The places live in one open-addressed array (linear probing, at most half full):
// a lookup touches one cache line, not a bucket and a node, and the usual pattern of
// a long message (a key not found, appended, indexed at the next lookup) finds the
// slot its failed lookup just read still in the cache.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <vector>

template <class Key, class Hash = std::hash<Key>>
class ListIndex {
public:
    // The first entry of the list whose key is `key`, or null.
    template <class List, class KeyOf>
    auto* Find(List& list, const Key& key, KeyOf keyOf) const {
        using Entry = std::remove_reference_t<decltype(list[0])>;
        if (m_Indexed > list.size()) Clear();
        for (int pass = 0; pass < 2; ++pass) {
            for (; m_Indexed < list.size(); ++m_Indexed) Add(keyOf(list[m_Indexed]), m_Indexed);
            const size_t place = Lookup(key);
            if (place == kNone) return static_cast<Entry*>(nullptr);
            Entry& entry = list[place];
            if (keyOf(entry) == key) return &entry;
            Clear();
        }
        return static_cast<Entry*>(nullptr);
    }
    void Clear() const {
        m_Slots.clear();
        m_Count = 0;
        m_Indexed = 0;
    }

private:
    static constexpr size_t kNone = static_cast<size_t>(-1);
    struct Slot {
        Key key{};
        size_t place = kNone;  // kNone: free
    };

    // Keys whose hashes differ only in their last two bits (ids counting up, as a server
    // sends them) share a run of four slots, one cache line; the runs themselves are
    // scattered by the mixed rest of the hash.
    size_t Home(const Key& key) const {
        const uint64_t h = static_cast<uint64_t>(Hash{}(key));
        const uint64_t run = ((h >> 2) * 0x9E3779B97F4A7C15ull) >> (66 - std::countr_zero(m_Slots.size()));
        return static_cast<size_t>(run << 2 | (h & 3));
    }
    size_t Lookup(const Key& key) const {
        if (m_Slots.empty()) return kNone;
        const size_t mask = m_Slots.size() - 1;
        for (size_t i = Home(key);; i = (i + 1) & mask) {
            const Slot& s = m_Slots[i];
            if (s.place == kNone) return kNone;
            if (s.key == key) return s.place;
        }
    }
    // The key's first place: a key indexed already keeps the place it has.
    void Add(const Key& key, size_t place) const {
        if ((m_Count + 1) * 2 > m_Slots.size()) Grow();
        const size_t mask = m_Slots.size() - 1;
        for (size_t i = Home(key);; i = (i + 1) & mask) {
            Slot& s = m_Slots[i];
            if (s.place == kNone) {
                s.key = key;
                s.place = place;
                ++m_Count;
                return;
            }
            if (s.key == key) return;
        }
    }
    void Grow() const {
        std::vector<Slot> old = std::move(m_Slots);
        m_Slots.assign(old.empty() ? 32 : old.size() * 2, Slot{});
        m_Count = 0;
        const size_t mask = m_Slots.size() - 1;
        for (const Slot& o : old) {
            if (o.place == kNone) continue;
            size_t i = Home(o.key);
            while (m_Slots[i].place != kNone) i = (i + 1) & mask;
            m_Slots[i] = o;
            ++m_Count;
        }
    }

    mutable std::vector<Slot> m_Slots;  // a power of two in size, or empty
    mutable size_t m_Count = 0;
    mutable size_t m_Indexed = 0;
};
