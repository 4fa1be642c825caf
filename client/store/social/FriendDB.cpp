/*
 * Stores the friend tabs and the sent and received keys as lists of shared records, each searched
 * through an index from key to position and count. Removal empties a slot instead of shifting the
 * list, and the list getters pack such holes out before handing a list over. Index positions are
 * only hints: a lookup checks them against the list and rebuilds on a mismatch. A small summary of
 * friends and sent keys is kept in step by the add, update, remove and clear methods, so that
 * IsSendAllKeyAvailable can usually answer without a walk.
 */
#include "client/store/social/FriendDB.h"

#include <algorithm>

#include "client/store/core/DB.h"
#include "client/store/core/SystemDB.h"
#include "client/store/player/CardData.h"
#include "client/store/social/SocialStoreServices.h"
#include "client/tables/NPCPasserQueryTable.h"
#include "client/tables/QueryDB.h"
#include "engine/core/HotPatch.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Random.h"

namespace {

// The tabs that own a list. For another tab value the dictionary lookup finds nothing, and the
// methods below treat that as no list.
constexpr EFriendTabType kListTabs[] = {EFriendTabType::eFTT_Friend, EFriendTabType::eFTT_Apply,
                                        EFriendTabType::eFTT_Accept, EFriendTabType::eFTT_Recommend,
                                        EFriendTabType::eFTT_Temp};

// The dot store's own setter, or the flag it reads.
void HintNotSeen(ServiceSlot<void()>& slot, const char* key) {
    if (slot.Filled())
        slot.Call();
    else
        engine::PlayerPrefs::SetInt(key, 0);
}

// Static, because the getters return references and need an empty list that outlives the call.
const FriendDB::PlayerList& EmptyList() {
    static const FriendDB::PlayerList empty;
    return empty;
}

}  // namespace

FriendDB::FriendDB() {
    for (EFriendTabType tab : kListTabs) m_FriendDataDict.Set(tab, {});
    SetNPCData();
}

// Groups the table's rows by stage. Without a table the dictionary stays empty, and the NPC
// getters then give empty lists.
void FriendDB::SetNPCData() {
    ZY_HOTFIX("FriendDB.SetNPCData");
    const NPCPasserQueryTable* table = QueryDB::NPCPasser();
    if (!table) return;
    for (const NPCPasserQueryRow& row : table->GetData()) {
        // A row with no stage would be reachable from no list, so no record is built for it.
        if (row.m_DesignateStage.empty()) continue;
        auto npc = std::make_shared<FriendData>();
        npc->SetFriendData(row.m_Id, row.m_Name, row.m_Level,
                           std::make_shared<CardData>(row.m_MainCardId, row.m_MainCardLv, row.m_MainCardStar,
                                                      row.m_MainCardEvolve));
        npc->Icon = row.m_AvatarId;
        npc->IsIconEvolve = row.m_AvatarEvolve;
        npc->CardSize = 1;
        // The pointer is copied, not the record: a row with stages 0 and 3 appears in both lists
        // as the same object.
        for (int32_t stage : row.m_DesignateStage) m_NPCStageDataDict[stage].push_back(npc);
    }
}

FriendDB::TabIndex* FriendDB::IndexOf(EFriendTabType tab) const {
    // A negative tab turns into a huge size_t, so the single comparison rejects both ends of the
    // range.
    const auto i = static_cast<size_t>(tab);
    return i < kTabCount ? &m_Index[i] : nullptr;
}

// Recomputes positions, counts and holes from the list itself, so it is right whatever state the
// index was in.
void FriendDB::Rebuild(EFriendTabType tab) const {
    TabIndex* index = IndexOf(tab);
    const PlayerList* list = m_FriendDataDict.Find(tab);
    if (!index || !list) return;
    index->ids.clear();
    index->holes = 0;
    index->built = true;
    for (size_t i = 0; i < list->size(); ++i) {
        const FriendDataPtr& f = (*list)[i];
        if (!f) {
            ++index->holes;
            continue;
        }
        // try_emplace leaves an existing entry alone, so `first` keeps the lowest position while
        // the count grows. Id 7 at slots 1 and 4 ends as first 1, count 2.
        auto [it, added] = index->ids.try_emplace(f->ID, TabIndex::Entry{i, 0});
        ++it->second.count;
    }
}

