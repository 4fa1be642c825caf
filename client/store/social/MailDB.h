#pragma once
// The mailbox (reached as DB::Mail()): the mails the server holds for the
// player, one per unique id, in display order: pinned first, then the nearest
// deadline, then the unique id. Flow 33 adds and removes whole mails; a mail is
// never changed in place.
//
// Mails are shared with the mail screens, which may keep one after it left.
// Texts (sender, title, body) are the server's and reach the screens' texts
// only as format arguments.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/OrderedMap.h"

class ZyItemData;

// Item id -> amount, in order of first entry (the inventory's item dictionary).
using MailItemAmountDict = engine::OrderedMap<int32_t, int32_t>;

class MailData {
public:
    MailData() = default;

    int32_t MailUID() const { return m_MailUID; }
    void MailUID(int32_t v) { m_MailUID = v; }
    int32_t MailID() const { return m_MailID; }
    void MailID(int32_t v) { m_MailID = v; }
    int32_t MailTime() const { return m_MailTime; }
    void MailTime(int32_t v) { m_MailTime = v; }
    const std::string& SenderName() const { return m_SenderName; }
    void SenderName(std::string v) { m_SenderName = std::move(v); }
    const std::string& MailIcon() const { return m_MailIcon; }
    void MailIcon(std::string v) { m_MailIcon = std::move(v); }
    const std::string& MailTitle() const { return m_MailTitle; }
    void MailTitle(std::string v) { m_MailTitle = std::move(v); }
    const std::string& MailContent() const { return m_MailContent; }
    void MailContent(std::string v) { m_MailContent = std::move(v); }
    int16_t CannotGetAll() const { return m_CannotGetAll; }
    void CannotGetAll(int16_t v) { m_CannotGetAll = v; }
    int32_t IsTop() const { return m_IsTop; }
    void IsTop(int32_t v) { m_IsTop = v; }
    // The attached items in slot order.
    const std::vector<std::shared_ptr<ZyItemData>>& ItemDatas() const { return m_ItemDatas; }
    std::vector<std::shared_ptr<ZyItemData>>& ItemDatas() { return m_ItemDatas; }

    // The pin value the order uses: a free mail's own flag, a table mail's row
    // flag (its own flag when the mail table lacks the row).
    int32_t PinValue() const;
    // Adds each attached item's amount into an item id -> amount dictionary
    // (summed, 32-bit wrapping); an item without a row is left out.
    void GetItemDict(MailItemAmountDict& itemDict) const;

private:
    int32_t m_MailUID = 0;
    int32_t m_MailID = 0;    // mail table row, 0 for a free mail
    int32_t m_MailTime = 0;  // deadline, Unix seconds
    std::string m_SenderName;
    std::string m_MailIcon;
    std::string m_MailTitle;
    std::string m_MailContent;
    int16_t m_CannotGetAll = 0;  // stored, read by nothing
    int32_t m_IsTop = 0;
    std::vector<std::shared_ptr<ZyItemData>> m_ItemDatas;
};

using MailDataPtr = std::shared_ptr<MailData>;

class MailDB {
public:
    MailDB() = default;

    // The held mails in display order (the store's own list).
    const std::vector<MailDataPtr>& MailData() const;
    // False, dropping the new mail, when its unique id is held; otherwise
    // adds it to the list and gives true.
    bool AddMailData(MailDataPtr mailData);
    // Removes the mail with that unique id; false when none.
    bool RemoveMailData(int32_t mailUID);
    // Whether a held mail was made from that mail table row.
    bool FindMailData(int32_t mailID) const;
    int32_t GetMailNum() const;
    void AddMailItem(int32_t itemID, int32_t amount);
    const MailItemAmountDict& MailItemDict() const { return m_MailItemDict; }

    MailItemAmountDict m_MailItemDict;

private:
    struct Held {
        MailDataPtr mail;
        int32_t pin = 0;  // its pin value when it came (the table does not change)
    };
    // Puts the list in order, without the removed mails, when it changed since.
    void Settle() const;

    // A message of many mails changes the list once: additions and removals mark it,
    // and the next read puts it in order (the order is total, so the same list).
    mutable std::vector<MailDataPtr> m_MailDatas;
    std::unordered_map<int32_t, Held> m_ByUID;
    std::unordered_map<int32_t, int32_t> m_TableMails;  // mail table row -> mails held from it
    mutable bool m_Unsettled = false;
};
