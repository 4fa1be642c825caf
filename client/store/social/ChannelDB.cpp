/*
 * Turns a channel id into its table row, whose character type picks the list holding that
 * channel's record. Writers create a missing record, while plain lookups answer null, 0 or false
 * instead. Whether a broadcast is ahead, running or over is not stored: each question looks up the
 * channel's event in the welfare store and compares it with the server time or the current
 * activities. Lists are kept newest first, and GetNewestFilmByType relies on that order.
 */
#include "client/store/social/ChannelDB.h"

#include <algorithm>

#include "client/common/Util.h"
#include "client/store/core/DB.h"
#include "client/store/core/SystemDB.h"
#include "client/store/items/RecommendActivityQueryData.h"
#include "client/store/items/WelfareDB.h"
#include "client/store/player/ActivityDB.h"
#include "client/tables/QueryDB.h"
#include "engine/core/HotPatch.h"

namespace {

// The channel id serves as the type id of a live entry in the welfare store. Callers must handle
// null, which also stands for a store that is not there.
std::shared_ptr<RecommendActivityQueryData> LiveEvent(int32_t channelID) {
    if (!DB::IsValid() || !DB::Welfare()) return nullptr;
    return DB::Welfare()->GetRecommendDataByTypeID(ERecommendActivityType::eRAT_Live, channelID);
}

int32_t ServerNow() { return DB::IsValid() && DB::System() ? DB::System()->CurrentServerTime() : 0; }

// Matches by event id in the activity store's current list; the event's own times play no part.
bool IsCurrent(const RecommendActivityQueryData& event) {
    if (!DB::IsValid() || !DB::Activity()) return false;
    for (const auto& a : DB::Activity()->CurrentActivities())
        if (a && a->ID() == event.ID()) return true;
    return false;
}

}  // namespace

bool LiveData::AddMessage(LiveMessagePtr message) {
    // The null test must come first, because the id is read next. Inserting into the id set both
    // checks for a repeat and records the new id in one step.
    if (!message || !m_MessageIDs.insert(message->ID()).second) return false;
    m_Messages.push_back(std::move(message));
    return true;
}

void LiveData::SetMessages(LiveMessageList messages) {
    m_Messages = std::move(messages);
    m_MessageIDs.clear();
    // The ids are rebuilt so that AddMessage refuses lines already in the new list. Each entry
    // must be non-null, as its id is read.
    for (const LiveMessagePtr& m : m_Messages) m_MessageIDs.insert(m->ID());
}

bool LiveData::IsNotStarted() const {
    const auto event = LiveEvent(m_Id);
    // At the exact begin second the event no longer counts as not started.
    return event && ServerNow() < event->m_BeginTime;
}

bool LiveData::IsPlaying() const {
    const auto event = LiveEvent(m_Id);
    // Follows the current activity list rather than the clock, so it can be false between the
    // begin and end times.
    return event && IsCurrent(*event);
}

bool LiveData::IsOutDate() const {
    const auto event = LiveEvent(m_Id);
    return event && ServerNow() >= event->m_EndTime;
}

float LiveData::GetPlayingNowTime() const {
    const auto event = LiveEvent(m_Id);
    const int32_t now = ServerNow();
    // The end second itself still counts as playing time, although IsOutDate is already true then.
    if (!event || !IsCurrent(*event) || event->m_EndTime < now) return 0;
    // Seconds since the beginning: begin 1000 and now 1090 give 90. The subtraction is done in 64
    // bits so that it cannot overflow.
    return static_cast<float>(static_cast<int64_t>(now) - event->m_BeginTime);
}

// Replaces the whole group, so options missing from the new counts drop to 0. The overload below
// changes one option and leaves the others.
void LiveData::UpdateVote(int32_t groupID, LiveVoteCounts counts) { m_SelectVote[groupID] = std::move(counts); }

void LiveData::UpdateVote(int32_t groupID, int32_t option, int32_t count) { m_SelectVote[groupID][option] = count; }

int32_t LiveData::GetVoteNum(int32_t groupID, int32_t option) const {
    const auto g = m_SelectVote.find(groupID);
    if (g == m_SelectVote.end()) return 0;
    const auto o = g->second.find(option);
    return o == g->second.end() ? 0 : o->second;
}