// The lists live in the store; only their slots are packed here, so a const
// read may do it.
void FriendDB::Pack(EFriendTabType tab) const {
    TabIndex* index = IndexOf(tab);
    if (!index || index->holes == 0) return;
    auto* list = const_cast<PlayerList*>(m_FriendDataDict.Find(tab));
    if (!list) return;
    std::erase(*list, nullptr);
    // Erasing the holes shifts the later entries down, so the recorded positions no longer hold.
    Rebuild(tab);
}

// Positions refer to the list with its holes, as MutableList gives it. They must be used before
// anything packs or reorders that list.
std::ptrdiff_t FriendDB::PositionOf(EFriendTabType tab, int32_t id) const {
    TabIndex* index = IndexOf(tab);
    const PlayerList* list = m_FriendDataDict.Find(tab);
    if (!index || !list) return -1;
    if (!index->built) Rebuild(tab);
    // The first try may meet a position that a sort made wrong; the rebuild corrects it for the
    // second. An id missing from a built index ends the search at once, without a scan.
    for (int attempt = 0; attempt < 2; ++attempt) {
        auto it = index->ids.find(id);
        if (it == index->ids.end()) return -1;
        const size_t pos = it->second.first;
        if (pos < list->size() && (*list)[pos] && (*list)[pos]->ID == id) return static_cast<std::ptrdiff_t>(pos);
        Rebuild(tab);  // moved since (a sorted list)
    }
    return -1;
}

const FriendDB::PlayerList& FriendDB::List(EFriendTabType tab) const {
    Pack(tab);
    const PlayerList* list = m_FriendDataDict.Find(tab);
    return list ? *list : EmptyList();
}

// Does not pack, so slots may be null. Use it with PositionOf, whose positions count those slots.
FriendDB::PlayerList* FriendDB::MutableList(EFriendTabType tab) { return m_FriendDataDict.Find(tab); }

// Packs first so that the caller's comparison meets no removed slot. The index is left as built;
// PositionOf notices entries that moved.
FriendDB::PlayerList* FriendDB::SortableList(EFriendTabType tab) {
    Pack(tab);
    return m_FriendDataDict.Find(tab);
}

void FriendDB::AddFriendData(EFriendTabType tab, FriendDataPtr player) {
    ZY_HOTFIX("FriendDB.AddFriendData", tab, player.get());
    PlayerList* list = MutableList(tab);
    if (!list || !player) return;
    // An index not built yet is left alone, since its first lookup will count the new entry. The
    // position is the size before the push, holes included.
    if (TabIndex* index = IndexOf(tab); index && index->built) {
        auto [it, added] = index->ids.try_emplace(player->ID, TabIndex::Entry{list->size(), 0});
        ++it->second.count;
    }
    // Copied before the move below empties `player`.
    const int32_t id = player->ID;
    list->push_back(std::move(player));
    if (tab == EFriendTabType::eFTT_Friend) HintFriendAdded(id);
    if (tab == EFriendTabType::eFTT_Accept)
        HintNotSeen(VemoHintService::SetVemoAcceptFriendHintNotSeen, "Vemo_ACCEPT_FRIEND_HINT");
}

void FriendDB::UpdateFriendData(EFriendTabType tab, FriendDataPtr player) {
    ZY_HOTFIX("FriendDB.UpdateFriendData", tab, player.get());
    PlayerList* list = MutableList(tab);
    if (!list || !player) return;
    const std::ptrdiff_t pos = PositionOf(tab, player->ID);
    // The new record has the id that was looked up, so the index stays valid without a change.
    if (pos >= 0) (*list)[static_cast<size_t>(pos)] = std::move(player);
}

