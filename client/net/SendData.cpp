// The operations written by hand: the after-login request, the conditional ones,
// those that read the stores, the stage completions, and the content setters.
#include "client/net/SendData.h"

#include <lua.hpp>

#include <charconv>
#include <limits>

#include "client/net/NativeBridge.h"
#include "client/net/NetServices.h"
#include "client/net/ReceiveData.h"
#include "client/net/sdk/QmSDKCall.h"
#include "engine/core/Log.h"

namespace {

// Assigns a fresh list table of the values at positions 1 to n to the global, an
// empty one for no values: no earlier request's table is left beside a count of 0.
void AssignList(lua_State* L, const char* global, SendData::IDList values) {
    // Three slots are needed: the global's name, the table and one element at a time.
    if (!lua_checkstack(L, 3)) return;
    lua_pushstring(L, global);
    lua_createtable(L, static_cast<int>(values.size()), 0);
    int i = 1;
    for (int32_t v : values) {
        lua_pushinteger(L, v);
        // The value is on top and the table just below it, hence -2; lua_rawseti pops the value
        // again. Values 7 and 9 become t[1] = 7 and t[2] = 9.
        lua_rawseti(L, -2, i++);
    }
    // Pops the name and the table, so the stack is as high as before. The raw form bypasses any
    // metamethods on the globals table.
    lua_rawset(L, LUA_GLOBALSINDEX);
}

// Uses two stack slots without reserving them, so the caller should have cleared the stack, as
// SendPerformanceStageComplete does.
void AssignInt(lua_State* L, const char* global, int32_t value) {
    lua_pushstring(L, global);
    lua_pushinteger(L, value);
    lua_rawset(L, LUA_GLOBALSINDEX);
}

// The count travels as a call argument beside the list's global, so both must come from the same
// list.
int32_t CountOf(SendData::IDList list) { return static_cast<int32_t>(list.size()); }

// int.TryParse with the integer style: blanks around, an optional sign, digits.
bool ParseInt32(std::string_view text, int32_t& out) {
    constexpr std::string_view kBlanks = " \t\n\v\f\r";
    const size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return false;
    // A non-blank character is known to exist here, so the search from the end finds one as well.
    // " -42 " becomes "-42".
    text = text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
    bool negative = false;
    if (text.front() == '+' || text.front() == '-') {
        negative = text.front() == '-';
        // Only one sign is taken off; in "+-5" the minus then fails the digit test.
        text.remove_prefix(1);
    }
    // A sign with no digits after it is not a number.
    if (text.empty()) return false;
    uint64_t magnitude = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        magnitude = magnitude * 10 + static_cast<uint64_t>(c - '0');
        // Tested after each digit, so the magnitude never exceeds 21474836489 and the 64-bit value
        // cannot overflow, however long the text is.
        if (magnitude > 2147483648ull) return false;
    }
    // 2147483648 is valid only with a minus sign, as the lowest 32-bit integer.
    if (!negative && magnitude > 2147483647ull) return false;
    // The negation is done unsigned because 2147483648 has no positive int32_t form: 0 -
    // 2147483648 wraps to the same bits, which read as -2147483648. This is the only write to out,
    // so a failed parse leaves it unchanged.
    out = negative ? static_cast<int32_t>(0 - static_cast<uint32_t>(magnitude)) : static_cast<int32_t>(magnitude);
    return true;
}

}  // namespace

lua_State* SendData::ScriptState() { return NativeBridge::luaState; }

void SendData::SendCount(const char* function, int32_t count) { NativeBridge::CallLuaScript(function, {count}); }

// UpdateData calls this on flow 11, right after setting ms_MigrationEnd. If the stores are not
// valid, the request still goes out, with an empty version list, platform 0 and the country
// "DEFAULT".
void SendData::MigrationAfter() {
    ZY_HOTFIX_S("SendData.MigrationAfter");
    const bool valid = DBService::IsValid.Call(false);
    const std::vector<DataVersion> versions =
        valid ? DBService::DataVersionDict.Call(std::vector<DataVersion>()) : std::vector<DataVersion>();
    const int32_t count = BuildTable("DataVersionTable", versions, &SendData::SetDataVersionTableContent);
    int32_t platform = 0;
    std::string country = "DEFAULT";
    if (valid) {
        platform = ItemmallService::PlatformID.Call(0);
        const std::string language = QmSDKCall::API_GetDeviceLang(2);
        // The device language is stored before Country is read below, so the request carries the
        // result of that update. An empty language leaves the stored country untouched.
        if (!language.empty()) ItemmallService::SetCountry.Call(language);
        country = ItemmallService::Country.Call(std::string());
    }
    NativeBridge::CallLuaScript("UIMigrationAfter", {count, platform, country});
}

void SendData::CheckConnection() {
    ZY_HOTFIX_S("SendData.CheckConnection");
    // Repeats the test made in ReconnectWorld::Update, so the rule also holds for any other
    // caller: nothing is sent before the world login has ended.
    if (!ReceiveData::ms_MigrationEnd) return;
    NativeBridge::CallLuaScript("UIKeepAlive");
    NativeBridge::CallLuaScript("UICheckConnection");
}