int32_t LiveData::GetVoteSelect(int32_t groupID, int32_t size) const {
    // Starting below zero lets option 1 lead even without votes. If no option has any, they all
    // tie and the group id decides.
    int32_t top = -1;
    int32_t winner = 0;
    std::vector<int32_t> tied;
    for (int32_t k = 1; k <= size; ++k) {
        const int32_t c = GetVoteNum(groupID, k);
        if (c > top) {
            top = c;
            winner = k;
            // The earlier ties were for a lower count and no longer matter.
            tied.clear();
        } else if (c == top) {
            tied.push_back(k);
        }
    }
    if (tied.empty()) return winner;
    // In 64 bits and taken non-negative: a negative group id must still pick an option.
    const int64_t n = static_cast<int64_t>(tied.size()) + 1;
    int64_t r = (static_cast<int64_t>(groupID) + top) % n;
    // The remainder takes the sign of the dividend: group -10 with top count 5 and n = 3 gives -2,
    // which becomes 1.
    if (r < 0) r += n;
    // The first leader is not in the tied list, so 0 stands for it and the rest shift down by one.
    return r == 0 ? winner : tied[static_cast<size_t>(r - 1)];
}

const ChannelQueryRow* ChannelDB::Row(int32_t channelID) {
    const ChannelQueryTable* table = QueryDB::Channel();
    return table ? table->GetDataByID(channelID) : nullptr;
}

LiveDataList& ChannelDB::GetOrNewLiveDataList(EChannelCharType charType) { return m_LiveDataDict[charType]; }

LiveData* ChannelDB::GetOrNewLiveData(EChannelCharType charType, int32_t channelID) {
    LiveDataList& list = GetOrNewLiveDataList(charType);
    for (const LiveDataPtr& d : list)
        if (d->ID() == channelID) return d.get();
    // A new record has the minimum time, so the end of a newest-first list is already its place.
    // The records are held by pointer, so their addresses survive growth and sorting of the list.
    list.push_back(std::make_shared<LiveData>(channelID));
    return list.back().get();
}

// Must run after a record's m_GetTime changes, or the list is no longer newest first.
void ChannelDB::SortLiveDataList(EChannelCharType charType) {
    ZY_HOTFIX("ChannelDB.SortLiveDataList", static_cast<int32_t>(charType));
    LiveDataList& list = GetOrNewLiveDataList(charType);
    // Stable: records of equal times keep their order.
    std::stable_sort(list.begin(), list.end(),
                     [](const LiveDataPtr& a, const LiveDataPtr& b) { return b->GetTime() < a->GetTime(); });
}

LiveDataList* ChannelDB::GetFilmsByType(EChannelCharType charType) {
    // Unlike GetOrNewLiveDataList, this adds no empty list for a character without one.
    const auto it = m_LiveDataDict.find(charType);
    return it == m_LiveDataDict.end() ? nullptr : &it->second;
}

LiveData* ChannelDB::GetNewestFilmByType(EChannelCharType charType) {
    LiveDataList* list = GetFilmsByType(charType);
    if (!list) return nullptr;
    // The first match is the newest because of the sort order. A channel without an event record
    // counts as started and can be returned.
    for (const LiveDataPtr& d : *list)
        if (!d->IsNotStarted()) return d.get();
    return nullptr;
}

LiveData* ChannelDB::GetLiveData(EChannelCharType charType, int32_t channelID) {
    LiveDataList* list = GetFilmsByType(charType);
    if (!list) return nullptr;
    for (const LiveDataPtr& d : *list)
        if (d->ID() == channelID) return d.get();
    return nullptr;
}

void ChannelDB::AddPlayerLiveData(int32_t channelID, int32_t getTime, bool isUnlock, bool hasMessage) {
    ZY_HOTFIX("ChannelDB.AddPlayerLiveData", channelID, getTime, isUnlock, hasMessage);
    const ChannelQueryRow* row = Row(channelID);
    if (!row) return;
    LiveData* data = GetOrNewLiveData(row->m_CharType, channelID);
    data->m_GetTime = Util::ConvertUnixTimeStamp(getTime);
    data->m_IsUnlock = isUnlock;
    data->m_HaveMessage = hasMessage;
    // The time was just changed, so the record may have to move.
    SortLiveDataList(row->m_CharType);
}