void FriendDB::RemoveFriendData(EFriendTabType tab, int32_t id) {
    ZY_HOTFIX("FriendDB.RemoveFriendData", tab, id);
    PlayerList* list = MutableList(tab);
    const std::ptrdiff_t pos = list ? PositionOf(tab, id) : -1;
    if (pos < 0) return;
    // A found position means the tab has an index, so IndexOf cannot be null here.
    TabIndex& index = *IndexOf(tab);
    if (tab == EFriendTabType::eFTT_Friend) HintFriendRemoved(id);
    (*list)[static_cast<size_t>(pos)] = nullptr;
    ++index.holes;
    auto it = index.ids.find(id);
    if (--it->second.count == 0) {
        index.ids.erase(it);
    } else {
        // A repeated id: its next entry becomes the first.
        auto next = std::find_if(list->begin() + pos + 1, list->end(), [id](const FriendDataPtr& f) { return f && f->ID == id; });
        // After a sort the entry removed may have been the last of its id, and then the search
        // gives the list's end. That position fails the check in PositionOf, which rebuilds.
        it->second.first = static_cast<size_t>(next - list->begin());
    }
    // Packed once the empty slots outnumber the entries, so the list never grows past twice its size.
    if (index.holes > list->size() / 2) Pack(tab);
}

void FriendDB::ClearFriendList(EFriendTabType tab) {
    ZY_HOTFIX("FriendDB.ClearFriendList", tab);
    if (PlayerList* list = MutableList(tab)) list->clear();
    // A fresh index is marked as not built, so the next lookup counts the list anew.
    if (TabIndex* index = IndexOf(tab)) *index = TabIndex{};
    // The default summary is the one for no friends: nobody without a key, and an earliest time no
    // clock reaches.
    if (tab == EFriendTabType::eFTT_Friend) m_SendKeyHint = SendKeyHint{};
}

bool FriendDB::Has(EFriendTabType tab, int32_t id) const {
    ZY_HOTFIX_R("FriendDB.Has", tab, id);
    return PositionOf(tab, id) >= 0;
}

FriendDataPtr FriendDB::GetDataByID(int32_t id) const {
    ZY_HOTFIX_R("FriendDB.GetDataByID", id);
    const std::ptrdiff_t pos = PositionOf(EFriendTabType::eFTT_Friend, id);
    // A position of 0 or more proves that the list exists, so the result of Find is not tested.
    return pos < 0 ? nullptr : (*m_FriendDataDict.Find(EFriendTabType::eFTT_Friend))[static_cast<size_t>(pos)];
}

FriendDataPtr FriendDB::GetDataByLoc(int32_t loc) const {
    ZY_HOTFIX_R("FriendDB.GetDataByLoc", loc);
    // FriendList packs first, so `loc` counts present friends and not removed slots.
    const PlayerList& list = FriendList();
    if (loc < 0 || static_cast<size_t>(loc) >= list.size()) return nullptr;
    return list[static_cast<size_t>(loc)];
}

// Draws without replacement from a copy, leaving the store's list untouched. Entries are distinct
// by position, so an id listed twice can be drawn twice.
FriendDB::PlayerList FriendDB::RandomPick(const PlayerList& source, int32_t count) {
    if (count < 0) return {};  // asked for fewer than none: nobody
    // Returns the whole source in its own order and draws no random number.
    if (static_cast<size_t>(count) >= source.size()) return source;
    PlayerList work = source;
    PlayerList result;
    result.reserve(static_cast<size_t>(count));
    while (result.size() < static_cast<size_t>(count)) {
        // The value indexes `work` directly, so the upper bound has to be exclusive.
        const size_t index = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(work.size())));
        result.push_back(work[index]);
        work.erase(work.begin() + static_cast<std::ptrdiff_t>(index));
    }
    return result;
}

FriendDB::PlayerList FriendDB::GetRandFriendList(int32_t count) const {
    ZY_HOTFIX_R("FriendDB.GetRandFriendList", count);
    return RandomPick(FriendList(), count);
}

