/*
 * Shows the player what the server has to say, as a toast or as a one-button box. The handler
 * takes the operation and the message type from the Lua stack, then opens the record through a
 * guard, and the two small readers fetch their fields while that guard is held. The operation
 * picks the form and the source of the text; the type matters only for texts of the text table,
 * where it turns seconds into a duration or makes the box lead back to login. Unknown operations
 * are logged and show nothing.
 */
#include "client/net/ShowMessageData.h"

#include "client/common/Util.h"
#include "client/net/LuaHelper.h"
#include "client/net/LuaTableGuard.h"
#include "client/net/ReconnectWorld.h"
#include "client/ui/framework/CheckMessageArg.h"
#include "client/ui/framework/MessageCenter.h"
#include "client/ui/framework/WindowCheck.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"

using ZyNetwork::EShowMessageOP;
using ZyNetwork::EShowMessageType;

namespace {

void Toast(const std::string& text) { MessageCenter::ShowSystemMessage(ESystemMessageType::eSMT_None, text); }

// A one-button box titled "系統訊息"; with `returnLogin`, confirming it (or tapping
// outside it) returns to login.
void Box(const std::string& content, bool returnLogin) {
    CheckMessageArg arg;
    arg.BtnType = static_cast<int32_t>(WindowCheck::EBtnType::eBT_Yes);
    arg.Title = ETextIndex::eTI_10201_System;
    arg.Content = content;
    // Only the shutdown box gets a yes handler; for other boxes both fields keep the defaults of
    // CheckMessageArg.
    if (returnLogin) {
        arg.OnYesDelegate = MessageBoxAction(&ShowMessageData::ReturnLogin);
        arg.ClickOutsideTriggerYes = true;
    }
    Util::CheckMessageBox(arg);
}

}  // namespace

// Reads from whatever table is on top, so it must run while the caller's guard has the record
// open.
STextIndexData ShowMessageData::ShowTextIndex(lua_State* L) {
    ZY_HOTFIX_SR("ShowMessageData.ShowTextIndex", L);
    STextIndexData data;
    data.m_TextIndex = LuaHelper::GetValue<int32_t>(L, "TextIndex");
    data.m_Parameter = LuaHelper::GetValue<int32_t>(L, "Parameter");
    return data;
}

// The optional keeps an absent text apart from an empty one; the handler then treats both as
// empty.
std::optional<std::string> ShowMessageData::ShowStr(lua_State* L) {
    ZY_HOTFIX_SR("ShowMessageData.ShowStr", L);
    return LuaHelper::GetValue<std::optional<std::string>>(L, "StrMsg");
}

void ShowMessageData::OnShowMessageData(lua_State* L) {
    ZY_HOTFIX_S("ShowMessageData.OnShowMessageData", L);
    // Both numbers are read by absolute index before the guard is made, so they do not depend on
    // what it puts on top.
    const int32_t op = LuaHelper::GetValue<int32_t>(L, 2);
    const int32_t type = LuaHelper::GetValue<int32_t>(L, 3);
    LuaTableGuard guard(L, "ShowMessageData");
    switch (static_cast<EShowMessageOP>(op)) {
        case EShowMessageOP::eSMOP_ShowTextIndexHint: {
            const STextIndexData data = ShowTextIndex(L);
            const std::string format = Util::GetTextIndex(static_cast<ETextIndex>(data.m_TextIndex));
            if (static_cast<EShowMessageType>(type) == EShowMessageType::eSMT_ServerReadyClose) {
                // The parameter counts the seconds until the shutdown.
                std::string time;
                // Hours are tested first because 3600 and more would also pass the minute test.
                // The division drops the remainder: 7199 gives 1 hour, 150 gives 2 minutes.
                if (data.m_Parameter >= 3600)
                    time = engine::Format(Util::GetTextIndex(ETextIndex::eTI_9_TimeHour), data.m_Parameter / 3600);
                else if (data.m_Parameter >= 60)
                    time = engine::Format(Util::GetTextIndex(ETextIndex::eTI_3_TimeMin), data.m_Parameter / 60);
                Toast(engine::Format(format, time));
            } else {
                Toast(engine::Format(format, data.m_Parameter));
            }
            break;
        }
        case EShowMessageOP::eSMOP_ShowTextIndexWindow: {
            const STextIndexData data = ShowTextIndex(L);
            const std::string content =
                engine::Format(Util::GetTextIndex(static_cast<ETextIndex>(data.m_TextIndex)), data.m_Parameter);
            Box(content, static_cast<EShowMessageType>(type) == EShowMessageType::eSMT_ServerClosed);
            break;
        }
        case EShowMessageOP::eSMOP_ShowStrHint: Toast(ShowStr(L).value_or("")); break;
        case EShowMessageOP::eSMOP_ShowStrWindow: Box(ShowStr(L).value_or(""), false); break;
        // eSMOP_None lands here as well as numbers without a name. Operation 9 with type 1 logs
        // "Unmaintained operator: 9 type: eSMT_ServerReadyClose".
        default:
            engine::Debug::LogError(
                engine::Format("Unmaintained operator: {0} type: {1}", OpName(op), TypeName(type)));
            break;
    }
    // Each case leaves the switch by break, not return, so that control gets here; a new case
    // should do the same.
    guard.Dispose();
}

void ShowMessageData::ReturnLogin(const std::any& param) {
    ZY_HOTFIX_S("ShowMessageData.ReturnLogin", param);
    // The component is looked up when the box is answered, not when it is opened, so it may be
    // gone by then.
    if (ReconnectWorld* reconnect = ReconnectWorld::Instance())
        reconnect->ReturnLogin();
    else
        engine::Debug::LogError("[ShowMessageData] ReturnLogin: no reconnect component");
}

// The switch has no default, so a compiler can warn when a new member lacks its name here.
std::string ShowMessageData::OpName(int32_t op) {
    switch (static_cast<EShowMessageOP>(op)) {
        case EShowMessageOP::eSMOP_None: return "eSMOP_None";
        case EShowMessageOP::eSMOP_ShowTextIndexHint: return "eSMOP_ShowTextIndexHint";
        case EShowMessageOP::eSMOP_ShowTextIndexWindow: return "eSMOP_ShowTextIndexWindow";
        case EShowMessageOP::eSMOP_ShowStrHint: return "eSMOP_ShowStrHint";
        case EShowMessageOP::eSMOP_ShowStrWindow: return "eSMOP_ShowStrWindow";
    }
    return std::to_string(op);
}

std::string ShowMessageData::TypeName(int32_t type) {
    switch (static_cast<EShowMessageType>(type)) {
        case EShowMessageType::eSMT_NormalMessage: return "eSMT_NormalMessage";
        case EShowMessageType::eSMT_ServerReadyClose: return "eSMT_ServerReadyClose";
        case EShowMessageType::eSMT_ServerClosed: return "eSMT_ServerClosed";
    }
    return std::to_string(type);
}
