// The operations of the table, one definition per row, and the operation list.
#include "client/net/NativeBridge.h"
#include "client/net/SendData.h"

namespace {
// Lesson slots travel numbered from 1; wraps like the 32-bit sum it is.
int32_t SlotNumber(int32_t loc) { return static_cast<int32_t>(static_cast<uint32_t>(loc) + 1u); }
}  // namespace

// Drops the parentheses around a row's list. A parenthesised list passes through a macro as one
// argument in spite of its commas; unwrapped, (a, b) becomes a, b and fits between the braces of
// the call.
#define ZY_SEND_UNWRAP(...) __VA_ARGS__
#define ZY_SEND_HOTFIX(op, ...) ZY_HOTFIX_S("SendData." #op, __VA_ARGS__)

#define ZY_SEND(op, fn, params, args)                        \
    void SendData::op params {                               \
        ZY_SEND_HOTFIX(op, ZY_SEND_UNWRAP args);             \
        NativeBridge::CallLuaScript(fn, {ZY_SEND_UNWRAP args}); \
    }
// The hot-patch hook gets `names` while the script gets `args`, so a row can send values that are
// no plain parameter of the operation.
#define ZY_SEND_FIXED(op, fn, params, names, args)           \
    void SendData::op params {                               \
        ZY_SEND_HOTFIX(op, ZY_SEND_UNWRAP names);            \
        NativeBridge::CallLuaScript(fn, {ZY_SEND_UNWRAP args}); \
    }
#define ZY_SEND_TWO(op, first, fn, params, args)             \
    void SendData::op params {                               \
        ZY_SEND_HOTFIX(op, ZY_SEND_UNWRAP args);             \
        NativeBridge::CallLuaScript(first);                  \
        NativeBridge::CallLuaScript(fn, {ZY_SEND_UNWRAP args}); \
    }
// The account has to reach the script before UILogin, which is handed the mode alone.
#define ZY_SEND_ACCOUNT(op, mode)                                                \
    void SendData::op(const std::string& account, const std::string& password) { \
        ZY_SEND_HOTFIX(op, account, password);                                   \
        NativeBridge::CallLuaScript("UISetAccount", {account, password});        \
        NativeBridge::UILogin(mode);                                             \
    }
#define ZY_SEND_MODE(op, mode)      \
    void SendData::op() {           \
        ZY_SEND_HOTFIX(op, );       \
        NativeBridge::UILogin(mode); \
    }
// The global is built before the call because the script function receives only the count, as its
// last argument. `params` and `args` must each hold at least one entry: an empty list would leave
// a stray comma that does not compile.
#define ZY_SEND_TABLE(op, fn, params, args, listType, list, global, setter)          \
    void SendData::op(ZY_SEND_UNWRAP params, listType list) {                         \
        ZY_SEND_HOTFIX(op, ZY_SEND_UNWRAP args, &list);                               \
        const int32_t count = BuildTable(global, list, &SendData::setter);            \
        NativeBridge::CallLuaScript(fn, {ZY_SEND_UNWRAP args, count});                \
    }
#define ZY_SEND_SPECIAL(op, what)
#include "client/net/SendDataTable.inc"

// Expands the same rows a second time, now as initialisers, so the list follows the row order. The
// row macros get new bodies here, which compiles only if the include above has undefined them.
std::span<const SendData::Operation> SendData::Operations() {
#define ZY_SEND(op, fn, params, args) {#op, fn, #params, #args},
#define ZY_SEND_FIXED(op, fn, params, names, args) {#op, fn, #params, #args},
// Neighbouring string literals are joined, so `first` and `fn` must be literals: "A" and "B" give
// "A, B".
#define ZY_SEND_TWO(op, first, fn, params, args) {#op, first ", " fn, #params, "(), " #args},
#define ZY_SEND_ACCOUNT(op, mode) \
    {#op, "UISetAccount, UILogin", "(const std::string& account, const std::string& password)", "(account, password), (\"" mode "\")"},
#define ZY_SEND_MODE(op, mode) {#op, "UILogin", "()", "(\"" mode "\")"},
// The stringised lists keep their parentheses, so the list parameter reads after the closing one:
// "(int32_t teamID), IDList cardIDs".
#define ZY_SEND_TABLE(op, fn, params, args, listType, list, global, setter) \
    {#op, fn, #params ", " #listType " " #list, global " = " #list "; " #args ", count"},
#define ZY_SEND_SPECIAL(op, what) {#op, what, "", ""},
    // Static, because the returned span only points at the rows.
    static const Operation kOperations[] = {
#include "client/net/SendDataTable.inc"
    };
    return kOperations;
}