const FriendDB::PlayerList& FriendDB::GetStageNPCData(int32_t stageID) const {
    const PlayerList* list = m_NPCStageDataDict.Find(stageID);
    return list ? *list : EmptyList();
}

FriendDB::PlayerList FriendDB::GetRandNPCList(int32_t count) const {
    ZY_HOTFIX_R("FriendDB.GetRandNPCList", count);
    const PlayerList* pool = m_NPCStageDataDict.Find(0);
    return pool ? RandomPick(*pool, count) : PlayerList();
}

// The cast to 32 unsigned bits must match the one callers make before Find; otherwise a negative
// id would be sign-extended and never match.
uint64_t FriendDB::ByFriend(const FriendKeyData& k) { return static_cast<uint32_t>(k.FriendID); }

uint64_t FriendDB::FriendAndTime(int32_t friendID, int32_t time) {
    // Friend in the high half, time in the low half: friend 2 at time 5 gives 2 * 2^32 + 5 =
    // 8589934597. Without the inner cast a negative time would overwrite the friend's half.
    return (static_cast<uint64_t>(static_cast<uint32_t>(friendID)) << 32) | static_cast<uint32_t>(time);
}

uint64_t FriendDB::ByFriendAndTime(const FriendKeyData& k) { return FriendAndTime(k.FriendID, k.Time); }

// Skips holes without counting them; for the key lists that number is kept by FriendDB and reset
// in PackKeys.
void FriendDB::KeyIndex::Rebuild(const KeyList& list) {
    keys.Clear();
    keys.reserve(list.size());
    built = true;
    for (size_t i = 0; i < list.size(); ++i) {
        if (!list[i]) continue;
        const uint64_t key = keyOf(*list[i]);
        Entry* e = keys.Find(key);
        if (!e) e = &keys.Set(key, Entry{i, 0});
        ++e->count;
    }
}

std::ptrdiff_t FriendDB::KeyIndex::Find(const KeyList& list, uint64_t key) {
    if (!built) Rebuild(list);
    for (int attempt = 0; attempt < 2; ++attempt) {
        const Entry* e = keys.Find(key);
        if (!e) return -1;
        const size_t pos = e->first;
        // The key is recomputed from the record, so an entry that was moved, emptied or given
        // another time is detected here.
        if (pos < list.size() && list[pos] && keyOf(*list[pos]) == key) return static_cast<std::ptrdiff_t>(pos);
        Rebuild(list);  // moved since
    }
    return -1;
}

void FriendDB::KeyIndex::Added(const KeyList& list, size_t pos) {
    // Nothing to maintain before the first build, which will read the entry from the list.
    if (!built) return;
    const uint64_t key = keyOf(*list[pos]);
    Entry* e = keys.Find(key);
    if (!e) e = &keys.Set(key, Entry{pos, 0});
    // Matters when an entry in mid-list changes its key: it may now stand before the entries that
    // already had that key.
    if (pos < e->first) e->first = pos;
    ++e->count;
}

// The key is a parameter because the slot is already empty, or already holds its new key, when
// this is called.
void FriendDB::KeyIndex::Removed(const KeyList& list, size_t pos, uint64_t key) {
    if (!built) return;
    Entry* e = keys.Find(key);
    if (!e) return;
    if (--e->count == 0) {
        keys.Remove(key);
    } else if (e->first == pos) {
        // A repeated key: its next entry becomes the first.
        size_t next = pos + 1;
        while (next < list.size() && !(list[next] && keyOf(*list[next]) == key)) ++next;
        e->first = next;
    }
}

void FriendDB::PackKeys(KeyList& list, size_t& holes, std::initializer_list<KeyIndex*> indexes) const {
    if (holes == 0) return;
    std::erase(list, nullptr);
    holes = 0;
    // Only marks the indexes; the next Find rebuilds, so several changes in a row cost one
    // rebuild.
    for (KeyIndex* index : indexes) index->built = false;
}

