#pragma once
// Flow 33, the mailbox (script table "MailInfo"). Operation 0 adds mails
// ("UID", "ID", texts, "Deadline", pin and four item slots), 1 removes them by
// "UID", 2 carries what taking all mails gave ("ID", "Amount"), which goes to
// the screens as one payload and into no store.
#include <cstdint>

struct lua_State;
class ItemUpdateData;

enum class EUpdateMailOP : int32_t {
    eUMOP_UpdateMail = 0,
    eUMOP_RemoveMail = 1,
    eUMOP_NotifyAllMailItem = 2,
};
const char* ToString(EUpdateMailOP op);

class UpdateMailData {
public:
    static void OnUpdateMailData(lua_State* L);

    // Record readers (one record at the stack top).
    static void GetMail(lua_State* L);
    static void RemoveMail(lua_State* L);
    static void NotifyAllMailItem(lua_State* L, ItemUpdateData& items);
};
