#pragma once
// The friend store (reached as DB::Friend()): the player's friends, the
// applications both ways, the recommended passers-by and the temporary
// entries (five lists in arrival order), the last search result, the
// recommendation cool-down, the keys taken today, the keys sent and received,
// and the NPC passers-by of each stage from the NPC table. Flow 25 fills it.
//
// Lists hold shared records; a list getter gives the store's own list, valid
// until the next flow 25 changes it. Each list has an index by player id, and
// the key lists by friend id (and the received keys by friend id and time), so
// a message of many records costs one lookup per record; a removal leaves an
// empty slot that the next read of the list packs out.
#include <array>
#include <climits>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <unordered_map>
#include <vector>

#include "client/store/social/FriendData.h"
#include "engine/core/OrderedMap.h"

class FriendDB {
public:
    using PlayerList = std::vector<FriendDataPtr>;
    using KeyList = std::vector<FriendKeyDataPtr>;

    // Creates the five lists and builds the NPC passers-by from the NPC table.
    FriendDB();

    // --- the lists ---
    const PlayerList& FriendList() const { return List(EFriendTabType::eFTT_Friend); }
    const PlayerList& FriendDataList(EFriendTabType tab) const { return List(tab); }
    const PlayerList& ApplyFriendList() const { return List(EFriendTabType::eFTT_Apply); }
    const PlayerList& AcceptFriendList() const { return List(EFriendTabType::eFTT_Accept); }
    const PlayerList& RecommendFriendList() const { return List(EFriendTabType::eFTT_Recommend); }
    const PlayerList& TempFriendList() const { return List(EFriendTabType::eFTT_Temp); }
    int32_t FriendCount() const { return Count(EFriendTabType::eFTT_Friend); }
    int32_t ApplyFriendCount() const { return Count(EFriendTabType::eFTT_Apply); }
    int32_t AcceptFriendCount() const { return Count(EFriendTabType::eFTT_Accept); }
    int32_t RecommendFriendCount() const { return Count(EFriendTabType::eFTT_Recommend); }
    int32_t TempFriendCount() const { return Count(EFriendTabType::eFTT_Temp); }

    // Appends to the tab's list (a tab without a list is ignored); a new
    // invitation shows the accept-friend dot again.
    void AddFriendData(EFriendTabType tab, FriendDataPtr player);
    // Replaces, in its place, the entry with the player's id; nothing when absent.
    void UpdateFriendData(EFriendTabType tab, FriendDataPtr player);
    void RemoveFriendData(EFriendTabType tab, int32_t id);
    void ClearFriendList(EFriendTabType tab);
    // The store's own list for a screen that sorts it in place; null for a tab without a list.
    PlayerList* SortableList(EFriendTabType tab);
    bool Has(EFriendTabType tab, int32_t id) const;
    bool HasFriend(int32_t id) const { return Has(EFriendTabType::eFTT_Friend, id); }
    bool HasApply(int32_t id) const { return Has(EFriendTabType::eFTT_Apply, id); }
    bool HasAccept(int32_t id) const { return Has(EFriendTabType::eFTT_Accept, id); }
    bool HasRecommend(int32_t id) const { return Has(EFriendTabType::eFTT_Recommend, id); }
    bool HasTemp(int32_t id) const { return Has(EFriendTabType::eFTT_Temp, id); }
    // The friend (friend list only) with that id, or nothing.
    FriendDataPtr GetDataByID(int32_t id) const;
    FriendDataPtr GetDataByLoc(int32_t loc) const;
    // Up to `count` distinct friends drawn at random from the engine's source;
    // every friend, in list order, when there are no more than `count`.
    PlayerList GetRandFriendList(int32_t count) const;
    // The NPC passers-by designated for a stage (the store's own list), or an empty list.
    const PlayerList& GetStageNPCData(int32_t stageID) const;
    // The same draw over the general pool (stage key 0).
    PlayerList GetRandNPCList(int32_t count) const;

    // --- keys sent ---
    bool HasSendKeyData(int32_t friendID) const;
    FriendKeyDataPtr GetSendKeyData(int32_t friendID) const;
    // Appends and shows the send-key dot again.
    void AddSendKeyData(FriendKeyDataPtr data);
    void ReserveSendKeyData(size_t more);  // room for a message of `more` keys
    void UpdateSendKeyData(int32_t friendID, int32_t time);
    void RemoveSendKeyData(int32_t friendID);
    // Some friend may be sent a key now: no sent-key record, or one whose time
    // is not later than the server time.
    bool IsSendAllKeyAvailable() const;

    // --- keys received ---
    bool HasKeyData(int32_t friendID, int32_t time) const;
    // Appends and shows the get-key dot again.
    void AddKeyData(FriendKeyDataPtr data);
    void RemoveKeyData(int32_t friendID, int32_t time);
    void UpdateKeyData(int32_t friendID, int32_t time);
    // The key's sender: a friend first, else a temporary entry, else nothing.
    FriendDataPtr GetDataByKeyData(const FriendKeyData& data) const;

