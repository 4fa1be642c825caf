#pragma once
// The phone's news (reached as DB::News()): the news items the player has
// received, grouped by the news type of their row, each group newest first,
// with the player's like and seen marks. Flow 26 fills it; a type is listed
// only while it holds items.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/OrderedMap.h"

class ZyNewsQueryRow;

class NewsData {
public:
    NewsData(int32_t id, int32_t getTime, bool isLike, bool isSeen);

    int32_t m_ID = 0;
    int32_t m_GetTime = 0;  // Unix seconds
    bool m_IsLike = false;
    bool m_IsSeen = false;
    const ZyNewsQueryRow* m_Data = nullptr;
};

using NewsDataPtr = std::shared_ptr<NewsData>;

class NewsDB {
public:
    using NewsList = std::vector<NewsDataPtr>;
    using GroupMap = engine::OrderedMap<int32_t, NewsList>;

    NewsDB() = default;

    // The store's own groups, by news type in order of first arrival.
    const GroupMap& GetAllNews() const { return m_GroupMapping; }
    // The store's own list of that type, or nothing for a type it does not hold.
    const NewsList* GetDataByGroup(int32_t type) const;
    // Adds or updates one item of the news table (an id without a row is
    // dropped) and re-sorts its group: later first, equal times by id.
    void UpsertNews(int32_t id, int32_t getTime, bool isLike, bool isSeen);
    // Removes one item; an emptied group goes. An id without a row is logged.
    void RemoveNews(int32_t id);

    GroupMap m_GroupMapping;
    bool m_NewNews = false;  // news arrived since the phone's news tab was last entered
};
