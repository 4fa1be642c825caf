#pragma once
// The player's timed events (DB::Activity()). Built so far: the list of open
// events, whose entries are the welfare store's own definition records, kept
// sorted by m_Sort. The list shares each record with the welfare store, so an
// entry whose definition was cleared stays readable until the list is next
// replaced. Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

class RecommendActivityQueryData;

class ActivityDB {
public:
    using ActivityList = std::vector<std::shared_ptr<RecommendActivityQueryData>>;

    ActivityList& CurrentActivities() { return m_CurrentActivities; }
    const ActivityList& CurrentActivities() const { return m_CurrentActivities; }
    // Opens the event of that id: nothing without its definition or when it is
    // open already; else it joins the list in m_Sort order and, with `showOpen`,
    // a live event refreshes the phone's live page (38).
    void AddCurrentActivity(int32_t id, bool showOpen);
    // The first entry of that id leaves the list.
    void RemoveCurrentActivity(int32_t id);

private:
    ActivityList m_CurrentActivities;
};