const FriendDB::KeyList& FriendDB::SendKeyDatas() const {
    PackKeys(const_cast<KeyList&>(m_SendKeyDatas), m_SendKeyHoles, {&m_SendKeyIndex});
    return m_SendKeyDatas;
}

const FriendDB::KeyList& FriendDB::KeyDatas() const {
    PackKeys(const_cast<KeyList&>(m_KeyDatas), m_KeyHoles, {&m_KeyIndex, &m_KeyByFriend});
    return m_KeyDatas;
}

FriendDB::KeyList& FriendDB::SortableKeyDatas() {
    // Marks the indexes only if there were holes, which is why both flags are cleared again below.
    PackKeys(m_KeyDatas, m_KeyHoles, {&m_KeyIndex, &m_KeyByFriend});
    // The first entry of a repeated key may change with the order.
    m_KeyIndex.built = m_KeyByFriend.built = false;
    return m_KeyDatas;
}

bool FriendDB::HasSendKeyData(int32_t friendID) const {
    ZY_HOTFIX_R("FriendDB.HasSendKeyData", friendID);
    return GetSendKeyData(friendID) != nullptr;
}

FriendKeyDataPtr FriendDB::GetSendKeyData(int32_t friendID) const {
    ZY_HOTFIX_R("FriendDB.GetSendKeyData", friendID);
    const std::ptrdiff_t pos = m_SendKeyIndex.Find(m_SendKeyDatas, static_cast<uint32_t>(friendID));
    return pos < 0 ? nullptr : m_SendKeyDatas[static_cast<size_t>(pos)];
}

void FriendDB::ReserveSendKeyData(size_t more) {
    m_SendKeyDatas.reserve(m_SendKeyDatas.size() + more);
    m_SendKeyIndex.keys.reserve(m_SendKeyIndex.keys.size() + more);
}

void FriendDB::AddSendKeyData(FriendKeyDataPtr data) {
    ZY_HOTFIX("FriendDB.AddSendKeyData", data.get());
    if (!data) return;
    // Must run before the push: afterwards FirstSendKey would find the new record itself and the
    // summary would miss it.
    if (!FirstSendKey(data->FriendID)) HintKeyAdded(data->FriendID, data->Time);  // else not the one that counts
    m_SendKeyDatas.push_back(std::move(data));
    m_SendKeyIndex.Added(m_SendKeyDatas, m_SendKeyDatas.size() - 1);
    HintNotSeen(VemoHintService::SetVemoSendKeyHintNotSeen, "Vemo_SEND_KEY_HINT");
}

void FriendDB::UpdateSendKeyData(int32_t friendID, int32_t time) {
    ZY_HOTFIX("FriendDB.UpdateSendKeyData", friendID, time);
    if (FriendKeyDataPtr key = GetSendKeyData(friendID)) {
        // The old time has to be passed before it is overwritten. The index is by friend alone, so
        // it needs no change.
        HintKeyTimeChanged(friendID, key->Time, time);
        key->Time = time;
    }
}

void FriendDB::RemoveSendKeyData(int32_t friendID) {
    ZY_HOTFIX("FriendDB.RemoveSendKeyData", friendID);
    const uint64_t key = static_cast<uint32_t>(friendID);
    const std::ptrdiff_t pos = m_SendKeyIndex.Find(m_SendKeyDatas, key);
    if (pos < 0) return;
    // Read before the slot is emptied, as HintKeyRemoved needs it.
    const int32_t time = m_SendKeyDatas[static_cast<size_t>(pos)]->Time;
    m_SendKeyDatas[static_cast<size_t>(pos)] = nullptr;
    ++m_SendKeyHoles;
    // Must come before FirstSendKey, which then finds the friend's next key or none.
    m_SendKeyIndex.Removed(m_SendKeyDatas, static_cast<size_t>(pos), key);
    if (FirstSendKey(friendID))
        m_SendKeyHint.stale = true;  // a repeated key: the next one counts now
    else
        HintKeyRemoved(friendID, time);
    // Packed once the empty slots outnumber the keys, so the list never grows past twice its size.
    if (m_SendKeyHoles > m_SendKeyDatas.size() / 2) PackKeys(m_SendKeyDatas, m_SendKeyHoles, {&m_SendKeyIndex});
}

