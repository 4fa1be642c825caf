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
#include <cstddef>
#include <functional>
#include <type_traits>
#include <unordered_map>

template <class Key, class Hash = std::hash<Key>>
class ListIndex {
public:
    // The first entry of the list whose key is `key`, or null.
    template <class List, class KeyOf>
    auto* Find(List& list, const Key& key, KeyOf keyOf) const {
        using Entry = std::remove_reference_t<decltype(list[0])>;
        if (m_Indexed > list.size()) Clear();
        for (int pass = 0; pass < 2; ++pass) {
            for (; m_Indexed < list.size(); ++m_Indexed) m_Places.try_emplace(keyOf(list[m_Indexed]), m_Indexed);
            auto it = m_Places.find(key);
            if (it == m_Places.end()) return static_cast<Entry*>(nullptr);
            Entry& entry = list[it->second];
            if (keyOf(entry) == key) return &entry;
            Clear();
        }
        return static_cast<Entry*>(nullptr);
    }
    void Clear() const {
        m_Places.clear();
        m_Indexed = 0;
    }

private:
    mutable std::unordered_map<Key, size_t, Hash> m_Places;
    mutable size_t m_Indexed = 0;
};
