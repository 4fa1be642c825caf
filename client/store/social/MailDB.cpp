/*
 * Keeps the mailbox as an index by unique id, which decides what is held, and a list for display.
 * Adding and removing update the index at once, along with a count per mail table row, and mark
 * the list as unsettled. The next MailData call drops the removed mails from the list and sorts
 * it, so a run of changes costs one sort.
 */
#include "client/store/social/MailDB.h"

#include <algorithm>

#include "client/store/items/ItemDB.h"
#include "client/store/items/ZyItemData.h"
#include "client/tables/MailQueryTable.h"
#include "client/tables/QueryDB.h"
#include "engine/core/HotPatch.h"

int32_t MailData::PinValue() const {
    ZY_HOTFIX_R("MailData.PinValue");
    if (m_MailID == 0) return m_IsTop;
    const MailQueryTable* table = QueryDB::Mail();
    const MailQueryRow* row = table ? table->GetDataByID(m_MailID) : nullptr;
    return row ? row->m_IsTop : m_IsTop;
}

void MailData::GetItemDict(MailItemAmountDict& itemDict) const {
    ZY_HOTFIX("MailData.GetItemDict", &itemDict);
    for (const std::shared_ptr<ZyItemData>& item : m_ItemDatas)
        if (item && item->ItemQueryRow()) ItemDB::AddItem(item->ItemID(), item->Amount, itemDict);
}

bool MailDB::AddMailData(MailDataPtr mailData) {
    ZY_HOTFIX_R("MailDB.AddMailData", mailData.get());
    if (!mailData) return false;
    const int32_t uid = mailData->MailUID();
    if (m_ByUID.count(uid)) return false;
    // Taken while mailData still owns the mail, which is moved into the index below. Storing the
    // pin spares the sort a table lookup.
    const int32_t pin = mailData->PinValue();
    ++m_TableMails[mailData->MailID()];
    m_MailDatas.push_back(mailData);
    m_ByUID.emplace(uid, Held{std::move(mailData), pin});
    m_Unsettled = true;
    return true;
}

void MailDB::Settle() const {
    if (!m_Unsettled) return;
    m_Unsettled = false;
    // Pinned first, then the nearest deadline; the unique id settles the rest.
    struct Key {
        int32_t pin, time, uid;
    };
    std::vector<std::pair<Key, MailDataPtr>> keyed;
    keyed.reserve(m_ByUID.size());
    for (MailDataPtr& m : m_MailDatas) {
        auto it = m_ByUID.find(m->MailUID());
        // A unique id removed and added again before a read has two list entries; comparing the
        // record keeps only the new one.
        if (it == m_ByUID.end() || it->second.mail != m) continue;  // removed since
        keyed.push_back({Key{it->second.pin, m->MailTime(), m->MailUID()}, std::move(m)});
    }
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        // Pin 1 at time 500 comes before pin 0 at 200, which comes before pin 0 at 300.
        if (a.first.pin != b.first.pin) return a.first.pin > b.first.pin;
        if (a.first.time != b.first.time) return a.first.time < b.first.time;
        return a.first.uid < b.first.uid;
    });
    m_MailDatas.resize(keyed.size());
    for (size_t i = 0; i < keyed.size(); ++i) m_MailDatas[i] = std::move(keyed[i].second);
}

const std::vector<MailDataPtr>& MailDB::MailData() const {
    Settle();
    return m_MailDatas;
}

bool MailDB::RemoveMailData(int32_t mailUID) {
    ZY_HOTFIX_R("MailDB.RemoveMailData", mailUID);
    auto it = m_ByUID.find(mailUID);
    if (it == m_ByUID.end()) return false;
    // The count goes down before the index entry is erased, because the mail is read through that
    // entry. FindMailData tests only for presence, so a count of zero must not stay.
    if (--m_TableMails[it->second.mail->MailID()] == 0) m_TableMails.erase(it->second.mail->MailID());
    m_ByUID.erase(it);
    m_Unsettled = true;
    return true;
}

bool MailDB::FindMailData(int32_t mailID) const {
    ZY_HOTFIX_R("MailDB.FindMailData", mailID);
    return m_TableMails.count(mailID) != 0;
}

int32_t MailDB::GetMailNum() const {
    ZY_HOTFIX_R("MailDB.GetMailNum");
    // Counts the index, since the list may still hold removed mails.
    return static_cast<int32_t>(m_ByUID.size());
}

void MailDB::AddMailItem(int32_t itemID, int32_t amount) {
    ZY_HOTFIX("MailDB.AddMailItem", itemID, amount);
    ItemDB::AddItem(itemID, amount, m_MailItemDict);
}