bool FriendDB::IsSendAllKeyAvailable() const {
    ZY_HOTFIX_R("FriendDB.IsSendAllKeyAvailable");
    const int32_t now = DB::IsValid() ? DB::System()->CurrentServerTime() : 0;
    const bool patched = engine::hotpatch::Registry::ms_Active;
    if (m_SendKeyHint.stale || patched) {
        WalkSendKeyHint();
        m_SendKeyHint.stale = patched;  // a patched change may come before the next read
    }
    // With earliest 100 and every friend holding a key, the answer is no at 99 and yes from 100
    // on. One friend without a key makes it yes at any time.
    return m_SendKeyHint.withoutKey > 0 || m_SendKeyHint.earliest <= now;
}

void FriendDB::WalkSendKeyHint() const {
    m_SendKeyHint = SendKeyHint{};
    // Counts entries, not ids, so a friend listed twice without a key adds 2, as the incremental
    // methods do. FriendList is packed, so `f` is not null.
    for (const FriendDataPtr& f : FriendList()) {
        const FriendKeyDataPtr sent = GetSendKeyData(f->ID);
        if (!sent)
            ++m_SendKeyHint.withoutKey;
        else
            m_SendKeyHint.earliest = std::min<int64_t>(m_SendKeyHint.earliest, sent->Time);
    }
}

size_t FriendDB::FriendEntries(int32_t friendID) const {
    // This lookup also builds or refreshes the index, so the find on the next line has an entry to
    // read.
    if (PositionOf(EFriendTabType::eFTT_Friend, friendID) < 0) return 0;
    return IndexOf(EFriendTabType::eFTT_Friend)->ids.find(friendID)->second.count;
}

const FriendKeyData* FriendDB::FirstSendKey(int32_t friendID) const {
    const std::ptrdiff_t pos = m_SendKeyIndex.Find(m_SendKeyDatas, static_cast<uint32_t>(friendID));
    return pos < 0 ? nullptr : m_SendKeyDatas[static_cast<size_t>(pos)].get();
}

void FriendDB::HintFriendAdded(int32_t friendID) {
    if (const FriendKeyData* sent = FirstSendKey(friendID))
        m_SendKeyHint.earliest = std::min<int64_t>(m_SendKeyHint.earliest, sent->Time);
    else
        ++m_SendKeyHint.withoutKey;
}

void FriendDB::HintFriendRemoved(int32_t friendID) {
    if (const FriendKeyData* sent = FirstSendKey(friendID)) {
        // A minimum cannot be undone without knowing the second lowest time, so the next read
        // walks. While stale, the other updates do no harm, as the walk starts from a fresh
        // summary.
        if (sent->Time <= m_SendKeyHint.earliest) m_SendKeyHint.stale = true;  // maybe the earliest
    } else {
        --m_SendKeyHint.withoutKey;
    }
}

void FriendDB::HintKeyAdded(int32_t friendID, int32_t time) {
    const size_t entries = FriendEntries(friendID);
    if (entries == 0) return;  // not a friend: its key does not count
    // The caller makes sure this is the friend's first key, so all its entries were still counted
    // as without one.
    m_SendKeyHint.withoutKey -= static_cast<int64_t>(entries);
    m_SendKeyHint.earliest = std::min<int64_t>(m_SendKeyHint.earliest, time);
}

void FriendDB::HintKeyTimeChanged(int32_t friendID, int32_t was, int32_t time) {
    if (time == was || FriendEntries(friendID) == 0) return;
    // With earliest 100: a change from 100 to 90 lowers it, 100 to 150 forces a walk, and 200 to
    // 150 alters nothing.
    if (time < m_SendKeyHint.earliest)
        m_SendKeyHint.earliest = time;
    else if (was <= m_SendKeyHint.earliest)
        m_SendKeyHint.stale = true;  // the earliest moved later
}