    FriendDataPtr SearchFriend() const { return m_SearchFriend; }
    void SearchFriend(FriendDataPtr v) { m_SearchFriend = std::move(v); }
    double RecommendFriendCoolDownTime() const { return m_nRecommendFrienddownTime; }
    void RecommendFriendCoolDownTime(double v) { m_nRecommendFrienddownTime = v; }
    const KeyList& SendKeyDatas() const;
    const KeyList& KeyDatas() const;
    // The received keys for a screen that sorts them in place.
    KeyList& SortableKeyDatas();

    engine::OrderedMap<EFriendTabType, PlayerList> m_FriendDataDict;
    // Stage id -> its NPC passers-by; 0 is the general pool. A row listed under
    // several stages is one shared record.
    engine::OrderedMap<int32_t, PlayerList> m_NPCStageDataDict;
    FriendDataPtr m_SearchFriend;
    double m_nRecommendFrienddownTime = 0;  // seconds
    int32_t GetKeyTimes = 0;                // keys taken today
    bool ApplyInit = false;                 // the first batch of applications has arrived
    // Read through the getters above: a removed key leaves an empty slot until the next read.
    KeyList m_SendKeyDatas;
    KeyList m_KeyDatas;

private:
    // A tab's index: id -> (position of its first entry, entries with it), and
    // the removed entries not packed out yet. Positions are checked on use: a
    // screen may have sorted the list since.
    struct TabIndex {
        struct Entry {
            size_t first = 0;
            size_t count = 0;
        };
        std::unordered_map<int32_t, Entry> ids;
        size_t holes = 0;
        bool built = false;
    };
    static constexpr size_t kTabCount = 6;

    void SetNPCData();
    // The list packed (no removed slots); the read every getter goes through.
    const PlayerList& List(EFriendTabType tab) const;
    PlayerList* MutableList(EFriendTabType tab);
    TabIndex* IndexOf(EFriendTabType tab) const;
    void Rebuild(EFriendTabType tab) const;
    void Pack(EFriendTabType tab) const;
    // The position of the first entry with that id, or -1.
    std::ptrdiff_t PositionOf(EFriendTabType tab, int32_t id) const;
    int32_t Count(EFriendTabType tab) const { return static_cast<int32_t>(List(tab).size()); }
    static PlayerList RandomPick(const PlayerList& source, int32_t count);

    mutable std::array<TabIndex, kTabCount> m_Index;

    // A key list's index: key -> (position of its first entry, entries with
    // it); positions are checked on use, as a tab's are.
    struct KeyIndex {
        using KeyOf = uint64_t (*)(const FriendKeyData&);
        struct Entry {
            size_t first = 0;
            size_t count = 0;
        };
        explicit KeyIndex(KeyOf k) : keyOf(k) {}
        KeyOf keyOf;
        engine::OrderedMap<uint64_t, Entry> keys;  // flat: no allocation a key
        bool built = false;
        void Rebuild(const KeyList& list);
        // The position of the first entry with that key, or -1.
        std::ptrdiff_t Find(const KeyList& list, uint64_t key);
        // The entry at `pos` now has its key (appended, or its key changed).
        void Added(const KeyList& list, size_t pos);
        // The entry at `pos` no longer has `key` (emptied, or its key changed).
        void Removed(const KeyList& list, size_t pos, uint64_t key);
    };
    static uint64_t ByFriend(const FriendKeyData& k);
    static uint64_t ByFriendAndTime(const FriendKeyData& k);
    static uint64_t FriendAndTime(int32_t friendID, int32_t time);
    // Packs out the empty slots of a key list and lets its indexes be built again.
    void PackKeys(KeyList& list, size_t& holes, std::initializer_list<KeyIndex*> indexes) const;
    mutable KeyIndex m_SendKeyIndex{&FriendDB::ByFriend};
    mutable KeyIndex m_KeyIndex{&FriendDB::ByFriendAndTime};
    mutable KeyIndex m_KeyByFriend{&FriendDB::ByFriend};
    mutable size_t m_SendKeyHoles = 0;
    mutable size_t m_KeyHoles = 0;

    // The send-key hint, kept as friends and sent keys change rather than walked on
    // every read: the friend entries with no sent key, and the earliest time among the
    // friends' sent keys (a friend's key is its first entry). Walked again only when a
    // change could not be followed (a repeated key, the earliest key gone or later, a
    // hot patch taking a change over).
    struct SendKeyHint {
        int64_t withoutKey = 0;
        int64_t earliest = INT64_MAX;
        bool stale = false;
    };
    void HintFriendAdded(int32_t friendID);
    void HintFriendRemoved(int32_t friendID);
    // The friend's key: a first one sent, its time changed from `was`, or its first one removed.
    void HintKeyAdded(int32_t friendID, int32_t time);
    void HintKeyTimeChanged(int32_t friendID, int32_t was, int32_t time);
    void HintKeyRemoved(int32_t friendID, int32_t time);
    void WalkSendKeyHint() const;
    // Entries of the friend list with that id.
    size_t FriendEntries(int32_t friendID) const;
    const FriendKeyData* FirstSendKey(int32_t friendID) const;
    mutable SendKeyHint m_SendKeyHint;
};
