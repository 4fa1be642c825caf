#pragma once
// A map that walks its entries in insertion order (removal keeps the order of
// the rest; a key inserted again after removal goes to the end).
//
// Removal leaves an empty slot so the index of every other entry stays valid;
// the slots are packed again once the empty ones outnumber the live ones, so a
// run of removals costs linear time in all. A map of a few slots finds its keys
// by a walk of them and builds its key index only when it grows past them: the
// many small maps (a card's four attributes) cost one allocation, not five.
#include <cstddef>
#include <iterator>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

template <class K, class V, class Hash = std::hash<K>>
class OrderedMap {
public:
    using value_type = std::pair<K, V>;

private:
    using Slot = std::optional<value_type>;

    template <bool IsConst>
    class Iter {
    public:
        using SlotPtr = std::conditional_t<IsConst, const Slot*, Slot*>;
        using iterator_category = std::bidirectional_iterator_tag;
        using value_type = OrderedMap::value_type;
        using difference_type = std::ptrdiff_t;
        using pointer = std::conditional_t<IsConst, const value_type*, value_type*>;
        using reference = std::conditional_t<IsConst, const value_type&, value_type&>;

        Iter() = default;
        Iter(SlotPtr at, SlotPtr first, SlotPtr last) : m_At(at), m_First(first), m_Last(last) { SkipForward(); }
        template <bool C = IsConst, class = std::enable_if_t<C>>
        Iter(const Iter<false>& other) : m_At(other.m_At), m_First(other.m_First), m_Last(other.m_Last) {}

        reference operator*() const { return **m_At; }
        pointer operator->() const { return &**m_At; }
        Iter& operator++() {
            ++m_At;
            SkipForward();
            return *this;
        }
        Iter operator++(int) {
            Iter old = *this;
            ++*this;
            return old;
        }
        Iter& operator--() {
            do --m_At;
            while (m_At != m_First && !m_At->has_value());
            return *this;
        }
        Iter operator--(int) {
            Iter old = *this;
            --*this;
            return old;
        }
        friend bool operator==(const Iter& a, const Iter& b) { return a.m_At == b.m_At; }

    private:
        friend class OrderedMap;
        template <bool>
        friend class Iter;
        void SkipForward() {
            while (m_At != m_Last && !m_At->has_value()) ++m_At;
        }
        SlotPtr m_At = nullptr;
        SlotPtr m_First = nullptr;
        SlotPtr m_Last = nullptr;
    };

public:
    using iterator = Iter<false>;
    using const_iterator = Iter<true>;

    bool Contains(const K& key) const { return Locate(key) != kNone; }
    // Room for `count` entries: a map filled to a known size grows its slots once.
    void reserve(size_t count) { m_Slots.reserve(count); }
    size_t size() const { return m_Live; }
    bool empty() const { return m_Live == 0; }

    // Inserts or replaces; a replaced entry keeps its place.
    V& Set(const K& key, V value) {
        if (const size_t pos = Locate(key); pos != kNone) return m_Slots[pos]->second = std::move(value);
        if (m_Indexed) m_Index.emplace(key, m_Slots.size());
        m_Slots.emplace_back(std::in_place, key, std::move(value));
        ++m_Live;
        if (!m_Indexed && m_Slots.size() > kScanSlots) BuildIndex();
        return m_Slots.back()->second;
    }
    // Adds only when missing; false when the key exists.
    bool TryAdd(const K& key, V value) {
        if (Contains(key)) return false;
        Set(key, std::move(value));
        return true;
    }
    V* Find(const K& key) {
        const size_t pos = Locate(key);
        return pos == kNone ? nullptr : &m_Slots[pos]->second;
    }
    const V* Find(const K& key) const {
        const size_t pos = Locate(key);
        return pos == kNone ? nullptr : &m_Slots[pos]->second;
    }
    V& operator[](const K& key) {
        if (V* v = Find(key)) return *v;
        return Set(key, V{});
    }
    bool Remove(const K& key) {
        const size_t pos = Locate(key);
        if (pos == kNone) return false;
        if (m_Indexed) m_Index.erase(key);
        m_Slots[pos].reset();
        --m_Live;
        if (pos + 1 == m_Slots.size()) {
            while (!m_Slots.empty() && !m_Slots.back().has_value()) m_Slots.pop_back();
        } else if (m_Slots.size() - m_Live > m_Live) {
            Pack();
        }
        return true;
    }
    void Clear() {
        m_Slots.clear();
        m_Index.clear();
        m_Live = 0;
        m_Indexed = false;
    }

    iterator begin() { return {m_Slots.data(), m_Slots.data(), m_Slots.data() + m_Slots.size()}; }
    iterator end() { return {m_Slots.data() + m_Slots.size(), m_Slots.data(), m_Slots.data() + m_Slots.size()}; }
    const_iterator begin() const { return {m_Slots.data(), m_Slots.data(), m_Slots.data() + m_Slots.size()}; }
    const_iterator end() const {
        return {m_Slots.data() + m_Slots.size(), m_Slots.data(), m_Slots.data() + m_Slots.size()};
    }
    // The i-th entry in order; direct while no slot is empty.
    const value_type& At(size_t i) const {
        if (m_Slots.size() == m_Live) return *m_Slots[i];
        for (const Slot& s : m_Slots) {
            if (s.has_value() && i-- == 0) return *s;
        }
        return *m_Slots.at(m_Slots.size());  // out of range: throws
    }

private:
    static constexpr size_t kScanSlots = 8;
    static constexpr size_t kNone = static_cast<size_t>(-1);

    size_t Locate(const K& key) const {
        if (m_Indexed) {
            auto it = m_Index.find(key);
            return it == m_Index.end() ? kNone : it->second;
        }
        for (size_t i = 0; i < m_Slots.size(); ++i)
            if (m_Slots[i].has_value() && m_Slots[i]->first == key) return i;
        return kNone;
    }
    void BuildIndex() {
        m_Index.reserve(m_Slots.size());
        for (size_t i = 0; i < m_Slots.size(); ++i)
            if (m_Slots[i].has_value()) m_Index.emplace(m_Slots[i]->first, i);
        m_Indexed = true;
    }
    void Pack() {
        size_t out = 0;
        for (size_t in = 0; in < m_Slots.size(); ++in) {
            if (!m_Slots[in].has_value()) continue;
            if (in != out) {
                m_Slots[out].emplace(std::move(*m_Slots[in]));
                m_Slots[in].reset();
                if (m_Indexed) m_Index[m_Slots[out]->first] = out;
            }
            ++out;
        }
        m_Slots.resize(out);
    }

    std::vector<Slot> m_Slots;
    std::unordered_map<K, size_t, Hash> m_Index;  // key -> slot, once the slots outgrow kScanSlots
    size_t m_Live = 0;
    bool m_Indexed = false;
};

}  // namespace engine