void SendData::SearchFriend(const std::string& friendID) {
    ZY_HOTFIX_S("SendData.SearchFriend", friendID);
    int32_t id = 0;
    // Text that is not a 32-bit integer ends the search silently: "12a" sends nothing, while " 12
    // " searches for 12.
    if (!ParseInt32(friendID, id)) return;
    NativeBridge::CallLuaScript("UISearchFriend", {id});
}

void SendData::GetCardStarReward() { ZY_HOTFIX_S("SendData.GetCardStarReward"); }

void SendData::SystemExchange(const std::string& text) {
    ZY_HOTFIX_S("SendData.SystemExchange", text);
    // An entered code is a secret of the player: only its length goes to the log.
    engine::Debug::Log("SystemExchange: a code of " + std::to_string(text.size()) + " bytes");
}

void SendData::ShopPurchase(int32_t goodsID, int32_t amount) {
    ZY_HOTFIX_S("SendData.ShopPurchase", goodsID, amount);
    // Version 0 is sent when the stores are not valid. As an example of the conversion below,
    // 4294967295 travels as -1.
    const uint32_t version = DBService::IsValid.Call(false) ? ItemmallService::StoreTimeVersion.Call(0u) : 0u;
    // An unsigned version travels as the 32-bit integer of the same bits.
    NativeBridge::CallLuaScript("UIStorePurchase", {goodsID, amount, static_cast<int32_t>(version)});
}

void SendData::FinishShowGame(int32_t ID, IDList clickCounts, int32_t extraClickTime) {
    ZY_HOTFIX_S("SendData.FinishShowGame", ID, &clickCounts, extraClickTime);
    if (lua_State* L = ScriptState()) {
        // Clears whatever the stack still holds, so the assignment starts from an empty one.
        lua_settop(L, 0);
        // The global has to be filled before the script call, which passes only the number of
        // entries.
        AssignList(L, "BubbleMap", clickCounts);
    }
    NativeBridge::CallLuaScript("UIFinishEntertainment", {ID, CountOf(clickCounts), extraClickTime});
}

void SendData::SendPerformanceStageComplete(int32_t stageID, int32_t score, const StageRecordView& record,
                                            int32_t skipState) {
    // The lists and the music results travel as globals, and the call itself carries the ids, the
    // score and the three list lengths. Without a script state the assignments are skipped but the
    // call is still made.
    if (lua_State* L = ScriptState()) {
        lua_settop(L, 0);
        AssignList(L, "CardIDMap", record.cardIDs);
        AssignList(L, "ExpertIDMap", record.expertIDs);
        AssignInt(L, "HelperID", record.helperID);
        AssignInt(L, "PerformanceSelect", record.select);
        AssignList(L, "ComboMap", record.combos);
        AssignInt(L, "MusicNice", record.nice);
        AssignInt(L, "MusicNormal", record.normal);
        AssignInt(L, "MusicFail", record.fail);
    }
    NativeBridge::CallLuaScript("UICompletePerformanceStage", {stageID, score, skipState, CountOf(record.cardIDs),
                                                               CountOf(record.expertIDs), CountOf(record.combos)});
}

// Unlike the ordinary stage completion, this one passes the helper and the selection as arguments
// and sends neither combos nor music counts. HelperID and PerformanceSelect therefore keep the
// values of an earlier request.
void SendData::SendCompleteActivityPerformanceStage(int32_t recommendID, int32_t groupID, int32_t stageID,
                                                    int32_t score, const StageRecordView& record) {
    if (lua_State* L = ScriptState()) {
        lua_settop(L, 0);
        AssignList(L, "CardIDMap", record.cardIDs);
        AssignList(L, "ExpertIDMap", record.expertIDs);
    }
    NativeBridge::CallLuaScript("UICompleteActivityPerformanceStage",
                                {recommendID, groupID, stageID, score, record.helperID, record.select,
                                 CountOf(record.cardIDs), CountOf(record.expertIDs)});
}

// Leaves two values on the stack, the entry's first below its second; MigrationAfter hands this
// function to BuildTable.
void SendData::SetDataVersionTableContent(lua_State* L, int32_t /*index*/, const DataVersion& entry) {
    LuaHelper::PushValue(L, entry.first);
    LuaHelper::PushValue(L, entry.second);
}

void SendData::SetExpItemTableContent(lua_State* L, int32_t /*index*/, const std::pair<int32_t, int32_t>& entry) {
    LuaHelper::PushValue(L, entry.first);
    LuaHelper::PushValue(L, entry.second);
}

// Pushes the position below the card id, counted from 1 as Lua lists are: index 0 gives 1. The sum
// is unsigned so that it cannot overflow as a signed integer.
void SendData::SetCardTableContent(lua_State* L, int32_t index, const int32_t& cardID) {
    LuaHelper::PushValue(L, static_cast<int32_t>(static_cast<uint32_t>(index) + 1u));
    LuaHelper::PushValue(L, cardID);
}

// Same layout as the card table: position from 1, then the partner id.
void SendData::SetPartnerTableContent(lua_State* L, int32_t index, const int32_t& partnerID) {
    LuaHelper::PushValue(L, static_cast<int32_t>(static_cast<uint32_t>(index) + 1u));
    LuaHelper::PushValue(L, partnerID);
}
