#pragma once
// The requests of the client: each operation calls one script function by name
// (NativeBridge::CallLuaScript); nothing comes back here, the answers arrive
// later as network flows. Lists travel as script global tables built just before
// the call, with their entry count among the arguments.
//
//   SendData::Evolve(cardID);                        // "UIEvolveCard"(cardID)
//   SendData::SetTeamMembers(teamID, cardIDs);       // CardIDMap = {cardIDs...}; "UISetTeamMembers"(teamID, n)
//
// The operations are declared by SendDataTable.inc, one row each; the few that
// read records or stores or send conditionally are written by hand below. An
// operation never reports failure: without a script state, or when the script
// fails, the bridge logs it and the request is dropped.
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "client/net/LuaHelper.h"
#include "client/tables/OutDoorQueryTable.h"
#include "client/tables/TableEnums.h"
#include "engine/core/HotPatch.h"
#include "engine/core/OrderedMap.h"

class SendData {
public:
    using IDList = std::span<const int32_t>;
    using ItemCountMap = engine::OrderedMap<int32_t, int32_t>;
    using DataVersion = std::pair<int32_t, int32_t>;  // (data-sync kind, version)

    // One row of the operation table, as written there.
    struct Operation {
        const char* name;
        const char* functions;
        const char* parameters;
        const char* arguments;
    };
    static std::span<const Operation> Operations();

#define ZY_SEND(op, fn, params, args) static void op params;
#define ZY_SEND_FIXED(op, fn, params, names, args) static void op params;
#define ZY_SEND_TWO(op, first, fn, params, args) static void op params;
#define ZY_SEND_ACCOUNT(op, mode) static void op(const std::string& account, const std::string& password);
#define ZY_SEND_MODE(op, mode) static void op();
#define ZY_SEND_TABLE(op, fn, params, args, listType, list, global, setter) \
    static void op(ZY_SEND_UNWRAP params, listType list);
#define ZY_SEND_SPECIAL(op, what)
#define ZY_SEND_UNWRAP(...) __VA_ARGS__
#include "client/net/SendDataTable.inc"
#undef ZY_SEND_UNWRAP

    // --- written by hand ---
    // "DataVersionTable" from the versions the client holds, then "UIMigrationAfter"
    // with its entry count, the platform id and the country (0 and "DEFAULT"
    // without a store root). The after-login request of flow 11.
    static void MigrationAfter();
    // "UIKeepAlive", then "UICheckConnection"; nothing before the world login.
    static void CheckConnection();
    // "UISearchFriend" with the id, only when the text is a 32-bit integer
    // (surrounding blanks and a sign allowed, as "0042" or " -7 ").
    static void SearchFriend(const std::string& friendID);
    static void GetCardStarReward();                     // sends nothing
    static void SystemExchange(const std::string& text);  // logs the code's length; sends nothing
    // "UIStorePurchase" with the store time version of the item mall (0 without a store root).
    static void ShopPurchase(int32_t goodsID, int32_t amount);
    // "BubbleMap" (a fresh table, empty without clicks), then "UIFinishEntertainment"(ID, n, extraClickTime).
    static void FinishShowGame(int32_t ID, IDList clickCounts, int32_t extraClickTime);

    // "DecomposeMap" card id -> count from entries with m_ID and m_Num, then
    // "UIDecomposeCard"(n).
    template <class Seq>
    static void DeComposeCards(const Seq& decomposeList) {
        ZY_HOTFIX_S("SendData.DeComposeCards", &decomposeList);
        const int32_t n = BuildTable("DecomposeMap", decomposeList, &SetDecomposeTableContent<ElementOf<Seq>>);
        SendCount("UIDecomposeCard", n);
    }

