#pragma once
// A map that walks its entries in insertion order (removal keeps the order of
// the rest; a key inserted again after removal goes to the end).
//
// Removal leaves an empty slot so the index of every other entry stays valid;
// the slots are packed again once the empty ones outnumber the live ones, so a
// run of removals costs linear time in all. A map of a few slots finds its keys
// by a walk of them and builds its key index (one open-addressed array) only when
// it grows past them. A map given `Inline` slots keeps up to that many entries in
// itself: the many small maps (a card's four attributes) cost no allocation at all.
#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

namespace detail {

// The slots of a map: the first N in the object, all of them in one vector once they
// outgrow it. Only what the map asks of its slots.
template <class T, size_t N>
class InlineSlots {
public:
    InlineSlots() = default;
    InlineSlots(const InlineSlots& other) { *this = other; }
    InlineSlots& operator=(const InlineSlots& other) {
        if (this == &other) return *this;
        m_Inline = other.m_Inline;
        m_Size = other.m_Size;
        m_Heap = other.m_Heap ? std::make_unique<std::vector<T>>(*other.m_Heap) : nullptr;
        return *this;
    }
    InlineSlots(InlineSlots&& other) noexcept { *this = std::move(other); }
    InlineSlots& operator=(InlineSlots&& other) noexcept {
        if (this == &other) return *this;
        m_Inline = std::move(other.m_Inline);
        m_Heap = std::move(other.m_Heap);
        m_Size = other.m_Size;
        other.m_Heap.reset();
        other.m_Size = 0;
        return *this;
    }

    T* data() { return m_Heap ? m_Heap->data() : m_Inline.data(); }
    const T* data() const { return m_Heap ? m_Heap->data() : m_Inline.data(); }
    size_t size() const { return m_Heap ? m_Heap->size() : m_Size; }
    bool empty() const { return size() == 0; }
    T* begin() { return data(); }
    T* end() { return data() + size(); }
    const T* begin() const { return data(); }
    const T* end() const { return data() + size(); }
    T& operator[](size_t i) { return data()[i]; }
    const T& operator[](size_t i) const { return data()[i]; }
    T& back() { return data()[size() - 1]; }

    void reserve(size_t count) {
        if (m_Heap) m_Heap->reserve(count);
        else if (count > N) Spill(count);
    }
    template <class... Args>
    T& emplace_back(Args&&... args) {
        if (!m_Heap && m_Size == N) Spill(N * 2);
        if (m_Heap) return m_Heap->emplace_back(std::forward<Args>(args)...);
        T& slot = m_Inline[m_Size++];
        slot = T(std::forward<Args>(args)...);
        return slot;
    }
    void pop_back() {
        if (m_Heap) m_Heap->pop_back();
        else m_Inline[--m_Size] = T{};
    }
    // Shrinks to `count`.
    void resize(size_t count) {
        if (m_Heap) {
            m_Heap->resize(count);
            return;
        }
        while (m_Size > count) pop_back();
    }
    void clear() { resize(0); }

private:
    void Spill(size_t count) {
        auto heap = std::make_unique<std::vector<T>>();
        heap->reserve(count);
        for (size_t i = 0; i < m_Size; ++i) {
            heap->push_back(std::move(m_Inline[i]));
            m_Inline[i] = T{};
        }
        m_Size = 0;
        m_Heap = std::move(heap);
    }

    std::array<T, N> m_Inline{};
    // Only once the slots outgrow the object: one pointer, not a vector, in every small map.
    std::unique_ptr<std::vector<T>> m_Heap;
    uint32_t m_Size = 0;  // of m_Inline, while the slots are there
};

}  // namespace detail

template <class K, class V, class Hash = std::hash<K>, size_t Inline = 0>
class OrderedMap {
public:
    using value_type = std::pair<K, V>;

private:
    using Slot = std::optional<value_type>;
    using Slots = std::conditional_t<Inline == 0, std::vector<Slot>, detail::InlineSlots<Slot, Inline>>;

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

    OrderedMap() = default;
    OrderedMap(const OrderedMap&) = default;
    OrderedMap& operator=(const OrderedMap&) = default;
    // A map moved from is empty, and usable as one.
    OrderedMap(OrderedMap&& other) noexcept { *this = std::move(other); }
    OrderedMap& operator=(OrderedMap&& other) noexcept {
        if (this == &other) return *this;
        m_Slots = std::move(other.m_Slots);
        m_Index = std::move(other.m_Index);
        m_IndexCount = other.m_IndexCount;
        m_Live = other.m_Live;
        m_Indexed = other.m_Indexed;
        other.Clear();
        return *this;
    }

    bool Contains(const K& key) const { return Locate(key) != kNone; }
    // Room for `count` entries: a map filled to a known size grows its slots and its
    // key index once.
    void reserve(size_t count) {
        m_Slots.reserve(count);
        if (count <= kScanSlots) return;
        const size_t entries = IndexSizeFor(count);
        if (!m_Indexed || m_Index.empty()) BuildIndex(entries);
        else if (entries > m_Index.size()) Rehash(entries);
    }
    size_t size() const { return m_Live; }
    bool empty() const { return m_Live == 0; }

