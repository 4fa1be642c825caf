/*
 * Applies mailbox messages from the script table: mails are added to or removed from the mail
 * store, and the items gained by taking everything are handed to the screens. The handler walks
 * the list with the reader for the operation, clears the Lua state and then sends the refreshes.
 * GetMail and RemoveMail write to the store record by record, while NotifyAllMailItem fills one
 * ItemUpdateData owned by the handler. Without a valid database the records are read and dropped,
 * yet the refreshes still go out.
 */
#include "client/store/social/UpdateMailData.h"

#include <array>
#include <memory>
#include <string>

#include "client/common/EnumText.h"
#include "client/net/LuaHelper.h"
#include "client/net/LuaTableGuard.h"
#include "client/store/core/DB.h"
#include "client/store/items/ZyItemData.h"
#include "client/store/social/MailDB.h"
#include "client/ui/framework/UIManager.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"

// Gives nullptr for a number that matches no enumerator.
const char* ToString(EUpdateMailOP op) {
    switch (op) {
        case EUpdateMailOP::eUMOP_UpdateMail: return "eUMOP_UpdateMail";
        case EUpdateMailOP::eUMOP_RemoveMail: return "eUMOP_RemoveMail";
        case EUpdateMailOP::eUMOP_NotifyAllMailItem: return "eUMOP_NotifyAllMailItem";
    }
    return nullptr;
}

void UpdateMailData::OnUpdateMailData(lua_State* L) {
    ZY_HOTFIX_S("UpdateMailData.OnUpdateMailData", L);
    const auto op = static_cast<EUpdateMailOP>(LuaHelper::GetValue<int32_t>(L, 2));
    LuaTableGuard guard(L, "MailInfo");
    switch (op) {
        case EUpdateMailOP::eUMOP_UpdateMail:
            LuaHelper::GetListFields(L, &UpdateMailData::GetMail);
            guard.ClearLuaState();
            UIManager::OnRefresh(ERefresh::eER_Menu_Hint, nullptr);
            UIManager::OnRefresh(ERefresh::eER_Mail, nullptr);
            // Sent for added mails only; the removal branch stops after the hint and mail
            // refreshes.
            UIManager::OnRefresh(ERefresh::eER_UpdateLock, nullptr);
            break;
        case EUpdateMailOP::eUMOP_RemoveMail:
            LuaHelper::GetListFields(L, &UpdateMailData::RemoveMail);
            guard.ClearLuaState();
            UIManager::OnRefresh(ERefresh::eER_Menu_Hint, nullptr);
            UIManager::OnRefresh(ERefresh::eER_Mail, nullptr);
            break;
        case EUpdateMailOP::eUMOP_NotifyAllMailItem: {
            // Lives on this function's stack, and every record of the list adds to it. OnRefresh
            // gets its address, so a receiver must copy what it wants to keep after the call.
            ItemUpdateData items;
            LuaHelper::GetListFields(L, &UpdateMailData::NotifyAllMailItem, items);
            guard.ClearLuaState();
            UIManager::OnRefresh(ERefresh::eER_MailGetAll, &items);
            break;
        }
        default:
            engine::Debug::LogError(engine::Format("Unmaintained operator: {0}", EnumText(op)));
            break;
    }
}

void UpdateMailData::GetMail(lua_State* L) {
    ZY_HOTFIX_S("UpdateMailData.GetMail", L);
    const int32_t uid = LuaHelper::GetValue<int32_t>(L, "UID");
    const int32_t id = LuaHelper::GetValue<int32_t>(L, "ID");
    std::string title = LuaHelper::GetValue<std::string>(L, "Title");
    std::string icon = LuaHelper::GetValue<std::string>(L, "Icon");
    std::string name = LuaHelper::GetName(L, "Name");
    std::string content = LuaHelper::GetValue<std::string>(L, "Content");
    const int32_t deadline = LuaHelper::GetValue<int32_t>(L, "Deadline");
    const int16_t cannotGetAll = LuaHelper::GetValue<int16_t>(L, "CannotGetAll");
    const int32_t isTop = LuaHelper::GetValue<int32_t>(L, "IsTop");
    // Pairs the field names of the item slots. The array size here and that of `slots` must agree,
    // because the loop below uses this size to index the other.
    static constexpr std::array<std::pair<const char*, const char*>, 4> kSlots = {{
        {"Item1ID", "Item1Amount"},
        {"Item2ID", "Item2Amount"},
        {"Item3ID", "Item3Amount"},
        {"Item4ID", "Item4Amount"},
    }};
    // Slots are held as plain number pairs until the database check has passed, so no item objects
    // are built for a mail that will be dropped.
    std::array<std::pair<int32_t, int32_t>, 4> slots{};
    for (size_t i = 0; i < kSlots.size(); ++i)
        slots[i] = {LuaHelper::GetValue<int32_t>(L, kSlots[i].first), LuaHelper::GetValue<int32_t>(L, kSlots[i].second)};
    if (!DB::IsValid()) return;
    auto mail = std::make_shared<MailData>();
    mail->MailUID(uid);
    mail->MailID(id);
    mail->MailTitle(std::move(title));
    mail->MailIcon(std::move(icon));
    mail->SenderName(std::move(name));
    mail->MailContent(std::move(content));
    mail->MailTime(deadline);
    mail->CannotGetAll(cannotGetAll);
    mail->IsTop(isTop);
    for (const auto& [itemID, amount] : slots) {
        // A slot counts as empty when either number is 0. Slots (101, 2), (0, 0), (205, 0), (0, 5)
        // attach one item, 101 with amount 2, and the order of the filled slots is kept.
        if (itemID == 0 || amount == 0) continue;
        auto item = std::make_shared<ZyItemData>(itemID, itemID);
        item->Amount = amount;
        mail->ItemDatas().push_back(std::move(item));
    }
    // The mail goes in last, with its items already attached, so the store is not given a
    // half-filled one.
    DB::Mail()->AddMailData(std::move(mail));
}

void UpdateMailData::RemoveMail(lua_State* L) {
    ZY_HOTFIX_S("UpdateMailData.RemoveMail", L);
    const int32_t uid = LuaHelper::GetValue<int32_t>(L, "UID");
    if (DB::IsValid()) DB::Mail()->RemoveMailData(uid);
}

// Unlike the slots in GetMail, an id or amount of 0 is not filtered out here. The first
// constructor argument is 0 as well, where GetMail passes the item id twice.
void UpdateMailData::NotifyAllMailItem(lua_State* L, ItemUpdateData& items) {
    ZY_HOTFIX_S("UpdateMailData.NotifyAllMailItem", L, &items);
    const int32_t id = LuaHelper::GetValue<int32_t>(L, "ID");
    const int32_t amount = LuaHelper::GetValue<int32_t>(L, "Amount");
    if (!DB::IsValid()) return;
    auto item = std::make_shared<ZyItemData>(0, id);
    item->Amount = amount;
    items.AddItem(std::move(item));
}