void FriendDB::HintKeyRemoved(int32_t friendID, int32_t time) {
    const size_t entries = FriendEntries(friendID);
    if (entries == 0) return;
    // Mirror of HintKeyAdded, called when the friend has no key left, so all its entries count as
    // without one again.
    m_SendKeyHint.withoutKey += static_cast<int64_t>(entries);
    if (time <= m_SendKeyHint.earliest) m_SendKeyHint.stale = true;
}

bool FriendDB::HasKeyData(int32_t friendID, int32_t time) const {
    ZY_HOTFIX_R("FriendDB.HasKeyData", friendID, time);
    return m_KeyIndex.Find(m_KeyDatas, FriendAndTime(friendID, time)) >= 0;
}

void FriendDB::AddKeyData(FriendKeyDataPtr data) {
    ZY_HOTFIX("FriendDB.AddKeyData", data.get());
    if (!data) return;
    m_KeyDatas.push_back(std::move(data));
    // Added reads the record from the list, so the push has to come first.
    m_KeyIndex.Added(m_KeyDatas, m_KeyDatas.size() - 1);
    m_KeyByFriend.Added(m_KeyDatas, m_KeyDatas.size() - 1);
    HintNotSeen(VemoHintService::SetVemoGetKeyHintNotSeen, "Vemo_GET_KEY_HINT");
}

void FriendDB::RemoveKeyData(int32_t friendID, int32_t time) {
    ZY_HOTFIX("FriendDB.RemoveKeyData", friendID, time);
    const uint64_t key = FriendAndTime(friendID, time);
    const std::ptrdiff_t pos = m_KeyIndex.Find(m_KeyDatas, key);
    if (pos < 0) return;
    m_KeyDatas[static_cast<size_t>(pos)] = nullptr;
    ++m_KeyHoles;
    // Both indexes cover this list and must drop the entry together. If the friend has another key
    // with a later slot, the index by friend moves on to it.
    m_KeyIndex.Removed(m_KeyDatas, static_cast<size_t>(pos), key);
    m_KeyByFriend.Removed(m_KeyDatas, static_cast<size_t>(pos), static_cast<uint32_t>(friendID));
    if (m_KeyHoles > m_KeyDatas.size() / 2) PackKeys(m_KeyDatas, m_KeyHoles, {&m_KeyIndex, &m_KeyByFriend});
}

void FriendDB::UpdateKeyData(int32_t friendID, int32_t time) {
    ZY_HOTFIX("FriendDB.UpdateKeyData", friendID, time);
    // Only the friend's first entry is changed; its other keys keep their times.
    const std::ptrdiff_t found = m_KeyByFriend.Find(m_KeyDatas, static_cast<uint32_t>(friendID));
    if (found < 0) return;
    const auto pos = static_cast<size_t>(found);
    FriendKeyData& key = *m_KeyDatas[pos];
    if (key.Time == time) return;
    // The entry moves from one (friend, time) key to another.
    const uint64_t old = ByFriendAndTime(key);
    key.Time = time;
    // The index by friend is untouched because the friend and the slot stay the same. The old key
    // was saved before the time changed, and Added reads the new one from the record.
    m_KeyIndex.Removed(m_KeyDatas, pos, old);
    m_KeyIndex.Added(m_KeyDatas, pos);
}

FriendDataPtr FriendDB::GetDataByKeyData(const FriendKeyData& data) const {
    ZY_HOTFIX_R("FriendDB.GetDataByKeyData", &data);
    if (FriendDataPtr f = GetDataByID(data.FriendID)) return f;
    // TempFriendList packs before the loop, so each `f` can be read without a null test.
    for (const FriendDataPtr& f : TempFriendList())
        if (f->ID == data.FriendID) return f;
    return nullptr;
}
