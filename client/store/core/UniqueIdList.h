#pragma once
// Ids in the order they first came, each once, with a set beside the list so a
// message of many ids looks each one up once instead of scanning the list.
//
//   UniqueIdList unlocked;
//   unlocked.Add(7);          // true; a second Add(7) is false and changes nothing
//   unlocked.Contains(7);     // true
//   unlocked.Ids();           // {7}
#include <cstddef>
#include <cstdint>
#include <unordered_set>
#include <utility>
#include <vector>

class UniqueIdList {
public:
    // Appends the id unless it is held; true when it was appended.
    bool Add(int32_t id) {
        if (!m_Held.insert(id).second) return false;
        m_Ids.push_back(id);
        return true;
    }
    bool Contains(int32_t id) const { return m_Held.count(id) != 0; }
    // Takes the list as it stands, repeats and all.
    void Assign(std::vector<int32_t> ids) {
        m_Ids = std::move(ids);
        m_Held = std::unordered_set<int32_t>(m_Ids.begin(), m_Ids.end());
    }
    void Clear() {
        m_Ids.clear();
        m_Held.clear();
    }
    const std::vector<int32_t>& Ids() const { return m_Ids; }
    size_t size() const { return m_Ids.size(); }
    bool empty() const { return m_Ids.empty(); }

private:
    std::vector<int32_t> m_Ids;
    std::unordered_set<int32_t> m_Held;
};