void ChannelDB::AddLiveData(int32_t channelID, int32_t giftNum, LiveMessageList messages, LiveVoteDict voteDict) {
    ZY_HOTFIX("ChannelDB.AddLiveData", channelID, giftNum);
    const ChannelQueryRow* row = Row(channelID);
    if (!row) return;
    LiveData* data = GetOrNewLiveData(row->m_CharType, channelID);
    // Gifts, chat and votes are replaced whole; the time, unlock and message flags set by
    // AddPlayerLiveData stay.
    data->m_GiftNum = giftNum;
    data->SetMessages(std::move(messages));
    data->m_SelectVote = std::move(voteDict);
    SortLiveDataList(row->m_CharType);
}

void ChannelDB::AddLiveMessages(int32_t channelID, const LiveMessageList& messages) {
    const ChannelQueryRow* row = Row(channelID);
    if (!row) return;
    LiveData* data = GetOrNewLiveData(row->m_CharType, channelID);
    // Lines already held are skipped by id, so updates that overlap add no repeats.
    for (const LiveMessagePtr& m : messages) data->AddMessage(m);
}

bool ChannelDB::AddLiveMessage(int32_t channelID, LiveMessagePtr message) {
    const ChannelQueryRow* row = Row(channelID);
    // False stands for an unknown channel as well as for a message that AddMessage refused.
    if (!row) return false;
    return GetOrNewLiveData(row->m_CharType, channelID)->AddMessage(std::move(message));
}

int32_t ChannelDB::GetGiftData(int32_t channelID) {
    const ChannelQueryRow* row = Row(channelID);
    if (!row) return 0;
    const LiveData* data = GetLiveData(row->m_CharType, channelID);
    return data ? data->GiftNum() : 0;
}

bool ChannelDB::UpdateGiftData(int32_t channelID, int32_t giftNum) {
    const ChannelQueryRow* row = Row(channelID);
    if (!row) return false;
    // Sets the new total; it does not add to the old one.
    GetOrNewLiveData(row->m_CharType, channelID)->m_GiftNum = giftNum;
    return true;
}

const LiveVoteCounts* ChannelDB::GetLiveVotes(int32_t channelID, int32_t groupID) {
    const ChannelQueryRow* row = Row(channelID);
    if (!row) return nullptr;
    LiveData* data = GetLiveData(row->m_CharType, channelID);
    if (!data) return nullptr;
    const auto it = data->m_SelectVote.find(groupID);
    // The pointer leads into the record's own votes. AddLiveData replaces that map, so do not keep
    // the pointer across such a call.
    return it == data->m_SelectVote.end() ? nullptr : &it->second;
}

void ChannelDB::UpdateLiveVotes(int32_t channelID, const LiveVoteDict& voteDict) {
    const ChannelQueryRow* row = Row(channelID);
    if (!row) return;
    LiveData* data = GetOrNewLiveData(row->m_CharType, channelID);
    // Merges by group: an update holding just group 2 replaces group 2 and leaves group 1 alone.
    for (const auto& [group, counts] : voteDict) data->UpdateVote(group, counts);
}

int32_t ChannelDB::GetCurrentChannelSelect(int32_t groupID, int32_t size) {
    if (!m_CurrentLiveData) return 0;
    // Creates the record if it is missing; its options then all have 0 votes and the tie rule
    // picks one.
    return GetOrNewLiveData(m_CurrentLiveData->m_CharType, m_CurrentLiveData->m_Id)->GetVoteSelect(groupID, size);
}

bool ChannelDB::IsCurrentChannelLive() {
    if (!m_CurrentLiveData) return false;
    const LiveData* data = GetLiveData(m_CurrentLiveData->m_CharType, m_CurrentLiveData->m_Id);
    return data && data->IsPlaying();
}

void ChannelDB::DefaultData() {
    const ChannelQueryTable* table = QueryDB::Channel();
    if (!table) return;
    // Channels that already have a record keep it with its data, so running this again adds no
    // repeats.
    for (int32_t i = 0; i < table->GetDataCount(); ++i) AddNewLiveData(table->GetDataByIndex(i));
}

void ChannelDB::AddNewLiveData(const ChannelQueryRow* row) {
    if (!row) return;
    GetOrNewLiveData(row->m_CharType, row->m_Id);
    SortLiveDataList(row->m_CharType);
}
