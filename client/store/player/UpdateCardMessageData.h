#pragma once
// Flow 64, the card discussion boards (script table "CardMessageInfo").
// Operation 0 brings new or changed messages, 2 a board's first load, 1 and 4
// the ids the player liked or reported ("CardID", "Messages"), each followed by
// one refresh 143 (eER_UpdateCardMessage); 3 refuses a new message while the
// writing cool-down runs ("RemainCD" seconds) with a message box.
#include <cstdint>
#include <memory>

struct lua_State;
class CardMessage;

namespace ZyNetwork {

enum class EUpdateCardMessageOP : int32_t {
    eUCMOP_UpdateCardMessage = 0,
    eUCMOP_UpdateAppraiseMessage = 1,
    eUCMOP_InitMessage = 2,
    eUCMOP_UnderLeaveMessageCD = 3,
    eUCMOP_UpdateReportMessage = 4,
};
const char* ToString(EUpdateCardMessageOP op);

}  // namespace ZyNetwork

class UpdateCardMessageData {
public:
    static void OnUpdateCardMessageData(lua_State* L);

    // Record readers (one record at the stack top); they write only while the store root exists.
    static void UpdateCardMessage(lua_State* L);
    static void InitCardMessage(lua_State* L);
    static void UpdateAppraiseMessage(lua_State* L);
    static void UpdateReportMessage(lua_State* L);
    // The box refusing a new message while the writing cool-down runs.
    static void ShowUnderLeaveMessageCD(int32_t remainCD);

private:
    static std::shared_ptr<CardMessage> ReadMessage(lua_State* L);
};
