#pragma once
// A dictionary of dictionaries: the first key picks an inner dictionary, the
// second a value in it. Values of record or list type are shared: the getters
// hand out the stored object, which callers change in place.
//
//   PairDictionary<int32_t, int32_t, std::vector<int32_t>> gets;
//   gets.GetOrNewValue(eventId, group).push_back(7);   // stored at once
//   if (const auto* list = gets.TryGetValue(eventId, group)) ...
//
// No operation logs or fails on a missing key. The container's own removal
// never leaves an empty inner dictionary behind (UpdateOrNewDict may install
// one). References handed out stay valid until that value or its inner
// dictionary is removed: values and inner dictionaries are node-stored.
// Main thread only.
#include <cstddef>
#include <functional>
#include <unordered_map>
#include <utility>

template <class TKEY1, class TKEY2, class TVALUE, class Hash1 = std::hash<TKEY1>, class Hash2 = std::hash<TKEY2>>
class PairDictionary {
public:
    using InnerDict = std::unordered_map<TKEY2, TVALUE, Hash2>;
    using OuterDict = std::unordered_map<TKEY1, InnerDict, Hash1>;

    // The number of values over every inner dictionary, counted at each call.
    int Count() const {
        size_t n = 0;
        for (const auto& entry : m_PairDictionary) n += entry.second.size();
        return static_cast<int>(n);
    }

    // Each outer key once with its inner dictionary; no order is promised.
    auto begin() const { return m_PairDictionary.begin(); }
    auto end() const { return m_PairDictionary.end(); }
    auto begin() { return m_PairDictionary.begin(); }
    auto end() { return m_PairDictionary.end(); }
    const OuterDict& GetEnumerator() const { return m_PairDictionary; }

    bool ContainsKey1(const TKEY1& _key1) const { return m_PairDictionary.contains(_key1); }
    bool ContainsKeys(const TKEY1& _key1, const TKEY2& _key2) const { return TryGetValue(_key1, _key2) != nullptr; }

    // The stored inner dictionary itself, or nothing.
    const InnerDict* TryGetDict(const TKEY1& _key1) const {
        auto it = m_PairDictionary.find(_key1);
        return it == m_PairDictionary.end() ? nullptr : &it->second;
    }
    InnerDict* TryGetDict(const TKEY1& _key1) {
        auto it = m_PairDictionary.find(_key1);
        return it == m_PairDictionary.end() ? nullptr : &it->second;
    }

    // The stored value, or nothing when either key is missing (and no change).
    const TVALUE* TryGetValue(const TKEY1& _key1, const TKEY2& _key2) const {
        const InnerDict* inner = TryGetDict(_key1);
        if (!inner) return nullptr;
        auto it = inner->find(_key2);
        return it == inner->end() ? nullptr : &it->second;
    }
    TVALUE* TryGetValue(const TKEY1& _key1, const TKEY2& _key2) {
        return const_cast<TVALUE*>(std::as_const(*this).TryGetValue(_key1, _key2));
    }
    // The out form: true with a copy of the stored value; false with the default value.
    bool TryGetValue(const TKEY1& _key1, const TKEY2& _key2, TVALUE& value) const {
        if (const TVALUE* v = TryGetValue(_key1, _key2)) {
            value = *v;
            return true;
        }
        value = TVALUE{};
        return false;
    }
    // The stored value or, for a missing key, the default (0, or an empty record).
    TVALUE GetValueOrDefault(const TKEY1& _key1, const TKEY2& _key2) const {
        const TVALUE* v = TryGetValue(_key1, _key2);
        return v ? *v : TVALUE{};
    }

    // The stored value; missing keys get an empty inner dictionary and a new
    // default value first.
    TVALUE& GetOrNewValue(const TKEY1& _key1, const TKEY2& _key2) { return m_PairDictionary[_key1][_key2]; }

    // Sets or adds the value under both keys.
    void UpdateOrNewValue(const TKEY1& _key1, const TKEY2& _key2, TVALUE value) {
        m_PairDictionary[_key1].insert_or_assign(_key2, std::move(value));
    }
    // Stores the inner dictionary under the outer key, replacing any there.
    void UpdateOrNewDict(const TKEY1& _key1, InnerDict _dict) {
        m_PairDictionary.insert_or_assign(_key1, std::move(_dict));
    }

    // Removes one value; an outer key left without values goes too. False when absent.
    bool RemoveValue(const TKEY1& _key1, const TKEY2& _key2) {
        auto it = m_PairDictionary.find(_key1);
        if (it == m_PairDictionary.end() || it->second.erase(_key2) == 0) return false;
        if (it->second.empty()) m_PairDictionary.erase(it);
        return true;
    }
    void RemoveDict(const TKEY1& _key1) { m_PairDictionary.erase(_key1); }
    void Clear() { m_PairDictionary.clear(); }

private:
    OuterDict m_PairDictionary;
};
