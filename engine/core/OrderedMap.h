#pragma once
// A map that walks its entries in insertion order (removal keeps the order of
// the rest; a key inserted again after removal goes to the end).
#include <cstddef>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

template <class K, class V, class Hash = std::hash<K>>
class OrderedMap {
public:
    using value_type = std::pair<K, V>;

    bool Contains(const K& key) const { return m_Index.contains(key); }
    size_t size() const { return m_Items.size(); }
    bool empty() const { return m_Items.empty(); }

    // Inserts or replaces; a replaced entry keeps its place.
    V& Set(const K& key, V value) {
        auto it = m_Index.find(key);
        if (it != m_Index.end()) return m_Items[it->second].second = std::move(value);
        m_Index.emplace(key, m_Items.size());
        m_Items.emplace_back(key, std::move(value));
        return m_Items.back().second;
    }
    // Adds only when missing; false when the key exists.
    bool TryAdd(const K& key, V value) {
        if (Contains(key)) return false;
        Set(key, std::move(value));
        return true;
    }
    V* Find(const K& key) {
        auto it = m_Index.find(key);
        return it == m_Index.end() ? nullptr : &m_Items[it->second].second;
    }
    const V* Find(const K& key) const {
        auto it = m_Index.find(key);
        return it == m_Index.end() ? nullptr : &m_Items[it->second].second;
    }
    V& operator[](const K& key) {
        if (V* v = Find(key)) return *v;
        return Set(key, V{});
    }
    bool Remove(const K& key) {
        auto it = m_Index.find(key);
        if (it == m_Index.end()) return false;
        const size_t pos = it->second;
        m_Index.erase(it);
        m_Items.erase(m_Items.begin() + static_cast<std::ptrdiff_t>(pos));
        for (size_t i = pos; i < m_Items.size(); ++i) m_Index[m_Items[i].first] = i;
        return true;
    }
    void Clear() {
        m_Items.clear();
        m_Index.clear();
    }

    auto begin() { return m_Items.begin(); }
    auto end() { return m_Items.end(); }
    auto begin() const { return m_Items.begin(); }
    auto end() const { return m_Items.end(); }
    const value_type& At(size_t i) const { return m_Items[i]; }

private:
    std::vector<value_type> m_Items;
    std::unordered_map<K, size_t, Hash> m_Index;
};

}  // namespace engine