    // What the stage completions read of a stage record (m_CardIDs, m_ExpertsID,
    // m_ComboList, m_FriendData, m_Select, m_Nice, m_Normal, m_Fail). A record
    // without an assisting friend sends the helper id 0.
    struct StageRecordView {
        IDList cardIDs;
        IDList expertIDs;
        IDList combos;
        int32_t helperID = 0;
        int32_t select = 0;
        int32_t nice = 0;
        int32_t normal = 0;
        int32_t fail = 0;
    };
    template <class Record>
    static StageRecordView ViewOf(const Record& r) {
        return {ListOf(r.m_CardIDs), ListOf(r.m_ExpertsID), ListOf(r.m_ComboList), HelperIDOf(r.m_FriendData),
                r.m_Select,          r.m_Nice,              r.m_Normal,            r.m_Fail};
    }

    // "CardIDMap", "ExpertIDMap", "ComboMap" (each only when it has entries),
    // "HelperID", "PerformanceSelect", "MusicNice", "MusicNormal", "MusicFail", then
    // "UICompletePerformanceStage"(stageID, score, skipState, cards, experts, combos).
    template <class Record>
    static void PerformanceStageComplete(int32_t stageID, int32_t score, const Record& record, int32_t skipState) {
        ZY_HOTFIX_S("SendData.PerformanceStageComplete", stageID, score, &record, skipState);
        SendPerformanceStageComplete(stageID, score, ViewOf(record), skipState);
    }
    // "CardIDMap", "ExpertIDMap" (only with entries), then
    // "UICompleteActivityPerformanceStage"(recommendID, groupID, stageID, score, helper, select, cards, experts).
    template <class Record>
    static void CompleteActivityPerformanceStage(int32_t recommendID, int32_t groupID, int32_t stageID, int32_t score,
                                                 const Record& record) {
        ZY_HOTFIX_S("SendData.CompleteActivityPerformanceStage", recommendID, groupID, stageID, score, &record);
        SendCompleteActivityPerformanceStage(recommendID, groupID, stageID, score, ViewOf(record));
    }

    // --- content setters: each pushes the key, then the value, of element `index` ---
    static void SetDataVersionTableContent(lua_State* L, int32_t index, const DataVersion& entry);
    static void SetExpItemTableContent(lua_State* L, int32_t index, const std::pair<int32_t, int32_t>& entry);
    template <class Entry>
    static void SetDecomposeTableContent(lua_State* L, int32_t /*index*/, const Entry& entry) {
        LuaHelper::PushValue(L, static_cast<int32_t>(entry.m_ID));
        LuaHelper::PushValue(L, static_cast<int32_t>(entry.m_Num));
    }
    static void SetCardTableContent(lua_State* L, int32_t index, const int32_t& cardID);
    static void SetPartnerTableContent(lua_State* L, int32_t index, const int32_t& partnerID);

private:
    template <class Seq>
    using ElementOf = std::remove_cvref_t<decltype(*std::begin(std::declval<const Seq&>()))>;

    // Builds the global table from the sequence (the stack is emptied first); gives
    // the entry count. Without a script state nothing is built and the count is still given.
    template <class Seq, class Setter>
    static int32_t BuildTable(const char* global, const Seq& sequence, Setter setter) {
        if (lua_State* L = ScriptState()) LuaHelper::CreateTable(L, global, sequence, setter);
        return static_cast<int32_t>(std::size(sequence));
    }
    static lua_State* ScriptState();
    static void SendCount(const char* function, int32_t count);
    static void SendPerformanceStageComplete(int32_t stageID, int32_t score, const StageRecordView& record,
                                             int32_t skipState);
    static void SendCompleteActivityPerformanceStage(int32_t recommendID, int32_t groupID, int32_t stageID,
                                                     int32_t score, const StageRecordView& record);

    template <class L>
    static IDList ListOf(const L& list) {
        if constexpr (requires { *list; !list; }) {
            return list ? IDList(*list) : IDList();  // a list held by pointer
        } else {
            return IDList(list);
        }
    }
    template <class F>
    static int32_t HelperIDOf(const F& friendData) {
        if (!friendData) return 0;
        if constexpr (requires { friendData->ID(); }) {
            return static_cast<int32_t>(friendData->ID());
        } else {
            return static_cast<int32_t>(friendData->ID);
        }
    }
};
