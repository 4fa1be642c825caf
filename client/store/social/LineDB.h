#pragma once
// The phone's chats (reached as DB::Line()): one record per chat the player
// holds, grouped by character (kind, then number, each in order of first
// arrival), the chats still waiting for the player to start them, the chat
// each character is in the middle of, and the chat being read. Flow 26 writes
// it; a new chat that the character starts queues the incoming-chat notice.
//
// Records are shared: the notice queue, the chat lists and the chat scene may
// keep one after the store dropped it or was replaced by a return to login.
#include <cstdint>
#include <memory>
#include <vector>

#include "client/store/player/SelectGroup.h"
#include "client/tables/TableEnums.h"
#include "engine/core/OrderedMap.h"

class LineQueryRow;

class LineData {
public:
    // Looks the chat's row up (nothing for an id the chat table lacks).
    explicit LineData(int32_t id);

    // Records an answer once per select group, counting it for the replay.
    void SetSelect(int32_t id, int32_t select);

    int32_t m_Id = 0;
    bool m_IsPost = false;   // started
    int32_t m_GetTime = 0;   // arrival, Unix seconds
    int32_t m_RepeatTime = 0;
    bool m_IsFinish = false;  // read to its end
    std::vector<SelectGroup> m_Selects;  // in answer order
    const LineQueryRow* m_Data = nullptr;
    int32_t m_EndSelect = 0;  // answers the chat scene replays
};

using LineDataPtr = std::shared_ptr<LineData>;

class LineDB {
public:
    using LineList = std::vector<LineDataPtr>;
    using CharLines = engine::OrderedMap<int32_t, LineList>;
    using CharLining = engine::OrderedMap<int32_t, int32_t>;

    // What UpsertLine writes.
    struct UpsertLineArg {
        int32_t ID = 0;
        bool IsPost = false;
        int32_t GetTime = 0;
        int32_t RepeatTimes = 0;
        bool IsFinish = false;
        std::vector<::SelectGroup> SelectGroup;
        bool IsNew = false;  // announce the chat when it is new
    };

    LineDB() = default;

    // The held chat, looked for in its character's list; nothing without a row.
    LineDataPtr GetLineByID(int32_t id) const;
    bool IsNowReadingLine(int32_t id) const;
    // Makes a held chat the one being read; false, changing nothing, otherwise.
    bool SetNowReadingLine(int32_t id);
    // Adds or updates a chat of the chat table (an id without a row is
    // dropped); a new chat the character starts is announced when the arg asks.
    void UpsertLine(const UpsertLineArg& arg);
    // Takes a chat out of its character's list; an emptied list, and an emptied
    // kind, go too. The wait list, the chats in progress and the chat being read
    // stay. An id without a row is logged.
    void RemoveLine(int32_t id);
    void UpsertLining(ECharType charType, int32_t typeID, int32_t lineID);
    // One current chat per character, in the order characters first arrived:
    // the chat in progress when set (nothing when it is not held), else the
    // newest unfinished, else the newest.
    LineList GetNowLineDataOfEachType() const;
    // The rows of the waiting chats in wait order: type 0 all, 1 to 3 those of
    // that chat type, any other none.
    std::vector<const LineQueryRow*> GetPostLineListByType(int32_t type) const;
    // The chat's character's list, or nothing (an id without a row is logged).
    const LineList* GetLineList(int32_t id) const;
    LineList* GetOrNewLineList(int32_t id);
    const CharLining* GetLiningDict(ECharType charType) const;
    CharLining& GetOrNewLiningDict(ECharType charType);
    int32_t GetLiningID(ECharType charType, int32_t typeID) const;
    // The chat with the greatest arrival time (the later one in the list on a
    // tie; never one with a negative time), unfinished ones only for the first.
    static LineDataPtr GetNewestNonFinish(const LineList& list);
    static LineDataPtr GetNewest(const LineList& list);
    // Keeps the wait list of chats not started; a chat the player must start
    // joining it toasts while a screen is up.
    void UpdateWaitData(const LineQueryRow* row, int32_t id, bool isPost);

    const std::vector<int32_t>& WaitData() const { return m_WaitData; }

    std::vector<int32_t> m_WaitData;
    engine::OrderedMap<ECharType, CharLines> m_HaveLines;
    engine::OrderedMap<ECharType, CharLining> m_LiningDict;
    LineDataPtr m_nowReadingLine;
};
