/*
 * Files each news item under the type in its table row, so every write first resolves the row to
 * find the group. Items are shared objects, updated in place when the id is already held, and the
 * group is sorted again after each upsert.
 */
#include "client/store/social/NewsDB.h"

#include <algorithm>

#include "client/tables/MissingRowLog.h"
#include "client/tables/NewsQueryTable.h"
#include "client/tables/QueryDB.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"

namespace {

const ZyNewsQueryRow* NewsRow(int32_t id) {
    const NewsQueryTable* table = QueryDB::News();
    return table ? table->GetDataByID(id) : nullptr;
}

}  // namespace

NewsData::NewsData(int32_t id, int32_t getTime, bool isLike, bool isSeen)
    : m_ID(id), m_GetTime(getTime), m_IsLike(isLike), m_IsSeen(isSeen), m_Data(NewsRow(id)) {}

const NewsDB::NewsList* NewsDB::GetDataByGroup(int32_t type) const {
    ZY_HOTFIX_R("NewsDB.GetDataByGroup", type);
    return m_GroupMapping.Find(type);
}

void NewsDB::UpsertNews(int32_t id, int32_t getTime, bool isLike, bool isSeen) {
    ZY_HOTFIX("NewsDB.UpsertNews", id, getTime, isLike, isSeen);
    const ZyNewsQueryRow* row = NewsRow(id);
    // Checked before the group is touched, so an unknown id does not leave an empty group behind.
    if (!row) return;
    NewsList& list = m_GroupMapping[row->m_Type];
    auto held = std::find_if(list.begin(), list.end(), [id](const NewsDataPtr& n) { return n->m_ID == id; });
    if (held != list.end()) {
        (*held)->m_GetTime = getTime;
        (*held)->m_IsLike = isLike;
        (*held)->m_IsSeen = isSeen;
    } else {
        list.push_back(std::make_shared<NewsData>(id, getTime, isLike, isSeen));
    }
    // Ids 7 and 3 at time 100 and id 9 at time 200 end up as 9, 3, 7.
    std::sort(list.begin(), list.end(), [](const NewsDataPtr& a, const NewsDataPtr& b) {
        if (a->m_GetTime != b->m_GetTime) return a->m_GetTime > b->m_GetTime;
        return a->m_ID < b->m_ID;
    });
}

void NewsDB::RemoveNews(int32_t id) {
    ZY_HOTFIX("NewsDB.RemoveNews", id);
    const ZyNewsQueryRow* row = NewsRow(id);
    // Without a row the type is unknown, so there is no group to search.
    if (!row) {
        if (MissingRowLog::Once("RemoveNews", id))
            engine::Debug::LogError(engine::Format("RemoveNews No news({0}) query data", id));
        return;
    }
    NewsList* list = m_GroupMapping.Find(row->m_Type);
    if (!list) return;
    std::erase_if(*list, [id](const NewsDataPtr& n) { return n->m_ID == id; });
    // The list lives in the map, so it must not be used after this removal.
    if (list->empty()) m_GroupMapping.Remove(row->m_Type);
}
