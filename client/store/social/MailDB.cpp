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
    if (std::any_of(m_MailDatas.begin(), m_MailDatas.end(), [uid](const MailDataPtr& m) { return m->MailUID() == uid; }))
        return false;
    m_MailDatas.push_back(std::move(mailData));
    // Pinned first, then the nearest deadline; the unique id settles the rest.
    struct Key {
        int32_t pin, time, uid;
    };
    std::vector<std::pair<Key, MailDataPtr>> keyed;
    keyed.reserve(m_MailDatas.size());
    for (MailDataPtr& m : m_MailDatas) keyed.push_back({Key{m->PinValue(), m->MailTime(), m->MailUID()}, std::move(m)});
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        if (a.first.pin != b.first.pin) return a.first.pin > b.first.pin;
        if (a.first.time != b.first.time) return a.first.time < b.first.time;
        return a.first.uid < b.first.uid;
    });
    for (size_t i = 0; i < keyed.size(); ++i) m_MailDatas[i] = std::move(keyed[i].second);
    return true;
}

bool MailDB::RemoveMailData(int32_t mailUID) {
    ZY_HOTFIX_R("MailDB.RemoveMailData", mailUID);
    auto it = std::find_if(m_MailDatas.begin(), m_MailDatas.end(),
                           [mailUID](const MailDataPtr& m) { return m->MailUID() == mailUID; });
    if (it == m_MailDatas.end()) return false;
    m_MailDatas.erase(it);
    return true;
}

bool MailDB::FindMailData(int32_t mailID) const {
    ZY_HOTFIX_R("MailDB.FindMailData", mailID);
    return std::any_of(m_MailDatas.begin(), m_MailDatas.end(),
                       [mailID](const MailDataPtr& m) { return m->MailID() == mailID; });
}

int32_t MailDB::GetMailNum() const {
    ZY_HOTFIX_R("MailDB.GetMailNum");
    return static_cast<int32_t>(m_MailDatas.size());
}

void MailDB::AddMailItem(int32_t itemID, int32_t amount) {
    ZY_HOTFIX("MailDB.AddMailItem", itemID, amount);
    ItemDB::AddItem(itemID, amount, m_MailItemDict);
}