    // Inserts or replaces; a replaced entry keeps its place.
    V& Set(const K& key, V value) {
        if (const size_t pos = Locate(key); pos != kNone) return m_Slots[pos]->second = std::move(value);
        if (m_Indexed) IndexAdd(TagOf(key), m_Slots.size());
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
        if (m_Indexed) IndexErase(key);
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
        m_IndexCount = 0;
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
        throw std::out_of_range("OrderedMap::At");
    }

private:
    static constexpr size_t kScanSlots = 8;
    static constexpr size_t kNone = static_cast<size_t>(-1);

    size_t Locate(const K& key) const {
        if (m_Indexed) {
            const size_t at = IndexFind(key);
            return at == kNone ? kNone : m_Index[at].pos;
        }
        for (size_t i = 0; i < m_Slots.size(); ++i)
            if (m_Slots[i].has_value() && m_Slots[i]->first == key) return i;
        return kNone;
    }
    // The key index: slot positions in one open-addressed array (linear probing, removal
    // by shifting the run back), each beside the high half of its key's mixed hash, which
    // places it and spares most key comparisons. No allocation per entry, one probe
    // touches one cache line.
    struct IndexEntry {
        uint32_t pos = kFreeEntry;
        uint32_t tag = 0;
    };
    static constexpr uint32_t kFreeEntry = static_cast<uint32_t>(-1);

    // Keys whose hashes differ only in their last three bits (ids counting up, as a
    // server sends them) share a run of eight entries, one cache line: the tag's high
    // bits place the run (the mixed rest of the hash), its low three bits the entry in it.
    static constexpr uint32_t kRunBits = 3;
    static uint32_t TagOf(const K& key) {
        const uint64_t h = static_cast<uint64_t>(Hash{}(key));
        const uint64_t mixed = ((h >> kRunBits) * 0x9E3779B97F4A7C15ull) >> 32;
        return static_cast<uint32_t>(mixed << kRunBits | (h & ((1u << kRunBits) - 1)));
    }
    // The index's size is a power of two (32 at least): its mask and shift follow from it.
    size_t Mask() const { return m_Index.size() - 1; }
    size_t Home(uint32_t tag) const {
        const size_t run = tag >> (32 - (std::countr_zero(m_Index.size()) - kRunBits));
        return (run << kRunBits | (tag & ((1u << kRunBits) - 1))) & Mask();
    }
    size_t IndexFind(const K& key) const {
        if (m_Index.empty()) return kNone;  // a map moved from keeps its flag, not its index
        const uint32_t tag = TagOf(key);
        const size_t mask = Mask();
        for (size_t i = Home(tag);; i = (i + 1) & mask) {
            const IndexEntry& e = m_Index[i];
            if (e.pos == kFreeEntry) return kNone;
            if (e.tag == tag && m_Slots[e.pos]->first == key) return i;
        }
    }
    // A key the index lacks, at slot `pos`.
    void IndexAdd(uint32_t tag, size_t pos) {
        if ((m_IndexCount + 1) * 2 > m_Index.size()) Rehash(m_Index.empty() ? 32 : m_Index.size() * 2);
        const size_t mask = Mask();
        size_t i = Home(tag);
        while (m_Index[i].pos != kFreeEntry) i = (i + 1) & mask;
        m_Index[i] = {static_cast<uint32_t>(pos), tag};
        ++m_IndexCount;
    }
    void IndexErase(const K& key) {
        size_t hole = IndexFind(key);
        if (hole == kNone) return;
        // Each later entry of the run moves into the hole unless its home lies after the hole.
        const size_t mask = Mask();
        for (size_t j = (hole + 1) & mask; m_Index[j].pos != kFreeEntry; j = (j + 1) & mask) {
            const size_t home = Home(m_Index[j].tag);
            const bool stays = hole <= j ? (hole < home && home <= j) : (hole < home || home <= j);
            if (stays) continue;
            m_Index[hole] = m_Index[j];
            hole = j;
        }
        m_Index[hole] = IndexEntry{};
        --m_IndexCount;
    }
    void Rehash(size_t entries) {
        std::vector<IndexEntry> old = std::move(m_Index);
        m_Index.assign(entries, IndexEntry{});
        m_IndexCount = 0;
        for (const IndexEntry& e : old)
            if (e.pos != kFreeEntry) IndexAdd(e.tag, e.pos);
    }
    // Index entries for `count` keys: at most half of them taken.
    static size_t IndexSizeFor(size_t count) {
        size_t entries = 32;
        while (entries < count * 2 + 2) entries <<= 1;
        return entries;
    }
    void BuildIndex(size_t atLeast = 0) {
        m_Index.clear();
        m_IndexCount = 0;
        Rehash(std::max(IndexSizeFor(m_Live), atLeast));
        for (size_t i = 0; i < m_Slots.size(); ++i)
            if (m_Slots[i].has_value()) IndexAdd(TagOf(m_Slots[i]->first), i);
        m_Indexed = true;
    }
    void Pack() {
        size_t out = 0;
        for (size_t in = 0; in < m_Slots.size(); ++in) {
            if (!m_Slots[in].has_value()) continue;
            if (in != out) {
                m_Slots[out].emplace(std::move(*m_Slots[in]));
                m_Slots[in].reset();
            }
            ++out;
        }
        m_Slots.resize(out);
        if (m_Indexed) BuildIndex();  // every position moved at most once: one linear pass
    }

    Slots m_Slots;
    std::vector<IndexEntry> m_Index;  // once the slots outgrow kScanSlots
    uint32_t m_IndexCount = 0;        // positions are 32-bit already
    uint32_t m_Live = 0;
    bool m_Indexed = false;
};

}  // namespace engine
