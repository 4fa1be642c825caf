/*
 * Answers which red dots and one-time hints are to be shown. Dots live in memory as one set of ids
 * for each type, while hints are flags in PlayerPrefs that outlast the session. Calendar
 * recommendations use both: the answer for an activity is read from its saved flag once and then
 * kept in a map. The daily reset writes flags back to unseen, and a separate clean-up deletes the
 * saved flags of activities that are not shown. Queries that depend on other stores check first
 * that those exist.
 */
#include "client/store/core/RedPointDB.h"

#include <algorithm>
#include <string>

#include "client/store/core/DB.h"
#include "client/store/core/StoreScreens.h"
#include "client/store/items/RecommendActivityQueryData.h"
#include "client/store/items/WelfareDB.h"
#include "client/store/player/ActivityDB.h"
#include "client/store/player/CharDB.h"
#include "client/store/player/CharData.h"
#include "client/tables/QueryDB.h"
#include "client/tables/SystemUnlockQueryTable.h"
#include "client/common/Refresh.h"
#include "engine/core/HotPatch.h"
#include "engine/core/PlayerPrefs.h"

namespace ZyDB {

namespace {

// One key for each activity: the shared prefix followed by the id in decimal.
std::string SeenKey(int32_t id) { return RedPointDB::RECOMMEND_ACTIVITY_HAS_SEEN + std::to_string(id); }

// Exactly 1 under an existing key.
bool IsSeenOne(const char* key) {
    // A missing key and any value other than 1 both read as not seen.
    return engine::PlayerPrefs::HasKey(key) && engine::PlayerPrefs::GetInt(key, 0) == 1;
}

// Writes a flag and saves at once. An equal value still goes through while other changes are
// unsaved, so that the Save here puts those on the device too.
void Store(const char* key, int value) {
    // The same value with nothing else waiting: the file holds it already (a
    // message of many new keys marks its dot once, not a write per key).
    if (engine::PlayerPrefs::HasKey(key) && engine::PlayerPrefs::GetInt(key, value == 0 ? 1 : 0) == value &&
        !engine::PlayerPrefs::HasUnsavedChanges())
        return;
    engine::PlayerPrefs::SetInt(key, value);
    engine::PlayerPrefs::Save();
}

void ResetSeenOfType(const std::vector<int32_t>& ids, ERecommendActivityType type) {
    if (!DB::IsValid() || !DB::Welfare()) return;
    // Saving waits until the loop is done, so many activities cost one write and none at all when
    // no id is of the wanted type.
    bool changed = false;
    for (int32_t id : ids) {
        auto data = DB::Welfare()->GetRecommendActivityData(id);
        // Ids the welfare store does not know are skipped, as are activities of another type.
        if (!data || data->m_Type != type) continue;
        engine::PlayerPrefs::SetInt(SeenKey(id), 0);
        changed = true;
    }
    if (changed) engine::PlayerPrefs::Save();
}

}  // namespace

void RedPointDB::AddRedPoint(ERedPointType type, IdSetPtr ids) {
    ZY_HOTFIX("RedPointDB.AddRedPoint", static_cast<int>(type));
    // A null set counts as an empty one, so the type still gets an entry in the map.
    if (!ids) ids = std::make_shared<IdSet>();
    auto it = m_Red_point_map.find(type);
    if (it == m_Red_point_map.end() || !it->second) {
        // The first set for a type is stored itself, not copied: later additions and removals also
        // show in the set the caller holds.
        m_Red_point_map[type] = std::move(ids);
        return;
    }
    // A merge, so ids already present stay single: {1, 2} with {2, 3} added gives {1, 2, 3}.
    it->second->insert(ids->begin(), ids->end());
}

void RedPointDB::RemoveRedPoint(ERedPointType type, const IdSet& ids) {
    ZY_HOTFIX("RedPointDB.RemoveRedPoint", static_cast<int>(type));
    auto it = m_Red_point_map.find(type);
    if (it == m_Red_point_map.end() || !it->second) return;
    // Absent ids are ignored. A set that becomes empty stays in the map, and GetRedPointByType
    // reports it as nothing.
    for (int32_t id : ids) it->second->erase(id);
}

RedPointDB::IdSetPtr RedPointDB::GetRedPointByType(ERedPointType type) const {
    auto it = m_Red_point_map.find(type);
    if (it == m_Red_point_map.end() || !it->second || it->second->empty()) return nullptr;
    // This is the live set and not a snapshot, so a holder sees later changes; a non-null result
    // had at least one id when it was returned.
    return it->second;
}

bool RedPointDB::HasRedPoint(ERedPointType type, int32_t id) const {
    IdSetPtr set = GetRedPointByType(type);
    return set && set->contains(id);
}

bool RedPointDB::IsRedPointSystemUnlock(ERedPointSystem system) const {
    const SystemUnlockQueryTable* table = QueryDB::SystemUnlcok();
    const SystemUnlockQueryRow* row = table ? table->GetSystemUnlockByRedPointSystem(system) : nullptr;
    // A system without a row in the unlock table has no condition to meet and counts as unlocked.
    if (!row) return true;
    // Without character data no lock can be looked up, and the answer is again unlocked.
    if (!DB::IsValid() || !DB::Char()) return true;
    return !DB::Char()->GetSystemLockData().IsLock(row->ID());
}

bool RedPointDB::IsWishBuyTenHint() const {
    // True while the hint is still to be shown, the opposite sense of the three Seen queries
    // below; a missing key counts as not yet shown.
    return !engine::PlayerPrefs::HasKey(WISH_BUY_TEN_HINT) || engine::PlayerPrefs::GetInt(WISH_BUY_TEN_HINT, 0) == 0;
}
void RedPointDB::SetWishBuyTenHintSeen() { Store(WISH_BUY_TEN_HINT, 1); }
bool RedPointDB::IsVemoSendKeyHintSeen() const { return IsSeenOne(Vemo_SEND_KEY_HINT); }
bool RedPointDB::IsVemoGetKeyHintSeen() const { return IsSeenOne(Vemo_GET_KEY_HINT); }
bool RedPointDB::IsVemoAcceptFriendHintSeen() const { return IsSeenOne(Vemo_ACCEPT_FRIEND_HINT); }
void RedPointDB::SetVemoSendKeyHintSeen() { Store(Vemo_SEND_KEY_HINT, 1); }
void RedPointDB::SetVemoGetKeyHintSeen() { Store(Vemo_GET_KEY_HINT, 1); }
void RedPointDB::SetVemoAcceptFriendHintSeen() { Store(Vemo_ACCEPT_FRIEND_HINT, 1); }
// Not seen is stored as 0 rather than by deleting the key; IsSeenOne reads both the same way.
void RedPointDB::SetVemoSendKeyHintNotSeen() { Store(Vemo_SEND_KEY_HINT, 0); }
void RedPointDB::SetVemoGetKeyHintNotSeen() { Store(Vemo_GET_KEY_HINT, 0); }
void RedPointDB::SetVemoAcceptFriendHintNotSeen() { Store(Vemo_ACCEPT_FRIEND_HINT, 0); }

void RedPointDB::ResetDailyHint() {
    ZY_HOTFIX("RedPointDB.ResetDailyHint");
    ResetWishBuyTenHint();
    // Stays empty without the activity store, and the two resets below then change nothing.
    std::vector<int32_t> ids;
    if (DB::IsValid() && DB::Activity()) ids = DB::Activity()->GetShowActivities(false);
    ResetBookmarkAllHint(ids);
    ResetStepAllHint(ids);
}

void RedPointDB::ResetWishBuyTenHint() {
    if (!DB::IsValid() || !DB::Char() || !DB::Char()->GetCharData()) return;
    // The hint comes back only for a player whose CardPay currency passes the check for 10;
    // otherwise the stored flag stays as it is.
    if (DB::Char()->GetCharData()->CheckCurrency(ECurrencyType::eCI_CardPay, 10)) Store(WISH_BUY_TEN_HINT, 0);
}

void RedPointDB::ResetBookmarkAllHint(const std::vector<int32_t>& ids) {
    ResetSeenOfType(ids, ERecommendActivityType::eRAT_Bookmark);
}

void RedPointDB::ResetStepAllHint(const std::vector<int32_t>& ids) {
    ResetSeenOfType(ids, ERecommendActivityType::eRAT_Step);
}

bool RedPointDB::IsCalenderRecommendSeenHint(int32_t id) {
    if (!IsRedPointSystemUnlock(ERedPointSystem::eRPS_2_Calendar)) return false;
    if (!DB::IsValid() || !DB::Welfare()) return false;
    auto data = DB::Welfare()->GetRecommendActivityData(id);
    // Unknown activities and these two types never show the hint. They are turned away before the
    // map is consulted, so no entry is made for them here.
    if (!data || data->m_Type == ERecommendActivityType::eRAT_PetTreasure ||
        data->m_Type == ERecommendActivityType::eRAT_Questionnaire)
        return false;
    // After the first query the answer comes from memory, and PlayerPrefs is not read again for
    // this id.
    if (auto it = m_RecommendSeenHints.find(id); it != m_RecommendSeenHints.end()) return it->second;
    const std::string key = SeenKey(id);
    // Any value but 0 counts as seen here: a missing key or 0 gives true, 1 gives false.
    const bool unseen = !(engine::PlayerPrefs::HasKey(key) && engine::PlayerPrefs::GetInt(key, 0) != 0);
    m_RecommendSeenHints[id] = unseen;
    return unseen;
}

void RedPointDB::SeeCalenderRecommend(int32_t id) {
    ZY_HOTFIX("RedPointDB.SeeCalenderRecommend", id);
    // Already known as seen, so neither the save nor the screen refreshes are repeated. An id not
    // yet in the map goes on.
    if (auto it = m_RecommendSeenHints.find(id); it != m_RecommendSeenHints.end() && !it->second) return;
    m_RecommendSeenHints[id] = false;
    engine::PlayerPrefs::SetInt(SeenKey(id), 1);
    engine::PlayerPrefs::Save();
    // Refreshes come last, after the map and the saved flag are updated, so a screen that asks
    // again gets the new answer.
    if (!StoreScreens::HasManager.Call(false)) return;
    StoreScreens::Refresh(static_cast<int32_t>(ERefresh::eER_Recommend));
    StoreScreens::Refresh(static_cast<int32_t>(ERefresh::eER_CalendarHint));
    StoreScreens::Refresh(static_cast<int32_t>(ERefresh::eER_Menu_Hint));
}

void RedPointDB::CheckCalenderRecommend(const std::vector<int32_t>& ids) {
    if (!DB::IsValid() || !DB::Welfare()) return;
    bool changed = false;
    // The shown ids sorted once: a lookup per event, not a walk of the shown list.
    std::vector<int32_t> shown(ids);
    // binary_search below needs ascending order; the caller's list is left untouched because this
    // is a copy.
    std::sort(shown.begin(), shown.end());
    for (const auto& [id, data] : DB::Welfare()->AllRecommendActivityQueryInfo) {
        (void)data;
        // With 7 and 3 shown and events 3, 5 and 7 known, only the flag of 5 goes on to be
        // deleted.
        if (std::binary_search(shown.begin(), shown.end(), id)) continue;
        const std::string key = SeenKey(id);
        // Skipping absent keys keeps changed false when there is nothing to delete, which spares
        // the save.
        if (!engine::PlayerPrefs::HasKey(key)) continue;
        engine::PlayerPrefs::DeleteKey(key);
        changed = true;
    }
    if (changed) engine::PlayerPrefs::Save();
}

}  // namespace ZyDB
